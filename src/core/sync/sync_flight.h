#pragma once

#include "core/sync/sync_result.h"

#include <QObject>
#include <exception>
#include <optional>

// The one sync run in progress, shared by every caller of SyncUtils::syncAll while it goes.
class SyncFlight final : public QObject
{
    Q_OBJECT
public:
    bool showToast = false;
    bool finished = false;
    std::optional<SyncResult> result;
    std::exception_ptr error;

Q_SIGNALS:
    void done();
};
