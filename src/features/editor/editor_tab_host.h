#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>

class EditorWorkspace;
class QStackedWidget;
class QTabBar;
class TagLogic;

// The open tabs of the book: a tab bar over the tabs' pages. Each page is made once per tab by
// TagPageFactory and deleted with its tab. A click selects through the book's tab controller.
class EditorTabHost final : public QWidget
{
    Q_OBJECT
public:
    explicit EditorTabHost(EditorWorkspace *tabs, QWidget *parent = nullptr);

    QTabBar *tabBar() const { return m_bar; }
    QWidget *pageOf(TagLogic *tab) const { return m_pages.value(tab); }
    QWidget *currentPage() const;

private:
    void syncTabs();
    void syncCurrent();

    QPointer<EditorWorkspace> m_workspace;
    QTabBar *m_bar;
    QStackedWidget *m_stack;
    QHash<TagLogic *, QPointer<QWidget>> m_pages;
    bool m_syncing = false;
};
