#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QString>
#include <stdexcept>

// A failure of a file operation whose errors reach the caller (unzip, createFile).
class FileError : public std::runtime_error
{
public:
    explicit FileError(const QString &message)
        : std::runtime_error(message.toStdString())
        , m_message(message)
    {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// What an archive may hold before unpacking stops: an archive comes from outside, and a
// small file can inflate to gigabytes. Bytes are counted as they are inflated, not as the
// archive declares them.
struct UnzipLimits
{
    qint64 maxArchiveBytes = qint64(256) << 20;
    qint64 maxEntryBytes = qint64(64) << 20;
    qint64 maxTotalBytes = qint64(256) << 20;
    qint64 maxEntries = 10'000;
};

class FileUtils
{
public:
    enum class WriteMode { replace, append };

    // Makes user text (a book or chapter title) safe as a file name: the characters that file
    // systems refuse become their full-width forms, line breaks become blanks, and an empty
    // result becomes "未知".
    static QString toValidFileName(const QString &name);

    // The whole content of a file, read on the calling thread. On failure (it cannot be opened
    // or read) error holds the device's message and data is not to be used.
    struct ReadResult
    {
        QByteArray data;
        QString error;
    };
    static ReadResult readAllSync(const QString &path);

    // Writes text as UTF-8 to toValidFileName(name) + ".txt" in folder, creating missing
    // folders. Replace mode writes atomically (the old file stays whole until the new one is
    // complete); append mode adds to the end. Never fails to the caller: answers the file's
    // path, or "" when anything failed.
    static QCoro::Task<QString> saveTxtFile(QString folder, QString name, QString text,
                                            WriteMode mode = WriteMode::replace);
    // The same work done synchronously, for callers that are already off the UI thread.
    static QString saveTxtFileSync(const QString &folder, const QString &name, const QString &text,
                                   WriteMode mode = WriteMode::replace);

    // Copies source to target, creating the target's folder; an existing target is replaced
    // atomically. Answers the target path, or "" when the copy failed.
    static QCoro::Task<QString> copy(QString source, QString target);

    // Deletes the file when it exists, then creates it empty with its missing folders.
    // Throws FileError when that fails.
    static QCoro::Task<> createFile(QString path);

    using UnzipLimits = ::UnzipLimits;

    // Extracts a ZIP archive into targetDir. Entries that would land outside targetDir (absolute
    // names, names that climb out with ".." or "\\" paths) and symbolic-link entries are
    // skipped. Entry names that are not UTF-8 are read as GB18030, the code page of archives
    // made on Chinese systems. Throws FileError when the archive cannot be read, a file cannot
    // be written ("Cannot create file " and the path) or a limit is passed (the entry being
    // written when that happens is removed). The folders and files it makes are the owner's
    // alone (0700, 0600).
    static QCoro::Task<> unzip(QString archivePath, QString targetDir);
    static void unzipSync(const QString &archivePath, const QString &targetDir,
                          const UnzipLimits &limits = {});
};
