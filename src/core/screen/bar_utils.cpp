#include "core/screen/bar_utils.h"

#include "core/screen/keyboard_utils.h"
#include "core/setting/setting_utils.h"
#include "core/utils/screen_utils.h"

#include <algorithm>

namespace {
double g_portraitMax = 0;
double g_landscapeMax = 0;
} // namespace

DoubleSetting &BarUtils::navBarHeight()
{
    return SettingUtils::navHeight();
}

double BarUtils::getNavBarHeight()
{
    const double padding = KeyboardUtils::bottomPadding().get();
    const QSizeF size = ScreenUtils::getScreenSize();
    if (size.width() > size.height()) {
        g_landscapeMax = std::max(g_landscapeMax, padding);
        return std::max(g_landscapeMax, navBarHeight().getValue());
    }
    g_portraitMax = std::max(g_portraitMax, padding);
    return g_portraitMax;
}

double BarUtils::getNavBarHeightSmall()
{
    return 0.7 * getNavBarHeight();
}
