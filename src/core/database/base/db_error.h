#pragma once

#include <QString>
#include <exception>
#include <stdexcept>

// A failure of the library database: SQLite's own message (with its result code), a failed
// open or upgrade with the message the start page shows, or a record that does not convert.
class DbError : public std::runtime_error
{
public:
    explicit DbError(const QString &message, int code = 0)
        : std::runtime_error(message.toStdString())
        , m_message(message)
        , m_code(code)
    {}

    const QString &message() const { return m_message; }
    // SQLite's extended result code, 0 when the error did not come from SQLite.
    int code() const { return m_code; }
    // What went wrong, as the writer is told: a short cause in plain Chinese for the store's
    // common failures (a full disk, no permission, a damaged file), else the store's message.
    QString writerReason() const;
    // The same for any failure a store operation reported.
    static QString writerReason(std::exception_ptr error);

private:
    QString m_message;
    int m_code;
};
