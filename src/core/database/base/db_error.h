#pragma once

#include "core/utils/file_failure.h"

#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>

// A failure of the library database: SQLite's own message (with its result code), a failed
// open or upgrade with the message the start page shows, or a record that does not convert.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message, int code = 0, int systemErrno = 0)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_code(code)
        , m_systemErrno(systemErrno)
    {}
    // A refusal of the file itself: what is wrong with it, in a writer's words (headline).
    DbError(const QString &message, FileProblem problem, const QString &headline, int code = 0)
        : DbError(message, code)
    {
        m_problem = problem;
        m_headline = headline;
    }

    const QString &message() const { return m_message; }
    // SQLite's extended result code, 0 when the error did not come from SQLite.
    int code() const { return m_code; }
    // What is wrong with the file, as far as the error tells.
    FileProblem problem() const
    {
        return m_problem ? *m_problem : FileFailureText::fromSqlite(m_code, m_systemErrno);
    }
    // The writer's words for what is wrong, "" when the problem's own words fit.
    const QString &headline() const { return m_headline; }
    // What went wrong, as the writer is told: a short cause in plain Chinese for the store's
    // common failures (a full disk, no permission, a damaged file), else the store's message.
    QString writerReason() const;
    // The same for any failure a store operation reported.
    static QString writerReason(std::exception_ptr error);

private:
    QString m_message;
    int m_code;
    int m_systemErrno;
    std::optional<FileProblem> m_problem;
    QString m_headline;
};
