#pragma once

#include <QWidget>
#include <functional>

class TagLogic;

// Makes the page a chapter tab shows: the chapter page, a hook the composition root installs.
// Without it (a test of the tabs alone) a tab shows the chapter's name and word count, not
// editable.
class TagPageFactory final
{
public:
    using Factory = std::function<QWidget *(TagLogic *tab, QWidget *parent)>;

    TagPageFactory() = delete;

    // nullptr restores the default page.
    static void set(Factory factory);
    static QWidget *make(TagLogic *tab, QWidget *parent);
    static QWidget *makeDefault(TagLogic *tab, QWidget *parent);
};
