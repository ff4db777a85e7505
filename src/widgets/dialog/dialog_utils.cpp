#include "widgets/dialog/dialog_utils.h"

#include "widgets/dialog/navigator_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/qv_dialog/qv_bottom_sheet_frame.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_dialog/qv_dialog_transition.h"
#include "widgets/qv_dialog/qv_elevation_shadow.h"

namespace {
bool &transitionsFlag()
{
    static bool enabled = true;
    return enabled;
}
} // namespace

void DialogUtils::setTransitionsEnabled(bool enabled)
{
    transitionsFlag() = enabled;
}

bool DialogUtils::transitionsEnabled()
{
    return transitionsFlag();
}

Route *DialogUtils::pushCenterDialog(QWidget *dialog, bool isDismissible, const QString &name,
                                     QColor barrierColor)
{
    Navigator *navigator = NavigatorUtils::navigatorOrDiscard(dialog);
    if (!navigator)
        return nullptr;
    RouteOptions options;
    options.name = name.isEmpty() ? NavigatorUtils::routeNameOf(dialog) : name;
    options.kind = RouteKind::Modal;
    options.barrierColor = barrierColor;
    options.dismissible = isDismissible;
    options.placement = ModalPlacement::Center;
    Route *route = navigator->push(dialog, options);
    if (transitionsEnabled())
        QvDialogTransition::fade(route, centerFadeMs);
    // The dialog surface stands at elevation 10 (after the fade, whose dimming it follows).
    if (route && qobject_cast<QvDialog *>(dialog))
        QvElevationShadow::attach(dialog, QvDialog::kRadius);
    return route;
}

QCoro::Task<RouteResult> DialogUtils::showCenterDialog(QWidget *dialog, bool isDismissible,
                                                       const QString &name, QColor barrierColor)
{
    co_return co_await NavigatorUtils::resultOf(
        pushCenterDialog(dialog, isDismissible, name, barrierColor));
}

Route *DialogUtils::pushBottomDialog(QWidget *sheet, QColor barrierColor, int enterMs, int exitMs,
                                     const QString &name, bool forceDarkTheme,
                                     bool isScrollControlled)
{
    Navigator *navigator = NavigatorUtils::navigatorOrDiscard(sheet);
    if (!navigator)
        return nullptr;
    RouteOptions options;
    options.name = name.isEmpty() ? NavigatorUtils::routeNameOf(sheet) : name;
    options.kind = RouteKind::Modal;
    options.barrierColor = barrierColor;
    options.dismissible = true;
    options.placement = ModalPlacement::Bottom;
    options.enterDurationMs = enterMs;
    options.exitDurationMs = exitMs;
    auto *frame = new QvBottomSheetFrame(sheet, forceDarkTheme, isScrollControlled);
    return navigator->push(frame, options);
}

QCoro::Task<RouteResult> DialogUtils::showBottomDialog(QWidget *sheet, QColor barrierColor,
                                                       int enterMs, int exitMs, qreal,
                                                       const QString &name, bool forceDarkTheme,
                                                       bool isScrollControlled)
{
    co_return co_await NavigatorUtils::resultOf(pushBottomDialog(
        sheet, barrierColor, enterMs, exitMs, name, forceDarkTheme, isScrollControlled));
}
