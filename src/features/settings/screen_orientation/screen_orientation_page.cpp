#include "features/settings/screen_orientation/screen_orientation_page.h"

#include "core/setting/orientation_utils.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "widgets/dialog/navigator_utils.h"

ScreenOrientationPage::ScreenOrientationPage(QWidget *parent)
    : SettingChoicePage(QStringLiteral("屏幕方向"),
                        {{QStringLiteral("跟随系统"), QStringLiteral("system")},
                         {QStringLiteral("横屏模式"), QStringLiteral("landscape")},
                         {QStringLiteral("竖屏模式"), QStringLiteral("portrait")}},
                        parent)
{
    setObjectName(QStringLiteral("ScreenOrientationPage"));
    StringSetting &mode = SettingUtils::orientationMode();
    mode.observable().watch(this,
                            [this] { showCurrent(SettingUtils::orientationMode().getValue()); });
    showCurrent(mode.getValue());
}

void ScreenOrientationPage::start()
{
    unawaited(NavigatorUtils::startPage([] { return new ScreenOrientationPage; }));
}

void ScreenOrientationPage::choose(const QString &value)
{
    SettingUtils::orientationMode().setValue(value);
    unawaitedCall([]() -> QCoro::Task<> { co_await OrientationUtils::setOrientationMode(); });
}
