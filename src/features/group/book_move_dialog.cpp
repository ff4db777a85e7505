#include "features/group/book_move_dialog.h"

#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_group/group_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/toast_utils.h"
#include "features/book/book_page.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/qv_dialog/qv_dialog_cancel.h"
#include "widgets/qv_dialog/qv_dialog_title.h"
#include "widgets/qv_item/qv_item.h"

#include <QCoroTimer>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

BookMoveDialog::BookMoveDialog(Book book, QWidget *parent)
    : QvBottomDialog(parent)
    , book(std::move(book))
{}

QCoro::Task<RouteResult> BookMoveDialog::show()
{
    QPointer<BookMoveDialog> self(this);
    const QList<Group> all = co_await GroupHelper::queryAll();
    const QList<Book> top = co_await BookHelper::queryListByGroupId(QString());
    if (!self)
        co_return std::nullopt;
    groups.set(all);
    topLevelCount.set(top.size());
    co_return co_await QvBottomDialog::show();
}

QWidget *BookMoveDialog::buildHeader()
{
    return new QvDialogTitle(QStringLiteral("移至分组"));
}

QWidget *BookMoveDialog::buildBody()
{
    auto *list = new QWidget;
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(16, 0, 8, 0);
    column->setSpacing(0);
    auto addRow = [this, column](const QString &name, qint64 count, const QString &id) {
        QvItem::Options options;
        options.name = name;
        options.largeName = true;
        options.value = QString::number(count) + QStringLiteral("本");
        options.onTap = [this, id] {
            unawaited(DialogCollection::showingFailure(QStringLiteral("移动失败"), choose(id)));
        };
        auto *row = new QvItem(options);
        m_rows.append(row);
        column->addWidget(row);
    };
    addRow(QStringLiteral("默认书架"), topLevelCount.get(), QString());
    for (const Group &group : groups.get())
        addRow(StringUtils::isolated(group.name), group.bookCount, group.id);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(list);
    scroll->setMinimumHeight(qMin(list->sizeHint().height(), 360));
    return scroll;
}

QWidget *BookMoveDialog::buildFooter()
{
    return new QvDialogCancel([this] { closeSheet(); });
}

QCoro::Task<> BookMoveDialog::choose(QString groupId)
{
    if (book.get().groupId == groupId)
        co_return;
    QPointer<BookMoveDialog> self(this);
    const std::optional<Book> moved = co_await BookHelper::moveToGroup(book.get(), groupId);
    if (!self)
        co_return;
    if (!moved) {
        // Deleted meanwhile (here or on another device): nothing to move.
        ToastUtils::show(BookPage::goneMessage);
        self->closeSheet();
        co_return;
    }
    book.set(*moved);
    QTimer settle;
    settle.setSingleShot(true);
    settle.start(kSettleMs);
    co_await settle;
    ToastUtils::show(QStringLiteral("移动成功"));
    if (self)
        self->closeSheet();
}
