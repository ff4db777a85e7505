#include "core/utils/catch_utils.h"

#include "core/utils/app_info.h"
#include "core/utils/async_utils.h"
#include "core/utils/clock.h"
#include "core/utils/device_utils.h"
#include "core/utils/file_utils.h"
#include "core/utils/path_utils.h"
#include "core/utils/time_utils.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QPromise>
#include <condition_variable>
#include <cstdlib>
#include <cxxabi.h>
#include <deque>
#include <execinfo.h>
#include <memory>
#include <mutex>
#include <thread>

namespace {

struct LogJob
{
    QString folder;
    QString fileName;
    QString entry;
    std::shared_ptr<QPromise<void>> done;
};

// Writes one entry: appended, or the file started afresh when it has grown past the limit.
// Every failure is dropped here; the log never reports on itself.
void writeJob(const LogJob &job)
{
    try {
        if (!job.folder.isEmpty()) {
            const QFileInfo file(QDir(job.folder).filePath(job.fileName + QStringLiteral(".txt")));
            const auto mode = file.exists() && file.size() > CatchUtils::maxLogSize
                                  ? FileUtils::WriteMode::replace
                                  : FileUtils::WriteMode::append;
            FileUtils::saveTxtFileSync(job.folder, job.fileName, job.entry, mode);
        }
    } catch (...) {
    }
    if (job.done)
        job.done->finish();
}

// One thread owns the log files and writes queued entries strictly in the order they were
// queued; fileLock keeps saveErrorLogNow from interleaving with an entry being written.
class LogWriter
{
public:
    static LogWriter &instance()
    {
        static LogWriter writer;
        return writer;
    }

    ~LogWriter()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void enqueue(LogJob job)
    {
        {
            std::lock_guard lock(m_mutex);
            if (!m_thread.joinable() && !m_stop)
                m_thread = std::thread([this] { run(); });
            m_queue.push_back(std::move(job));
        }
        m_wake.notify_one();
    }

    void writeNow(LogJob job)
    {
        std::deque<LogJob> pending;
        {
            std::lock_guard lock(m_mutex);
            pending.swap(m_queue);
        }
        pending.push_back(std::move(job));
        // Wait for an entry the writer is in the middle of, but not for ever: the process may
        // be ending because that very write went wrong.
        const bool locked = m_fileLock.try_lock_for(std::chrono::seconds(2));
        for (const LogJob &each : pending)
            writeJob(each);
        if (locked)
            m_fileLock.unlock();
        m_idle.notify_all();
    }

    void flush()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_queue.empty() && !m_busy; });
    }

private:
    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty()) {
                if (m_stop)
                    return;
                continue;
            }
            LogJob job = std::move(m_queue.front());
            m_queue.pop_front();
            m_busy = true;
            lock.unlock();
            {
                std::lock_guard fileLock(m_fileLock);
                writeJob(job);
            }
            lock.lock();
            m_busy = false;
            if (m_queue.empty())
                m_idle.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<LogJob> m_queue;
    bool m_busy = false;
    bool m_stop = false;
    std::timed_mutex m_fileLock;
    std::thread m_thread;
};

// Everything the entry needs is read on the calling thread, at the moment of the call: the
// time (so entries are stamped in call order), the folder, and the version and device values.
LogJob makeJob(const QString &text, std::shared_ptr<QPromise<void>> done = {})
{
    const qint64 ms = Clock::current().nowMs();
    return LogJob{CatchUtils::logFolder(), CatchUtils::logFileName(ms),
                  CatchUtils::buildEntry(ms, text), std::move(done)};
}

QString withStack(const char *prefix, const QString &error, const QString &stack)
{
    return QLatin1String(prefix) + error + QStringLiteral("\nStack: ") + stack;
}

[[noreturn]] void onTerminate()
{
    static std::atomic<bool> entered{false};
    if (!entered.exchange(true)) {
        try {
            const std::exception_ptr error = std::current_exception();
            const QString text =
                error ? describeException(error) : QStringLiteral("std::terminate called");
            CatchUtils::saveErrorLogNow(
                withStack("PlatformDispatcher Error: ", text, CatchUtils::currentStack()));
        } catch (...) {
        }
    }
    std::abort();
}

} // namespace

void CatchUtils::setup(const std::function<void()> &body)
{
    std::set_terminate(onTerminate);
    setUnhandledErrorHandler([](const QString &error) { reportUnhandledError(error); });
    try {
        if (body)
            body();
    } catch (...) {
        reportUnhandledError(describeException(std::current_exception()));
    }
}

QCoro::Task<> CatchUtils::saveErrorLog(QString text)
{
    auto done = std::make_shared<QPromise<void>>();
    QFuture<void> written = done->future();
    done->start();
    try {
        LogWriter::instance().enqueue(makeJob(text, done));
    } catch (...) {
        done->finish();
    }
    co_await written;
}

void CatchUtils::postErrorLog(const QString &text)
{
    try {
        LogWriter::instance().enqueue(makeJob(text));
    } catch (...) {
    }
}

void CatchUtils::saveErrorLogNow(const QString &text)
{
    try {
        LogWriter::instance().writeNow(makeJob(text));
    } catch (...) {
    }
}

void CatchUtils::flush()
{
    LogWriter::instance().flush();
}

void CatchUtils::reportToolkitError(std::exception_ptr error)
{
    const QString prefix = QLatin1String(toolkitName) + QStringLiteral(" Error: ");
    postErrorLog(prefix + describeException(error) + QStringLiteral("\nStack: ") + currentStack());
}

void CatchUtils::reportPlatformError(std::exception_ptr error)
{
    postErrorLog(withStack("PlatformDispatcher Error: ", describeException(error), currentStack()));
}

void CatchUtils::reportUnhandledError(const QString &error)
{
    postErrorLog(withStack("Unhandled Exception: ", error, currentStack()));
}

QString CatchUtils::currentStack()
{
    void *frames[64];
    const int count = backtrace(frames, 64);
    char **symbols = backtrace_symbols(frames, count);
    if (!symbols)
        return {};
    QStringList lines;
    bool leading = true;
    for (int i = 0; i < count; ++i) {
        // "module(mangled+0x1f) [0xaddress]"
        const QString raw = QString::fromLocal8Bit(symbols[i]);
        const qsizetype open = raw.indexOf(u'(');
        const qsizetype plus = raw.indexOf(u'+', open);
        QString line = raw;
        if (open >= 0 && plus > open + 1) {
            const QByteArray mangled = raw.mid(open + 1, plus - open - 1).toLocal8Bit();
            int status = 0;
            char *demangled = abi::__cxa_demangle(mangled.constData(), nullptr, nullptr, &status);
            if (status == 0 && demangled)
                line = raw.left(open + 1) + QString::fromLocal8Bit(demangled) + raw.mid(plus);
            std::free(demangled);
        }
        // The frames of the log itself (and of a sanitizer's interceptor) say nothing.
        if (leading && (line.contains(QLatin1String("CatchUtils::")) || i == 0))
            continue;
        leading = false;
        lines.append(QStringLiteral("#%1 %2").arg(lines.size()).arg(line));
    }
    std::free(symbols);
    return lines.join(u'\n');
}

QString CatchUtils::buildEntry(qint64 ms, const QString &text)
{
    const QString time = TimeUtils::msToStr(ms, QStringLiteral("yyyy-MM-dd HH:mm:ss.SSS"));
    return u'\n' + time + QStringLiteral(" v") + AppInfo::version + u' ' +
           DeviceUtils::manufacturer + u' ' + DeviceUtils::model + u' ' +
           DeviceUtils::systemVersion + QStringLiteral("：\n") + text + u'\n';
}

QString CatchUtils::logFolder()
{
    const QString support = PathUtils::locateApplicationSupportPath();
    if (support.isEmpty())
        return {};
    return support + QStringLiteral("/logs/errors");
}

QString CatchUtils::logFileName(qint64 ms)
{
    return QStringLiteral("error_") + TimeUtils::msToStr(ms, QStringLiteral("yyyy_MM_dd"));
}
