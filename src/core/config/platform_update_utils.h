#pragma once

#include <QCoroTask>

// The platform's update step that start-up awaits; the desktop build has none.
class PlatformUpdateUtils final
{
public:
    PlatformUpdateUtils() = delete;
    static QCoro::Task<> execute() { co_return; }
};
