#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

// The app lock: whether one is set, setting and clearing the code, and the release that a
// writer who forgot the code can ask for. The code itself never leaves these calls: only its
// digest (LockDigest) is stored under "lockPassword".
class LockUtils final
{
public:
    LockUtils() = delete;

    using OnError = std::function<void(const QString &message)>;
    using OnSuccess = std::function<void()>;

    // A forgotten code is released this long after the request.
    static constexpr qint64 kReleaseDelayMs = 86'400'000;

    // A lock is set ("lockPassword" is not empty).
    static bool isOpenLock();
    // A release request is pending ("lockApplyCloseTime" is not -1).
    static bool isApplying();

    // Checks the code and its repetition and stores a new digest; a stale release request
    // goes with the old code.
    static QCoro::Task<> openLock(OnError onError, OnSuccess onSuccess, QString code,
                                  QString repeat);
    // Clears the lock when code is the current one; a pending request is left as it is.
    static QCoro::Task<> closeLock(OnError onError, OnSuccess onSuccess, QString code);
    // Whether code is the stored one; the digest runs on the worker pool.
    static QCoro::Task<bool> matches(QString code);

    // Milliseconds until a pending release falls due (at most 999 counts as due).
    static qint64 remainingMs();
    static bool isReleaseDue() { return remainingMs() < 1000; }

    // The forgotten-code flow: the request, its remaining time, or the release; enterApp
    // closes the lock screen once the writer takes the release.
    static void onClickForgetPassword(std::function<void()> enterApp);
};
