// GCC 12 destroys a closure or an aggregate made as a temporary inside a statement that holds a
// co_await twice: once as it should, and once more as a bitwise copy of it. A closure that
// holds a copy of a value with shared data (a QString, a Book, a QList) gives its references
// back twice, and the data is freed while others still hold it (the shelf's heap corruption
// after a book was deleted). Closures that capture nothing or only by reference, and classes
// with constructors, are not affected. The mend is always the same: name the closure (or the
// aggregate) in a statement of its own. This check reads every source of the project and names
// each place where the mistake is made again.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The source with comments and string and character literals blanked (line breaks kept), so
// that brackets and words inside them are not read as code.
QString codeOnly(const QString &source)
{
    QString out = source;
    const qsizetype n = source.size();
    auto blank = [&](qsizetype from, qsizetype to) {
        for (qsizetype k = from; k < to && k < n; ++k) {
            if (out[k] != u'\n')
                out[k] = u' ';
        }
    };
    qsizetype i = 0;
    while (i < n) {
        const QChar c = source[i];
        const QChar next = i + 1 < n ? source[i + 1] : QChar();
        if (c == u'/' && next == u'/') {
            const qsizetype end = source.indexOf(u'\n', i);
            const qsizetype to = end < 0 ? n : end;
            blank(i, to);
            i = to;
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = source.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype to = end < 0 ? n : end + 2;
            blank(i, to);
            i = to;
        } else if (c == u'R' && next == u'"') {
            // A raw string (an identifier ending in R before a string does not occur here).
            const qsizetype open = source.indexOf(u'(', i + 2);
            const QString delimiter = source.mid(i + 2, open - i - 2);
            const qsizetype end = source.indexOf(u')' + delimiter + u'"', open);
            const qsizetype to = end < 0 ? n : end + delimiter.size() + 2;
            blank(i + 1, to);
            i = to;
        } else if (c == u'"' || (c == u'\'' && !(i > 0 && source[i - 1].isDigit()))) {
            qsizetype k = i + 1;
            while (k < n && source[k] != c && source[k] != u'\n')
                k += source[k] == u'\\' ? 2 : 1;
            blank(i + 1, k);
            i = k + 1;
        } else {
            ++i;
        }
    }
    return out;
}

qsizetype skipSpaces(const QString &code, qsizetype i)
{
    while (i < code.size() && code[i].isSpace())
        ++i;
    return i;
}

qsizetype previousNonSpace(const QString &code, qsizetype i)
{
    while (i >= 0 && code[i].isSpace())
        --i;
    return i;
}

// The index after the bracket that closes the one at open (or the end).
qsizetype afterMatching(const QString &code, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if ((c == u')' || c == u']' || c == u'}') && --depth == 0)
            return i + 1;
    }
    return code.size();
}

// The statement around the co_await at at: back to the ';', '{' or '}' that ends the one
// before (or the bracket that opens the statement's context), on to its own ';' (or the
// bracket that closes its context). A '}' followed by more expression is a closure or a braced
// value of this statement, not the end of a block.
std::pair<qsizetype, qsizetype> statementAround(const QString &code, qsizetype at)
{
    qsizetype start = 0;
    int depth = 0;
    for (qsizetype i = at - 1; i >= 0; --i) {
        const QChar c = code[i];
        if (c == u'}' && depth == 0) {
            const qsizetype after = skipSpaces(code, i + 1);
            if (after < code.size() &&
                QStringLiteral(",)(.-+*/&|?:<>=![%^").contains(code[after])) {
                ++depth;
                continue;
            }
            start = i + 1;
            break;
        }
        if (c == u')' || c == u']' || c == u'}') {
            ++depth;
        } else if (c == u'(' || c == u'[' || c == u'{') {
            if (depth == 0) {
                start = i + 1;
                break;
            }
            --depth;
        } else if (c == u';' && depth == 0) {
            start = i + 1;
            break;
        }
    }
    qsizetype end = code.size();
    depth = 0;
    for (qsizetype i = at; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u'(' || c == u'[' || c == u'{') {
            ++depth;
        } else if (c == u')' || c == u']' || c == u'}') {
            if (depth == 0) {
                end = i;
                break;
            }
            --depth;
        } else if (c == u';' && depth == 0) {
            end = i;
            break;
        }
    }
    return {start, end};
}

// Whether a capture copies what it names (everything but "&", "&x", "&x = y" and "this").
bool capturesByValue(const QString &captures)
{
    int depth = 0;
    qsizetype from = 0;
    QStringList parts;
    for (qsizetype i = 0; i <= captures.size(); ++i) {
        const QChar c = i < captures.size() ? captures[i] : QChar(u',');
        if (c == u'(' || c == u'[' || c == u'{')
            ++depth;
        else if (c == u')' || c == u']' || c == u'}')
            --depth;
        else if (c == u',' && depth == 0) {
            parts << captures.mid(from, i - from).trimmed();
            from = i + 1;
        }
    }
    for (const QString &part : parts) {
        if (!part.isEmpty() && !part.startsWith(u'&') && part != QStringLiteral("this"))
            return true;
    }
    return false;
}

struct Finding
{
    int line;
    QString what;
};

// The closures that copy what they capture and the braced aggregates made inside statements
// that hold a co_await.
QList<Finding> temporariesInCoAwaitStatements(const QString &source)
{
    const QString code = codeOnly(source);
    static const QRegularExpression coAwait(QStringLiteral("\\bco_await\\b"));
    static const QStringList notTypes{QStringLiteral("return"),   QStringLiteral("else"),
                                      QStringLiteral("do"),       QStringLiteral("try"),
                                      QStringLiteral("mutable"),  QStringLiteral("noexcept"),
                                      QStringLiteral("const"),    QStringLiteral("co_return"),
                                      QStringLiteral("co_await"), QStringLiteral("override")};
    QList<Finding> found;
    QList<std::pair<qsizetype, qsizetype>> seen;
    auto lineOf = [&](qsizetype at) {
        return int(code.left(at).count(u'\n')) + 1;
    };
    for (auto it = coAwait.globalMatch(code); it.hasNext();) {
        const auto statement = statementAround(code, it.next().capturedStart());
        if (seen.contains(statement))
            continue;
        seen.append(statement);
        const auto [start, end] = statement;
        QList<qsizetype> bodies;
        for (qsizetype i = start; i < end; ++i) {
            if (code[i] != u'[')
                continue;
            const qsizetype before = previousNonSpace(code, i - 1);
            if ((i + 1 < end && code[i + 1] == u'[') ||
                (before >= 0 &&
                 (isWordChar(code[before]) || code[before] == u')' || code[before] == u']')))
                continue;
            const qsizetype close = afterMatching(code, i);
            qsizetype k = skipSpaces(code, close);
            if (k >= end || !(code[k] == u'(' || code[k] == u'{' || code[k] == u'<' ||
                              code.mid(k, 7) == QStringLiteral("mutable") ||
                              code.mid(k, 2) == QStringLiteral("->")))
                continue;
            // The closure's body: past its parameters and specifiers, the next '{'.
            const qsizetype body = code.indexOf(u'{', k);
            if (body >= 0 && body < end)
                bodies.append(body);
            const QString captures = code.mid(i + 1, close - i - 2);
            if (capturesByValue(captures)) {
                found.append({lineOf(i), QStringLiteral("closure [") + captures.simplified() +
                                             QStringLiteral("]")});
            }
        }
        for (qsizetype i = start; i < end; ++i) {
            if (code[i] != u'{' || bodies.contains(i))
                continue;
            const qsizetype close = afterMatching(code, i);
            if (code.mid(i + 1, close - i - 2).trimmed().isEmpty())
                continue;
            const qsizetype before = previousNonSpace(code, i - 1);
            if (before < 0)
                continue;
            const QChar b = code[before];
            QString type;
            if (isWordChar(b)) {
                qsizetype w = before;
                while (w >= 0 && (isWordChar(code[w]) || code[w] == u':'))
                    --w;
                type = code.mid(w + 1, before - w);
                if (notTypes.contains(type))
                    continue;
            } else if (b == u'>') {
                type = QStringLiteral("<...>");
            } else if (b != u'(' && b != u',') {
                continue;
            }
            found.append(
                {lineOf(i), QStringLiteral("braced value ") + type +
                                code.mid(i, std::min<qsizetype>(close - i, 40)).simplified()});
        }
    }
    return found;
}

QStringList describe(const QList<Finding> &found)
{
    QStringList lines;
    for (const Finding &f : found)
        lines << QString::number(f.line) + QStringLiteral(": ") + f.what;
    return lines;
}

struct Shape
{
    const char *name;
    const char *code;
    int findings;
};

} // namespace

// The check itself: it names the shapes that lose references and leaves the safe ones alone.
TEST(CoAwaitTemporaries, TheCheckNamesTheShapesThatAreDestroyedTwiceAndOnlyThose)
{
    const Shape shapes[] = {
        {"the book deletion's step, as it was",
         "co_await loading->during([book]() -> QCoro::Task<> { co_await BookHelper::remove(book); "
         "});",
         1},
        {"a copy made by an init-capture", "co_await run([held = std::move(value)] { return 1; });",
         1},
        {"every name copied", "co_await run([=] { return book.name; });", 1},
        {"the object copied", "co_await run([*this] { return m_x; });", 1},
        {"an aggregate made in the call", "co_await sendAll(Holder{book});", 1},
        {"a braced argument", "co_await sendAll({book, other});", 1},
        {"a closure before the co_await in the same statement",
         "const int n = count([book] { return book.seq; }) + co_await total();", 1},
        {"a closure of the co_await after a closure's own statements",
         "co_await run(x, [book] { step(); return book; });", 1},
        {"the step named in a statement of its own",
         "const auto step = [book] { return remove(book); }; co_await loading->during(step);", 0},
        {"captures by reference only",
         "co_await loading.during([&]() -> QCoro::Task<> { image = co_await capture(); });", 0},
        {"this and one reference", "co_await run([this, &list] { return list.size(); });", 0},
        {"an empty braced value", "co_await SmsCodePage::start({}, phone, title);", 0},
        {"a closure in a block before the co_await",
         "if (x) { unawaited(run([book] { return 1; })); } co_await done();", 0},
        {"a closure started without waiting", "unawaited(remove([book] { return 1; }));", 0},
        {"a range over an awaited list",
         "for (const Book &book : co_await BookHelper::queryAll()) items.append(book);", 0},
        {"brackets inside a string and a comment",
         "co_await say(QStringLiteral(\"[book] { x }\")); // [book] { y }", 0},
        {"a structured binding and a subscript", "auto [a, b] = co_await pair(list[i]);", 0},
        {"a closure's return type", "co_await run([&]() -> QList<int> { return {}; });", 0},
    };
    for (const Shape &shape : shapes) {
        SCOPED_TRACE(shape.name);
        const QList<Finding> found = temporariesInCoAwaitStatements(QString::fromUtf8(shape.code));
        EXPECT_EQ(found.size(), shape.findings) << describe(found).join(u'\n').toStdString();
    }
}

TEST(CoAwaitTemporaries, NoSourceOfTheProjectMakesOneInsideACoAwaitStatement)
{
    const QDir root(QStringLiteral(QV_SOURCE_DIR));
    QStringList offending;
    int files = 0;
    for (const QString &folder :
         {QStringLiteral("src"), QStringLiteral("tests"), QStringLiteral("bench")}) {
        QDirIterator it(root.filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            ++files;
            for (const Finding &f :
                 temporariesInCoAwaitStatements(QString::fromUtf8(file.readAll())))
                offending << root.relativeFilePath(path) + u':' + QString::number(f.line) +
                                 QStringLiteral(": ") + f.what;
        }
    }
    EXPECT_GT(files, 500);
    EXPECT_TRUE(offending.isEmpty())
        << "Name these in a statement of their own (GCC 12 destroys them twice):\n"
        << offending.join(u'\n').toStdString();
}
