#pragma once

#include "features/find/name/sub_pages/base_sub_page.h"

class QvTextEditingController;
class NameViewRadioGroup;
class NameViewTextField;

// A page whose names take the writer's suffix: an optional type group, then the "后缀" field.
// A subclass adds its type group and calls start() at the end of its constructor, which builds
// the options and makes the first names.
class SuffixSubPage : public BaseSubPage
{
    Q_OBJECT
public:
    explicit SuffixSubPage(QWidget *parent = nullptr);

    QvTextEditingController *suffixController() const { return m_suffix; }
    NameViewTextField *suffixField() const { return m_field; }
    NameViewRadioGroup *typeGroup() const { return m_typeGroup; }

protected:
    void start(NameViewRadioGroup *typeGroup = nullptr);
    QString suffixText() const;

private:
    QvTextEditingController *m_suffix;
    NameViewTextField *m_field = nullptr;
    NameViewRadioGroup *m_typeGroup = nullptr;
};
