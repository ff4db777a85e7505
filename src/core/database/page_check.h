#pragma once

#include <QString>
#include <QStringList>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

struct sqlite3;

// The check of the library file's pages (PRAGMA quick_check) when it is opened. It reads the
// whole file, about 0.3 s for a library of 100,000 chapters, so it runs on a connection and a
// thread of its own beside the store: the shelf's first reads need not wait for it. Writes do:
// the store connection's commit hook holds every commit until the verdict is in and refuses it
// when the pages are damaged, so a damaged file is never written to.
class PageCheck
{
public:
    enum class State { none, running, sound, damaged };

    static PageCheck &instance();
    ~PageCheck();

    // Starts the check of path unless path has been found sound already. createdSideFiles are
    // the journal files the store's open made beside it; a damaged file is left without them.
    // onDone runs on the check's thread once the verdict is in.
    void start(const QString &path, const QStringList &createdSideFiles,
               std::function<void()> onDone);
    // Installed on the store connection as its commit hook.
    static int commitHook(void *);

    // No check for the file opened now (a new or upgraded one): whatever an earlier file was
    // found to be, commits go on.
    void forget();

    State state();
    // What quick_check found when the state is damaged.
    QString verdict();

    // Interrupts a running check (a commit waiting for it goes on: nothing was found) and
    // waits for its thread.
    void stop();
    // After the store connection closed: removes the journal files the open made beside a
    // damaged file.
    void removeCreatedSideFiles();

private:
    // Store thread: true when the commit may go on.
    bool admitCommit();
    void run(QString path, std::function<void()> onDone);

    std::mutex m_lock;
    std::condition_variable m_decided;
    State m_state = State::none;
    QString m_path;
    QString m_verdict;
    QStringList m_createdSideFiles;
    sqlite3 *m_checking = nullptr;
    std::thread m_thread;
};
