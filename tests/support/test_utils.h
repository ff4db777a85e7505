#pragma once

#include <QCoroTask>
#include <QString>

// Runs a task to its end on a local event loop and gives its result.
template<typename T>
T await(QCoro::Task<T> &&task)
{
    return QCoro::waitFor(std::move(task));
}

namespace TestUtils {
// The per-process temporary home that test_main set up.
QString homePath();
// Processes queued events (queued signals, posted calls) until none are left.
void drainEvents();
} // namespace TestUtils
