#pragma once

#include "widgets/navigator/route.h"

#include <QColor>
#include <QCoroTask>

class QWidget;

// Centred dialogs and bottom sheets as modal routes of the navigator.
class DialogUtils
{
public:
    static constexpr QRgb centerBarrier = 0x80000000;
    static constexpr QRgb bottomBarrier = 0x60000000;
    // A centred dialog fades in and out over this time, linearly.
    static constexpr int centerFadeMs = 100;

    // Shows dialog centred on the barrier; with isDismissible false neither a tap outside nor
    // Escape closes it. Completes with the value it was closed with.
    static QCoro::Task<RouteResult>
    showCenterDialog(QWidget *dialog, bool isDismissible = true, const QString &name = {},
                     QColor barrierColor = QColor::fromRgba(centerBarrier));
    // The same without waiting; the route, or null when there is no navigator.
    static Route *pushCenterDialog(QWidget *dialog, bool isDismissible = true,
                                   const QString &name = {},
                                   QColor barrierColor = QColor::fromRgba(centerBarrier));

    // Shows sheet at the bottom on a card-coloured box with rounded corners; a tap on the
    // barrier closes it. Slides in over enterMs and out over exitMs (0: at once). forceDarkTheme
    // draws it in the dark palette whatever the application shows; without isScrollControlled
    // the sheet takes at most 9/16 of the window height. Completes when it closes.
    static QCoro::Task<RouteResult>
    showBottomDialog(QWidget *sheet, QColor barrierColor = QColor::fromRgba(bottomBarrier),
                     int enterMs = 250, int exitMs = 200, qreal elevation = 0,
                     const QString &name = {}, bool forceDarkTheme = false,
                     bool isScrollControlled = false);
    static Route *pushBottomDialog(QWidget *sheet,
                                   QColor barrierColor = QColor::fromRgba(bottomBarrier),
                                   int enterMs = 250, int exitMs = 200, const QString &name = {},
                                   bool forceDarkTheme = false, bool isScrollControlled = false);

    // The fades of centred dialogs; on by default. Off, a dialog appears and vanishes at once
    // (renderings that capture a dialog right after it opened).
    static void setTransitionsEnabled(bool enabled);
    static bool transitionsEnabled();
};
