#pragma once

#include "core/database/shelf_helper.h"
#include "core/utils/observable.h"
#include "widgets/qv_page.h"

#include <QCoroTask>
#include <functional>

class QVBoxLayout;
class QvText;

// Orders the shelf, or a group's books, by dragging rows by their handles. Only "完成" stores
// the order; the back button leaves without storing anything.
class SortPage final : public QvPage
{
    Q_OBJECT
public:
    using Save = std::function<QCoro::Task<>(QList<ShelfItem>)>;
    // A row and the thin divider under it.
    static constexpr int kRowHeight = 51;

    SortPage(QList<ShelfItem> items, Save save, QWidget *parent = nullptr);

    // groupId "": the whole shelf; else that group's books. Both are stored by the shelf order.
    static QCoro::Task<> startByShelfSort(QString groupId);

    Observable<QList<ShelfItem>> sortItems;
    QWidget *doneButton() const { return m_done; }
    // The rows in list order, and each row's drag handle.
    QList<QWidget *> rows() const { return m_rows; }
    QWidget *handleOf(int row) const;

    QCoro::Task<> done();
    // A row dropped: oldIndex its place before the drag, newIndex the drop position counted in
    // the list before the removal.
    void dropRow(int oldIndex, int newIndex);
    // The drop position for a pointer at y (in the list's coordinates).
    int dropIndexAt(int y) const;

private:
    static QvPage::Options pageOptions();
    void rebuildRows();

    Save m_save;
    QWidget *m_done;
    QWidget *m_list;
    QVBoxLayout *m_column;
    QList<QWidget *> m_rows;
    QList<QWidget *> m_handles;
};
