#pragma once

#include <QWidget>

class QScrollArea;
class QStackedWidget;
class QvText;
class RecycleListView;
class RecyclePageLogic;

// The recycle bin, page 2 of the main window: the title bar with select-all, the rows, and
// the bottom bar with the counts and the two actions.
class RecyclePageDesktop final : public QWidget
{
    Q_OBJECT
public:
    explicit RecyclePageDesktop(QWidget *parent = nullptr);

    RecyclePageLogic *logic() const { return m_logic; }
    QWidget *titleBar() const { return m_titleBar; }
    RecycleListView *listView() const { return m_list; }
    QvText *emptyText() const { return m_empty; }
    QvText *countText() const { return m_count; }
    QvText *recoverButton() const { return m_recover; }
    QvText *deleteButton() const { return m_delete; }
    QScrollArea *scrollArea() const { return m_scroll; }

private:
    void refresh();
    void reportRows() const;

    RecyclePageLogic *m_logic;
    QWidget *m_titleBar;
    QStackedWidget *m_stack;
    QvText *m_empty;
    QScrollArea *m_scroll;
    RecycleListView *m_list;
    QvText *m_count;
    QvText *m_recover;
    QvText *m_delete;
};
