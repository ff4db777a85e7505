#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <stdexcept>

// A failure the import names itself; the text shown is "Exception: " and the reason.
class QvImportException : public std::runtime_error
{
public:
    explicit QvImportException(const QString &reason)
        : std::runtime_error(QString(QStringLiteral("Exception: ") + reason).toStdString())
        , m_reason(reason)
    {}
    const QString &reason() const { return m_reason; }

private:
    QString m_reason;
};

// One book as a backup file holds it, in file order. Volumes are listed in the order they
// start; a chapter points at its volume by index (-1: no volume).
struct QvBackupBook
{
    // A chapter or a related note. The counts are not part of the file: the import fills them
    // before storing.
    struct Entry
    {
        int volume = -1;
        QString name;
        QString text;
        qint64 wordsNumText = 0;
        qint64 wordsNumAll = 0;
    };
    QString title;
    QString author;
    QString tags;
    QStringList volumes;
    QList<Entry> chapters;
    QList<Entry> notes;
};

// The text format of a backup's "正文.txt" and "作品相关.txt". Pure functions, safe on any
// thread.
class QvBackupParser
{
public:
    static inline const QString kSeparator = QStringLiteral(" | ");
    static inline const QString kFormatError = QStringLiteral("文件内容格式错误");

    // Lines ended by LF, CR LF or a lone CR; a final terminator adds no empty line.
    static QStringList splitLines(QStringView text);
    // Body lines as stored: leading empty lines dropped, the rest joined with "\n".
    static QString joinBody(const QStringList &lines, qsizetype from, qsizetype to);

    // Both files' texts (already decoded, byte-order mark removed) to the book they describe.
    // Throws QvImportException("文件内容格式错误") when the three header lines are missing.
    static QvBackupBook parse(const QString &mainText, const QString &relateText);
    // The two halves of parse: "正文.txt" (header and chapters), then the notes added to it.
    static QvBackupBook parseMain(const QString &mainText);
    static void parseNotes(const QString &relateText, QvBackupBook &book);
};
