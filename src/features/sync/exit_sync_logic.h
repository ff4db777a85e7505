#pragma once

#include "core/sync/sync_result.h"
#include "core/utils/clock.h"
#include "core/utils/observable.h"

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>

// The state and rules of the exit-sync dialog: one last silent sync; "强制退出" offered after
// 3 s; one automatic retry 1 s after a "频繁" failure; the exit 200 ms after a success. The
// dialog only draws it. Once closed, nothing of it runs again.
class ExitSyncLogic final : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 forceExitDelayMs = 3'000;
    static constexpr qint64 retryDelayMs = 1'000;
    static constexpr qint64 exitDelayMs = 200;
    // Failure messages longer than this are shown in the detail area.
    static constexpr int shortMessageLength = 8;

    ExitSyncLogic(std::function<void()> onExit, std::function<void()> onCancel,
                  std::function<void()> closeDialog, QObject *parent = nullptr);

    // None while the sync runs.
    Observable<std::optional<SyncResult>> result;
    Observable<bool> forceExit{false};
    bool isClosed() const { return m_closed; }

    QCoro::Task<> startSync();
    void exitApp();
    void cancel();
    // The dialog went away by other means.
    void markClosed();

    // "数据同步中…", "同步成功", "同步失败" or "同步失败：" and a short message.
    static QString messageText(const std::optional<SyncResult> &result);
    // The whole message of a long failure, else "".
    static QString detailText(const std::optional<SyncResult> &result);

private:
    std::function<void()> m_onExit;
    std::function<void()> m_onCancel;
    std::function<void()> m_closeDialog;
    std::unique_ptr<ClockTimer> m_timer;
    bool m_closed = false;
    bool m_retryUsed = false;
};
