#pragma once

#include "core/utils/file_failure.h"
#include "core/utils/file_lock.h"

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QLocalServer;

// One running copy per data folder: the running copy holds a lock file in the data folder and
// listens on a local socket in the user's runtime folder; a second start finds the lock held,
// asks the running copy to bring its window to the front and ends. A lock left behind by a
// process that no longer runs is taken over.
class InstanceLock final : public QObject
{
    Q_OBJECT
public:
    enum class Outcome {
        acquired,      // this process is the running copy
        heldByAnother, // another live process holds the lock
        failed,        // the lock file cannot be written (see error())
    };

    static constexpr const char *lockFileName = "quorvel.lock";

    explicit InstanceLock(QObject *parent = nullptr);
    ~InstanceLock() override;

    Outcome acquire(const QString &dataFolder);
    // Why acquire() failed: what the start failure shows, and the technical reason.
    const std::optional<FileFailure> &failure() const { return m_failure; }

    // The running copy: onRaise runs on the UI thread for every second start.
    void listen(std::function<void()> onRaise);

    // A second start: asks the copy that holds the lock of dataFolder to raise its window.
    // True when it answered.
    static bool raiseRunning(const QString &dataFolder);

    // The socket of dataFolder's running copy: in the runtime folder, named after the folder.
    static QString socketName(const QString &dataFolder);

private:
    std::unique_ptr<FileLock> m_lock;
    QLocalServer *m_server = nullptr;
    QString m_folder;
    std::optional<FileFailure> m_failure;
};
