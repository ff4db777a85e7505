#include "core/utils/qv_backup_parser.h"

QStringList QvBackupParser::splitLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\n' && c != u'\r')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines.append(text.mid(start).toString());
    return lines;
}

QString QvBackupParser::joinBody(const QStringList &lines, qsizetype from, qsizetype to)
{
    while (from < to && lines[from].isEmpty())
        ++from;
    QString body;
    for (qsizetype i = from; i < to; ++i) {
        if (i > from)
            body += u'\n';
        body += lines[i];
    }
    return body;
}

namespace {

void parseChapterLines(const QStringList &lines, QvBackupBook &book)
{
    const QString &sep = QvBackupParser::kSeparator;
    int current = -1;
    qsizetype i = 0;
    const qsizetype n = lines.size();
    while (i < n) {
        const QString &line = lines[i];
        const qsizetype at = line.indexOf(sep);
        ++i;
        if (at < 0)
            continue;
        const QString volumeName = line.left(at);
        if (volumeName.isEmpty()) {
            current = -1;
        } else if (current < 0 || book.volumes[current] != volumeName) {
            book.volumes.append(volumeName);
            current = int(book.volumes.size() - 1);
        }
        const qsizetype bodyStart = i;
        while (i < n && !lines[i].contains(sep))
            ++i;
        book.chapters.append(
            {current, line.mid(at + sep.size()), QvBackupParser::joinBody(lines, bodyStart, i)});
    }
}

void parseNoteLines(const QStringList &lines, QvBackupBook &book)
{
    const QString &sep = QvBackupParser::kSeparator;
    qsizetype i = 0;
    const qsizetype n = lines.size();
    while (i < n) {
        const QString &line = lines[i];
        ++i;
        if (!line.startsWith(sep))
            continue;
        const qsizetype bodyStart = i;
        while (i < n && !lines[i].startsWith(sep))
            ++i;
        book.notes.append(
            {-1, line.mid(sep.size()), QvBackupParser::joinBody(lines, bodyStart, i)});
    }
}

} // namespace

QvBackupBook QvBackupParser::parseMain(const QString &mainText)
{
    const QStringList lines = splitLines(mainText);
    static const QString prefixes[3] = {QStringLiteral("书名："), QStringLiteral("作者："),
                                        QStringLiteral("标签：")};
    if (lines.size() < 3)
        throw QvImportException(kFormatError);
    for (int i = 0; i < 3; ++i) {
        if (!lines[i].startsWith(prefixes[i]))
            throw QvImportException(kFormatError);
    }
    QvBackupBook book;
    book.title = lines[0].mid(prefixes[0].size());
    book.author = lines[1].mid(prefixes[1].size());
    book.tags = lines[2].mid(prefixes[2].size());
    parseChapterLines(lines, book);
    return book;
}

void QvBackupParser::parseNotes(const QString &relateText, QvBackupBook &book)
{
    parseNoteLines(splitLines(relateText), book);
}

QvBackupBook QvBackupParser::parse(const QString &mainText, const QString &relateText)
{
    QvBackupBook book = parseMain(mainText);
    parseNotes(relateText, book);
    return book;
}
