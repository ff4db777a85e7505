#include "features/recycle/recycle_page_logic.h"

#include "core/database/base/sync_need.h"
#include "core/database/events.h"
#include "core/database/tb_recycle/recycle_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/clipboard_utils.h"
#include "core/utils/coro_guard.h"
#include "core/utils/toast_utils.h"
#include "features/recycle/recovery_recycle_dialog.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"

#include <QPointer>
#include <any>

namespace {

bool sameEntry(const Recycle &a, const Recycle &b)
{
    return a.id == b.id;
}

} // namespace

RecyclePageLogic::RecyclePageLogic()
{
    // Deleting chapters, volumes or books moves articles into the bin; a sync may bring or
    // take entries.
    m_subscription =
        EventBusUtils::eventBus()
            .on<EventArticleDelete, EventVolumeDelete, EventBookDelete, EventSyncSuccess>(
                this, [this](const auto &) { unawaited(initList()); });
    unawaited(initList());
}

QCoro::Task<> RecyclePageLogic::initList()
{
    QPointer<RecyclePageLogic> self(this);
    QList<Recycle> entries = co_await RecycleHelper::queryAll();
    if (!self)
        co_return;
    recycleList.set(std::move(entries));
    checkedList.set({});
}

void RecyclePageLogic::refreshData()
{
    if (RecyclePageLogic *logic = ControllerRegistry::find<RecyclePageLogic>())
        unawaited(logic->initList());
}

QCoro::Task<> RecyclePageLogic::showClearDialog()
{
    auto *dialog = new QvConfirmDialog(
        QStringLiteral("清空回收站？"), QStringLiteral("彻底删除回收站中所有项目么？"), true, false,
        QStringLiteral("取消"), QStringLiteral("清空回收站"), [](QvConfirmDialog &confirm) {
            confirm.closeDialog();
            unawaitedCall([]() -> QCoro::Task<> {
                if (!ControllerRegistry::find<RecyclePageLogic>())
                    co_return;
                try {
                    co_await RecycleHelper::clearAll();
                } catch (...) {
                    DialogCollection::showFailure(QStringLiteral("清空失败"),
                                                  std::current_exception());
                    co_return;
                }
                if (RecyclePageLogic *logic = ControllerRegistry::find<RecyclePageLogic>())
                    co_await logic->initList();
                SyncNeed::modifySync(true);
            });
        });
    (void)co_await dialog->show();
}

QCoro::Task<> RecyclePageLogic::showDeleteDialog()
{
    const int count = int(checkedList.get().size());
    if (count == 0) {
        ToastUtils::show(kSelectFirst);
        co_return;
    }
    QPointer<RecyclePageLogic> self(this);
    auto *dialog = new QvConfirmDialog(
        QStringLiteral("彻底删除"),
        QStringLiteral("彻底删除已选中的") + QString::number(count) + QStringLiteral("项吗？"),
        true, false, QStringLiteral("取消"), QStringLiteral("彻底删除"),
        [self](QvConfirmDialog &confirm) {
            confirm.closeDialog();
            if (self)
                unawaited(DialogCollection::showingFailure(QStringLiteral("删除失败"),
                                                           self->deleteCheckedRecycles()));
        });
    (void)co_await dialog->show();
}

QCoro::Task<> RecyclePageLogic::deleteCheckedRecycles()
{
    QPointer<RecyclePageLogic> self(this);
    co_await RecycleHelper::deleteList(checkedList.get());
    if (self)
        co_await initList();
    SyncNeed::modifySync(true);
}

QCoro::Task<> RecyclePageLogic::showRecoveryDialog()
{
    if (checkedList.get().isEmpty()) {
        ToastUtils::show(kSelectFirst);
        co_return;
    }
    QPointer<RecyclePageLogic> self(this);
    auto *dialog = new RecoveryRecycleDialog(
        [self] {
            if (self)
                unawaited(self->initList());
        },
        checkedList.get());
    (void)co_await DialogUtils::showCenterDialog(dialog);
}

void RecyclePageLogic::showItemPopup(QWidget *context, QPointF position, const Recycle &entry)
{
    QPointer<RecyclePageLogic> self(this);
    const QList<QvPopupItem> items = {
        {QStringLiteral("预览"), QString(),
         [self, entry] {
             if (self)
                 unawaited(self->showPreviewDialog(entry));
         }},
        {QStringLiteral("恢复"), QString(),
         [self] {
             if (self)
                 unawaited(self->showRecoveryDialog());
         }},
        {QStringLiteral("彻底删除"), QString(),
         [self] {
             if (self)
                 unawaited(self->showDeleteDialog());
         },
         true},
    };
    unawaited(PopupUtils::showList(context, items, position));
}

QCoro::Task<> RecyclePageLogic::showPreviewDialog(Recycle entry)
{
    const QString text = entry.text;
    auto *dialog =
        new QvConfirmDialog(QStringLiteral("预览"), text, false, false, QStringLiteral("取消"),
                            QStringLiteral("复制全文"), [text](QvConfirmDialog &confirm) {
                                confirm.closeDialog();
                                ClipboardUtils::copy(text);
                                ToastUtils::show(QStringLiteral("复制成功"));
                            });
    dialog->setBodyMaxHeightFactor(0.6);
    (void)co_await dialog->show();
}

bool RecyclePageLogic::isChecked(const Recycle &entry) const
{
    const QList<Recycle> &checked = checkedList.get();
    return std::any_of(checked.cbegin(), checked.cend(),
                       [&](const Recycle &e) { return sameEntry(e, entry); });
}

void RecyclePageLogic::checkOnlyRecycle(const Recycle &entry)
{
    checkedList.set({entry});
}

void RecyclePageLogic::checkRecycle(const Recycle &entry)
{
    QList<Recycle> checked = checkedList.get();
    const auto found = std::find_if(checked.begin(), checked.end(),
                                    [&](const Recycle &e) { return sameEntry(e, entry); });
    if (found != checked.end())
        checked.erase(found);
    else
        checked.append(entry);
    checkedList.set(std::move(checked));
}

bool RecyclePageLogic::isCheckedAll() const
{
    const qsizetype total = recycleList.get().size();
    return total > 0 && checkedList.get().size() == total;
}

void RecyclePageLogic::toggleCheckAll()
{
    checkedList.set(isCheckedAll() ? QList<Recycle>() : recycleList.get());
}
