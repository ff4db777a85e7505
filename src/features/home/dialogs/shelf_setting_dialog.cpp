#include "features/home/dialogs/shelf_setting_dialog.h"

#include "core/setting/setting_utils.h"
#include "core/utils/toast_utils.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_dialog/qv_dialog_cancel.h"
#include "widgets/qv_dialog/qv_dialog_title.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_switch.h"

#include <QVBoxLayout>

namespace {
QvSwitch *switchRow(QVBoxLayout *column, const QString &name, BoolSetting &setting,
                    std::function<void(bool)> onChanged, QWidget *owner)
{
    auto *toggle = new QvSwitch(setting.getValue(), std::move(onChanged));
    setting.observable().watch(owner, [toggle, &setting] { toggle->setValue(setting.getValue()); });
    QvItem::Options options;
    options.name = name;
    options.largeName = true;
    options.trailing = toggle;
    column->addWidget(new QvItem(options));
    return toggle;
}
} // namespace

ShelfSettingDialog::ShelfSettingDialog(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(0);
    column->addWidget(new QvDialogTitle(QStringLiteral("书架设置")));
    m_shadow = switchRow(column, QStringLiteral("显示封面阴影"), SettingUtils::isShowShadow(),
                         &ShelfSettingDialog::changeShadow, this);
    m_flag = switchRow(
        column, QStringLiteral("显示作品标签"), SettingUtils::isShowFlag(),
        [](bool value) { SettingUtils::isShowFlag().setValue(value); }, this);
    m_follow = switchRow(
        column, QStringLiteral("标签跟随主题"), SettingUtils::isFlagFollowTheme(),
        [](bool value) { SettingUtils::isFlagFollowTheme().setValue(value); }, this);
    column->addSpacing(20);
    column->addWidget(new QvDialogCancel([this] { NavigatorUtils::close(this); }));
}

void ShelfSettingDialog::changeShadow(bool value)
{
    if (SettingUtils::shelfMode().getValue() == QLatin1String("classics")) {
        ToastUtils::show(QStringLiteral("经典模式下不支持显示阴影"));
        return;
    }
    SettingUtils::isShowShadow().setValue(value);
}

QCoro::Task<> ShelfSettingDialog::show()
{
    co_await DialogUtils::showBottomDialog(new ShelfSettingDialog);
}
