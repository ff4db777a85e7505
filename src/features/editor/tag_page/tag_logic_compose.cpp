// Layout tidying of the chapter tab controller.
#include "core/setting/paragraph_line.h"
#include "core/setting/setting_utils.h"
#include "core/utils/log_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/toast_utils.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/utils/editor_utils.h"

#include <QStringView>

namespace {
const QString twoFullSpaces = QStringLiteral("\u3000\u3000");

// Calls onLine with every line of text (split at "\n"; a trailing "\n" gives an empty last
// line), without copying them.
template <typename F> void forEachLine(const QString &text, F &&onLine)
{
    qsizetype start = 0;
    for (;;) {
        const qsizetype end = text.indexOf(u'\n', start);
        if (end < 0) {
            onLine(QStringView(text).mid(start));
            return;
        }
        onLine(QStringView(text).mid(start, end - start));
        start = end + 1;
    }
}

QStringView trimmed(QStringView line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && TagLogic::isWhitespace(line[begin]))
        ++begin;
    while (end > begin && TagLogic::isWhitespace(line[end - 1]))
        --end;
    return line.mid(begin, end - begin);
}

bool endsBetweenWord(QChar c)
{
    static const QString marks = QStringLiteral(",.?!;，。？！；");
    return (c.unicode() < 128 && c.isLetterOrNumber()) || marks.contains(c);
}

bool startsWord(QChar c)
{
    return c.unicode() < 128 && c.isLetterOrNumber();
}

void appendCleanLine(QString &out, QStringView line)
{
    qsizetype i = 0;
    while (i < line.size() && TagLogic::isWhitespace(line[i]))
        ++i;
    out += line.left(i); // the leading run (an indent) survives
    QChar lastOfPart;
    bool havePart = false;
    while (i < line.size()) {
        const qsizetype partStart = i;
        while (i < line.size() && !TagLogic::isWhitespace(line[i]))
            ++i;
        const QStringView part = line.mid(partStart, i - partStart);
        if (havePart && endsBetweenWord(lastOfPart) && startsWord(part.front()))
            out += u' ';
        out += part;
        lastOfPart = part.back();
        havePart = true;
        while (i < line.size() && TagLogic::isWhitespace(line[i]))
            ++i;
    }
}
} // namespace

bool TagLogic::isWhitespace(QChar c)
{
    switch (c.unicode()) {
    case 0x0009:
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0020:
    case 0x0085:
    case 0x00A0:
    case 0x1680:
    case 0x2000:
    case 0x2001:
    case 0x2002:
    case 0x2003:
    case 0x2004:
    case 0x2005:
    case 0x2006:
    case 0x2007:
    case 0x2008:
    case 0x2009:
    case 0x200A:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
        return true;
    default:
        return false;
    }
}

QString TagLogic::clearExtraSpace(const QString &text)
{
    if (!SettingUtils::isClearExtraSpace().getValue())
        return text;
    QString out;
    out.reserve(text.size());
    bool first = true;
    forEachLine(text, [&](QStringView line) {
        if (!first)
            out += u'\n';
        first = false;
        appendCleanLine(out, line);
    });
    return out;
}

QString TagLogic::handleParagraphIndent(const QString &text)
{
    const QString indent = SettingUtils::paragraphIndent().getValue();
    const bool two = indent == u"two";
    if (!two && indent != u"zero")
        return text;
    QString out;
    out.reserve(text.size() + text.size() / 50);
    forEachLine(text, [&](QStringView line) {
        const QStringView core = trimmed(line);
        if (!out.isEmpty())
            out += u'\n';
        if (two && !core.isEmpty())
            out += twoFullSpaces;
        out += core;
    });
    return out;
}

QString TagLogic::handleBlankLine(const QString &text)
{
    const ParagraphLineType type = ParagraphLine::setting().getValue();
    if (type == ParagraphLineType::not_)
        return text;
    const QString separator = type == ParagraphLineType::zero  ? QStringLiteral("\n")
                              : type == ParagraphLineType::one ? QStringLiteral("\n\n")
                                                               : QStringLiteral("\n\u3000\u3000\n");
    QString out;
    out.reserve(text.size() + text.size() / 50);
    bool first = true;
    forEachLine(text, [&](QStringView line) {
        if (trimmed(line).isEmpty())
            return;
        if (!first)
            out += separator;
        first = false;
        out += line;
    });
    return out;
}

void TagLogic::smartCompose()
{
    LogUtils::startTime();
    QString text = textController()->text();
    text.remove(u'\r');
    text = handleBlankLine(handleParagraphIndent(clearExtraSpace(text)));
    if (text != textController()->text())
        textController()->setValue(text, QvTextSelection());
    ToastUtils::show(QStringLiteral("智能排版完成"));
    LogUtils::endTime();
}
