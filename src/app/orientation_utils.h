#pragma once

#include "core/utils/observable.h"

enum class Orientation { portrait, landscape };

// The window's orientation: landscape while it is wider than tall. Kept current by the root.
class OrientationUtils final
{
public:
    OrientationUtils() = delete;
    static Observable<Orientation> &orientation()
    {
        static Observable<Orientation> value{Orientation::portrait};
        return value;
    }
};
