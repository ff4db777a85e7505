#pragma once

#include <QCoroTask>
#include <QString>
#include <exception>
#include <functional>
#include <utility>

// Receives every exception that escapes a task started without waiting. The error log installs
// its handler at start-up; the handler runs inside the catch block, so it can take the stack.
using UnhandledErrorHandler = std::function<void(const QString &error)>;
void setUnhandledErrorHandler(UnhandledErrorHandler handler);
void reportUnhandledError(std::exception_ptr error);

// The text an exception shows in the error log.
QString describeException(std::exception_ptr error);

namespace detail {
template <typename T> QCoro::Task<> runUnawaited(QCoro::Task<T> task)
{
    try {
        co_await std::move(task);
    } catch (...) {
        reportUnhandledError(std::current_exception());
    }
}
} // namespace detail

// Starts a task and lets it run on its own: nobody awaits it, and an exception it throws goes
// to the unhandled-error handler instead of being lost.
template <typename T> void unawaited(QCoro::Task<T> &&task)
{
    // The wrapper frees itself when done; its own task object is the one result meant to drop.
    static_cast<void>(detail::runUnawaited(std::move(task)));
}

// Runs a coroutine function without waiting; the callable is kept alive until it finishes.
template <typename F> void unawaitedCall(F &&fn)
{
    unawaited([](std::decay_t<F> f) -> QCoro::Task<> {
        co_await f();
    }(std::forward<F>(fn)));
}
