#pragma once

#include <QString>

// The state of the update installer's download.
enum class DownloadStatus { ready, downloading, success, fail };

// "DownloadStatus.ready" and so on, for debugging output.
inline QString toString(DownloadStatus status)
{
    switch (status) {
    case DownloadStatus::ready:
        return QStringLiteral("DownloadStatus.ready");
    case DownloadStatus::downloading:
        return QStringLiteral("DownloadStatus.downloading");
    case DownloadStatus::success:
        return QStringLiteral("DownloadStatus.success");
    case DownloadStatus::fail:
        return QStringLiteral("DownloadStatus.fail");
    }
    return {};
}
