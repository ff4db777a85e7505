#pragma once

#include <QString>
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

private:
    QString m_message;
    int m_code;
};
