#pragma once

#include "core/utils/observable.h"

#include <QCoroTask>
#include <QList>

enum class Orientation { portrait, landscape };

// The device orientations the platform may use.
enum class DeviceOrientation { portraitUp, landscapeLeft, landscapeRight };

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

    // The orientations the platform may use; empty allows all. Only phones and tablets turn
    // their screens, so on the desktop this is only recorded.
    static Observable<QList<DeviceOrientation>> &preferredOrientations()
    {
        static Observable<QList<DeviceOrientation>> value;
        return value;
    }

    // Applies the setting "orientationMode": "portrait" allows portrait-up only, "landscape"
    // landscape-left and landscape-right, "system" all; any other text changes nothing.
    static QCoro::Task<> setOrientationMode();
};
