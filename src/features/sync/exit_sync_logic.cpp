#include "features/sync/exit_sync_logic.h"

#include "core/sync/sync_utils.h"
#include "core/utils/clock_wait.h"

#include <QPointer>

ExitSyncLogic::ExitSyncLogic(std::function<void()> onExit, std::function<void()> onCancel,
                             std::function<void()> closeDialog, QObject *parent)
    : QObject(parent)
    , m_onExit(std::move(onExit))
    , m_onCancel(std::move(onCancel))
    , m_closeDialog(std::move(closeDialog))
{}

QCoro::Task<> ExitSyncLogic::startSync()
{
    QPointer<ExitSyncLogic> self(this);
    result.set(std::nullopt);
    forceExit.set(false);
    m_timer =
        Clock::current().start(forceExitDelayMs, false, this, [this] { forceExit.set(true); });

    QCoro::Task<SyncResult> running = SyncUtils::syncAll(false);
    const SyncResult outcome = co_await std::move(running);
    if (!self)
        co_return;
    m_timer.reset();
    if (m_closed)
        co_return;
    if (!outcome.success && !m_retryUsed && outcome.msg.contains(QStringLiteral("频繁"))) {
        m_retryUsed = true;
        co_await clockWait(retryDelayMs);
        if (self && !m_closed) {
            QCoro::Task<> again = startSync();
            co_await std::move(again);
        }
        co_return;
    }
    result.set(outcome);
    if (!outcome.success)
        co_return;
    co_await clockWait(exitDelayMs);
    if (self && !m_closed)
        exitApp();
}

void ExitSyncLogic::exitApp()
{
    markClosed();
    if (m_closeDialog)
        m_closeDialog();
    if (m_onExit)
        m_onExit();
}

void ExitSyncLogic::cancel()
{
    markClosed();
    if (m_closeDialog)
        m_closeDialog();
    if (m_onCancel)
        m_onCancel();
}

void ExitSyncLogic::markClosed()
{
    m_closed = true;
    m_timer.reset();
}

QString ExitSyncLogic::messageText(const std::optional<SyncResult> &result)
{
    if (!result)
        return QStringLiteral("数据同步中…");
    if (result->success)
        return QStringLiteral("同步成功");
    if (result->msg.size() > shortMessageLength)
        return QStringLiteral("同步失败");
    return QStringLiteral("同步失败：") + result->msg;
}

QString ExitSyncLogic::detailText(const std::optional<SyncResult> &result)
{
    if (result && !result->success && result->msg.size() > shortMessageLength)
        return result->msg;
    return QString();
}
