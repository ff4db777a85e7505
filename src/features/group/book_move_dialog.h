#pragma once

#include "core/database/tb_book/book.h"
#include "core/database/tb_group/group.h"
#include "core/utils/observable.h"
#include "widgets/qv_dialog/qv_bottom_dialog.h"

#include <QCoroTask>

// Moves one book to another group, or back to the top-level shelf ("默认书架").
class BookMoveDialog final : public QvBottomDialog
{
    Q_OBJECT
public:
    static constexpr int kSettleMs = 150;

    explicit BookMoveDialog(Book book, QWidget *parent = nullptr);

    Observable<Book> book;
    Observable<QList<Group>> groups;
    Observable<qint64> topLevelCount{0};

    // Loads the groups and the top-level count, then shows the sheet.
    QCoro::Task<RouteResult> show();
    // A row was chosen: nothing for the book's own group, else the move, 150 ms, "移动成功".
    QCoro::Task<> choose(QString groupId);
    // The rows' widgets, "默认书架" first.
    QList<QWidget *> rows() const { return m_rows; }

protected:
    QWidget *buildHeader() override;
    QWidget *buildBody() override;
    QWidget *buildFooter() override;

private:
    QList<QWidget *> m_rows;
};
