#include "features/sync/backup_page.h"

#include "core/database/qv_file_utils.h"
#include "core/setting/setting_utils.h"
#include "core/sync/sync_utils.h"
#include "core/utils/app_host.h"
#include "core/utils/async_utils.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_card.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_page.h"
#include "widgets/qv_switch.h"
#include "widgets/qv_title_bar/qv_title_bar.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace {
QCoro::Task<> syncNow()
{
    AppShell *shell = AppHost::shell();
    if (!shell) {
        QCoro::Task<SyncResult> run = SyncUtils::syncAll(true);
        co_await std::move(run);
        co_return;
    }
    const QString message = QStringLiteral("正在同步……");
    QCoro::Task<> loading = shell->duringLoading(message, []() -> QCoro::Task<> {
        QCoro::Task<SyncResult> run = SyncUtils::syncAll(true);
        co_await std::move(run);
    });
    co_await std::move(loading);
}
} // namespace

BackupPage::BackupPage(QWidget *parent)
    : QWidget(parent)
{
    BoolSetting &setting = SettingUtils::showEditorSyncButton();
    m_switch = new QvSwitch(setting.getValue(),
                            [](bool on) { SettingUtils::showEditorSyncButton().setValue(on); });
    setting.observable().watch(
        m_switch, [this] { m_switch->setValue(SettingUtils::showEditorSyncButton().getValue()); });

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(15, 15, 15, 15);
    column->setSpacing(15);
    column->addWidget(new QvCard(
        QStringLiteral("同步"),
        {new QvItem({.name = QStringLiteral("立即同步"),
                     .subtitle = QStringLiteral("立即同步数据至云端"),
                     .onTap = [] { unawaited(syncNow()); },
                     .arrow = true}),
         new QvItem({.name = QStringLiteral("显示写作页面同步按钮"),
                     .subtitle = QStringLiteral("实时了解同步状态，黄点表示有修改未同步至云端"),
                     .trailing = m_switch})}));
    column->addWidget(
        new QvCard(QStringLiteral("恢复"),
                   {new QvItem({.name = QStringLiteral("导入作品"),
                                .subtitle = QStringLiteral("选择qv备份文件进行作品恢复"),
                                .onTap = [] { unawaited(QvFileUtils::importQvFileBySelect()); },
                                .arrow = true})}));
    column->addStretch(1);
    auto *scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    // The page's own background shows through, in the dark theme too.
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    QvTitleBarOptions bar;
    bar.title = QStringLiteral("同步备份");
    bar.showBack = true;
    layout->addWidget(new QvPage(scroll, {.topBar = new QvTitleBar(bar)}));
}

void BackupPage::start()
{
    unawaited(NavigatorUtils::startPage([] { return new BackupPage; }));
}
