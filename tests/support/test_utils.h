#pragma once

#include <QCoroTask>
#include <QString>
#include <QStringList>
#include <exception>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <type_traits>

namespace TestUtils::detail {
// QCoro's waitFor never returns when the awaited task throws, so the task is awaited inside a
// coroutine that keeps the exception and the result for the caller.
template <typename T>
QCoro::Task<> capture(QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &error)
{
    try {
        result.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
}

inline QCoro::Task<> captureVoid(QCoro::Task<> task, std::exception_ptr &error)
{
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
}
} // namespace TestUtils::detail

// Runs a task to its end on a local event loop and gives its result; an exception the task
// throws is thrown here.
template <typename T> T await(QCoro::Task<T> &&task)
{
    std::exception_ptr error;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(TestUtils::detail::captureVoid(std::move(task), error));
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<T> result;
        QCoro::waitFor(TestUtils::detail::capture<T>(std::move(task), result, error));
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }
}

namespace TestUtils {
// The per-process temporary home that test_main set up.
QString homePath();
// Processes queued events (queued signals, posted calls) until none are left.
void drainEvents();
} // namespace TestUtils

// A list of texts written as UTF-8 literals, for expected values in tables.
inline QStringList strs(std::initializer_list<const char *> texts)
{
    QStringList list;
    for (const char *text : texts)
        list.append(QString::fromUtf8(text));
    return list;
}

// Readable failure messages for texts (gtest would print their bytes).
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
