#pragma once

#include <QString>
#include <stdexcept>

// What is wrong with a file the application cannot go on without, in the words a writer
// reads. The technical reason (SQLite's or the system's words) is for the error log only.
enum class FileProblem {
    damaged,           // its content is broken
    foreign,           // it is not one of this application's files
    otherInstallation, // it belongs to another installation (a key that opens nothing)
    missing,           // a file that belongs with it is gone
    noPermission,      // it, or its folder, cannot be read or written
    diskFull,          // the disk it is on is full
    newerVersion,      // a newer version of the application wrote it
    unknown,
};

// A file that cannot be used: which one (label, a name a writer understands, and its path),
// what is wrong, and the technical reason as what().
class FileFailure : public std::runtime_error
{
public:
    // headline: the writer's words for what is wrong, when the problem's own do not fit.
    FileFailure(FileProblem problem, QString label, QString path, const QString &technical,
                QString headline = {})
        : std::runtime_error(technical.toStdString())
        , m_problem(problem)
        , m_label(std::move(label))
        , m_path(std::move(path))
        , m_headline(std::move(headline))
    {}

    FileProblem problem() const { return m_problem; }
    const QString &label() const { return m_label; }
    const QString &path() const { return m_path; }
    // The message a writer reads: see FileFailureText::message.
    QString writerText() const;

private:
    FileProblem m_problem;
    QString m_label;
    QString m_path;
    QString m_headline;
};

namespace FileFailureText {
// "设置文件已损坏。" and the like: what is wrong with the file called label.
QString headline(FileProblem problem, const QString &label);
// What the writer can do about it ("" when there is nothing to say).
QString advice(FileProblem problem);
// The whole message: the headline, the advice, and the file's full path on a line of its own.
QString message(const QString &headline, FileProblem problem, const QString &path);

// The problem behind a failed system call (errno).
FileProblem fromErrno(int error);
// The problem behind a failed SQLite call: its (extended) result code and, for an I/O
// error, the system's errno (sqlite3_system_errno).
FileProblem fromSqlite(int code, int systemErrno = 0);
// Why nothing can be written into folder: a small file is made, written, synced and removed
// again; unknown when that works.
FileProblem probeFolder(const QString &folder);
} // namespace FileFailureText
