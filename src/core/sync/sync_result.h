#pragma once

#include <QString>

// The outcome of one sync run as the engine reports it: "同步成功", "请先登录", "无网络连接",
// the service's or client's failure message, or the text of an unexpected error.
struct SyncResult
{
    bool success = false;
    QString msg;

    bool operator==(const SyncResult &) const = default;
};
