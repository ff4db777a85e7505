#include "widgets/dialog/dialog_collection.h"

#include "core/database/tb_group/group_helper.h"
#include "core/sync/sync_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/toast_utils.h"
#include "widgets/qv_dialog/qv_input_dialog.h"

#include <QPointer>

namespace {
const QString kGroupEmpty = QStringLiteral("请输入分组名");
const QString kGroupTooLong = QStringLiteral("分组名限1～100个字符");

// Shows the long toast when the name is refused.
bool acceptName(const QString &name)
{
    const QString message = DialogCollection::validateName(name, kGroupEmpty, kGroupTooLong);
    if (!message.isEmpty())
        ToastUtils::showLong(message);
    return message.isEmpty();
}
} // namespace

QString DialogCollection::validateName(const QString &name, const QString &emptyMessage,
                                       const QString &tooLongMessage)
{
    if (name.isEmpty())
        return emptyMessage;
    if (name.size() > kNameMaxUnits)
        return tooLongMessage;
    return {};
}

QCoro::Task<> DialogCollection::showCreateGroupDialog()
{
    auto *dialog = new QvInputDialog(
        QStringLiteral("新建作品分组"), QString(), QStringLiteral("请输入分组名称"),
        QStringLiteral("确定"), [](QvInputDialog &input, const QString &text) {
            if (!acceptName(text))
                return;
            QPointer<QvInputDialog> guard(&input);
            unawaitedCall([guard, text]() -> QCoro::Task<> {
                const std::optional<Group> group = co_await GroupHelper::insert(text);
                if (!group) {
                    ToastUtils::showLong(QStringLiteral("新建作品分组失败"));
                    co_return;
                }
                SyncUtils::modifySync(true);
                if (guard)
                    guard->closeDialog();
            });
        });
    co_await dialog->show();
}

QCoro::Task<> DialogCollection::showRenameGroupDialog(Group group)
{
    auto target = std::make_shared<Group>(group);
    auto *dialog = new QvInputDialog(
        QStringLiteral("分组重命名"), group.name, QStringLiteral("请输入新的分组名"),
        QStringLiteral("确定"), [target](QvInputDialog &input, const QString &text) {
            if (!acceptName(text))
                return;
            target->name = text;
            QPointer<QvInputDialog> guard(&input);
            unawaitedCall([guard, renamed = *target]() -> QCoro::Task<> {
                co_await GroupHelper::update(renamed, true);
                SyncUtils::modifySync(true);
                if (guard)
                    guard->closeDialog();
            });
        });
    co_await dialog->show();
}
