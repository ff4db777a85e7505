#pragma once

#include <QCoroTask>
#include <QString>
#include <exception>
#include <functional>

// Errors nobody catches are never shown to the writer: they are appended, with their stack, to
// a daily error log, <application support>/logs/errors/error_yyyy_MM_dd.txt.
//
// Appends are written in call order by one writer thread, so the caller never waits for the
// disk; a failure to write an entry is dropped and later appends still run.
class CatchUtils
{
public:
    // Installs the handlers for std::terminate and for failed tasks nobody awaits, then runs
    // body; an exception escaping body is logged as unhandled. Event-handler errors are caught
    // by QvApplication::notify, which reports them through reportToolkitError.
    static void setup(const std::function<void()> &body);

    // Appends one entry; completes when the entry has been written or dropped. Callers do not
    // need to await it: the entry is queued before this returns. The task resumes on the
    // calling thread's event loop, so threads without one use postErrorLog.
    static QCoro::Task<> saveErrorLog(QString text);
    // Queues one entry without a task (usable from any thread).
    static void postErrorLog(const QString &text);
    // Writes every queued entry and then this one before returning: the last words of a
    // process that is about to end.
    static void saveErrorLogNow(const QString &text);
    // Blocks until every queued entry has been written or dropped.
    static void flush();

    // The three kinds of report. Call them inside the catch block of the error: the stack is
    // taken there.
    // An exception that escaped an event handler ("Qt Error: ").
    static void reportToolkitError(std::exception_ptr error);
    // std::terminate, and exceptions caught by worker wrappers ("PlatformDispatcher Error: ").
    static void reportPlatformError(std::exception_ptr error);
    // A failed task nobody awaited, or an error escaping the guarded body
    // ("Unhandled Exception: ").
    static void reportUnhandledError(const QString &error);

    // The calling thread's stack, one demangled frame a line.
    static QString currentStack();

    // The entry as it lands in the file for text logged at ms (version and device values as
    // they stand now).
    static QString buildEntry(qint64 ms, const QString &text);
    // The log folder and the file name without ".txt" for an entry logged at ms.
    static QString logFolder();
    static QString logFileName(qint64 ms);

    // A file longer than this is started afresh with the next entry.
    static constexpr qint64 maxLogSize = 104'857'600;
    static constexpr const char *toolkitName = "Qt";
};
