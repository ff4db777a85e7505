#include "features/settings/dark_mode/dark_mode_page.h"

#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "widgets/dialog/navigator_utils.h"

namespace {
QString currentMode()
{
    return enumKey(SettingUtils::themeMode().getValue());
}
} // namespace

DarkModePage::DarkModePage(QWidget *parent)
    : SettingChoicePage(QStringLiteral("深色模式"),
                        {{QStringLiteral("跟随系统"), enumKey(ThemeMode::system)},
                         {QStringLiteral("浅色模式"), enumKey(ThemeMode::light)},
                         {QStringLiteral("深色模式"), enumKey(ThemeMode::dark)}},
                        parent)
{
    setObjectName(QStringLiteral("DarkModePage"));
    SettingUtils::themeMode().observable().watch(this, [this] { showCurrent(currentMode()); });
    showCurrent(currentMode());
}

void DarkModePage::start()
{
    unawaited(NavigatorUtils::startPage([] { return new DarkModePage; }));
}

void DarkModePage::choose(const QString &value)
{
    if (const std::optional<ThemeMode> mode = enumParse<ThemeMode>(value))
        SettingUtils::themeMode().setValue(*mode);
}
