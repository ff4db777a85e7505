#pragma once

#include "core/utils/observable.h"

#include <QSizeF>

// The window's logical size, for the parts of the core that depend on it. The window keeps it
// current (empty until the window first reports its size).
class ScreenUtils
{
public:
    static Observable<QSizeF> &screenSize()
    {
        static Observable<QSizeF> size;
        return size;
    }
    static QSizeF getScreenSize() { return screenSize().get(); }
    static double getWidth() { return screenSize().get().width(); }
    static double getHeight() { return screenSize().get().height(); }
};
