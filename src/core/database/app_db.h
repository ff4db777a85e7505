#pragma once

#include "core/database/base/db_connection.h"
#include "core/database/base/db_error.h"
#include "core/utils/async_utils.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

class GroupDao;
class BookDao;
class VolumeDao;
class ArticleDao;
class HistoryDao;
class RecycleDao;
class StatDao;

namespace AppDbDetail {
template <typename R> struct JobState
{
    std::optional<std::conditional_t<std::is_void_v<R>, bool, R>> value;
    std::exception_ptr error;
};
} // namespace AppDbDetail

// Tells barrier() waiters that no store job or continuation is in flight any more.
class AppDbNotifier final : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void drained();
    // The check of the open file's pages has its verdict.
    void pagesChecked();
};

// The library database. One store thread owns the only connection and runs jobs strictly in
// the order they were issued; the UI thread awaits each job. A store operation that reads and
// then writes is one job, so no other statement can come between its read and its write.
class AppDb final
{
public:
    AppDb() = delete;

    static constexpr int kVersion = 5;
    static QString fileName() { return QStringLiteral("qv_database.db"); }
    // The file as a writer's message names it.
    static QString fileLabel() { return QStringLiteral("书库的数据库文件"); }

    // Opens "qv_database.db" in the application-support folder, creating or upgrading the
    // schema. Throws DbError whose message is the text the start page shows: what is wrong, in
    // plain words, and the file's path; the technical reason goes to the error log. A refused
    // file is left as it was, without journal files beside it.
    static QCoro::Task<> init();
    // The same for a file at path (tests, tools); its DbError carries the technical message.
    static QCoro::Task<> initAt(QString path);
    // Completes once the pages of the file opened last have been checked, at once when there
    // was nothing to check (a new file; an upgraded one was checked before its upgrade).
    // Throws DbError as init() does when they are damaged; the store then refuses every write
    // and, when it shuts down, leaves the file as it was.
    static QCoro::Task<> fileChecked();
    static bool isOpen();
    static QString databasePath();

    // Empties the seven tables (signing out). No markers are written: the rows are gone.
    static QCoro::Task<> clearAllTables();

    // How the store thread competes for a processor while it runs a job. A job a screen waits
    // for (a read, a short write) is Prompt: woken for it, the thread takes a processor at once,
    // even from other programs on a busy machine. A long write that follows the writer's typing
    // (a chapter's save) is BehindTheWindow: woken for it, the thread waits for a processor
    // rather than taking the one the window runs on.
    enum class Lane { Prompt, BehindTheWindow };

    // Runs job(DbConnection &) on the store thread after every job issued before it; the
    // awaiting coroutine resumes on the UI thread with the job's result or its exception.
    template <typename F>
    static auto run(F job, Lane lane = Lane::Prompt)
        -> QCoro::Task<std::invoke_result_t<F &, DbConnection &>>
    {
        // Not a coroutine itself: GCC 12 destroys a temporary argument of a coroutine twice
        // when the call stands in a co_await expression, and callers pass lambdas there.
        using R = std::invoke_result_t<F &, DbConnection &>;
        auto state = std::make_shared<AppDbDetail::JobState<R>>();
        auto holder = std::make_shared<std::optional<F>>(std::move(job));
        return awaitJob<R>(
            state,
            [state, holder](DbConnection &db) {
                try {
                    if constexpr (std::is_void_v<R>) {
                        (**holder)(db);
                        state->value = true;
                    } else {
                        state->value.emplace((**holder)(db));
                    }
                } catch (...) {
                    state->error = std::current_exception();
                }
                // The job and what it holds go here, on the store thread, whichever copy of this
                // wrapper is the last to go (release() relies on it).
                holder->reset();
            },
            lane);
    }

    // Lets value go on the store thread, after every job issued before it, without waiting:
    // tens of megabytes of rows freed on the UI thread stand the window still for milliseconds.
    template <typename T> static void release(T value)
    {
        unawaited(run([held = std::move(value)](DbConnection &) { Q_UNUSED(held); }));
    }

    // Completes once every job issued so far has run and the coroutine that awaited it has
    // gone on to its next suspension, including the jobs those continuations issued. The exit
    // awaits it before the window goes, so a save's events and flags are set while the screens
    // that hear them still exist.
    static QCoro::Task<> barrier();

    // Runs every queued job and the continuation of each (on the calling UI thread), then
    // closes the connection and joins the store thread. Also runs on its own when the
    // application object is destroyed.
    static void shutdown();
    static AppDbNotifier &notifier();
    // How long after the last save of a long text the store gives its memory back (five
    // seconds); tests shorten it.
    static void setGiveBackAfterWritesForTesting(std::chrono::milliseconds wait);

    static const GroupDao &groupDao();
    static const BookDao &bookDao();
    static const VolumeDao &volumeDao();
    static const ArticleDao &articleDao();
    static const HistoryDao &historyDao();
    static const RecycleDao &recycleDao();
    static const StatDao &statDao();

private:
    template <typename R>
    static QCoro::Task<R> awaitJob(std::shared_ptr<AppDbDetail::JobState<R>> state,
                                   std::function<void(DbConnection &)> task, Lane lane)
    {
        // Named: GCC 12 destroys an aggregate made inside a co_await statement twice.
        Awaiter queued{&task, lane};
        co_await queued;
        if (state->error)
            std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<R>)
            co_return std::move(*state->value);
    }

    struct Awaiter
    {
        std::function<void(DbConnection &)> *job;
        Lane lane;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<> handle)
        {
            enqueue(std::move(*job), handle, lane);
        }
        void await_resume() const noexcept {}
    };
    // Queues job; once it has run, handle is resumed on the thread of the application object.
    static void enqueue(std::function<void(DbConnection &)> job, std::coroutine_handle<> handle,
                        Lane lane);
};
