#pragma once

#include <QString>
#include <optional>

// The outcome of one service call. code 0 is success, -1 a failure met on this side (transport,
// missing or unreadable reply), any other value the service's own failure code. data is only
// present when the call's reader produced it.
template <typename T> struct Result
{
    int code = -1;
    QString msg;
    std::optional<T> data;

    bool isSuccess() const { return code == 0 && data.has_value(); }

    static Result failure(QString message, int failureCode = -1)
    {
        return Result{failureCode, std::move(message), std::nullopt};
    }
};
