#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/worker_manger_utils.h"
#include "support/test_utils.h"

#include <QFont>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

// How gtest shows a count when an expectation fails.
void PrintTo(const WordsBean &b, std::ostream *out)
{
    *out << "{spaces " << b.spaces << ", symbols " << b.symbols << ", words " << b.words
         << ", newlines " << b.newlines << "}";
}

namespace {

// The counting rules written the slow, literal way: one expression test per code unit.
WordsBean countByExpressions(const QString &text)
{
    static const QRegularExpression chinese(
        QStringLiteral("[\\x{4e00}-\\x{9fa5}\\x{3400}-\\x{4dbf}]"));
    static const QRegularExpression letter(QStringLiteral("[a-zA-Z]"));
    static const QRegularExpression digit(QStringLiteral("[0-9]"));
    const auto isAlnum = [&](QChar c) {
        const QString unit(c);
        return letter.match(unit).hasMatch() || digit.match(unit).hasMatch();
    };
    WordsBean bean;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (chinese.match(QString(c)).hasMatch()) {
            ++bean.words;
        } else if (isAlnum(c)) {
            if (i == text.size() - 1 || !isAlnum(text.at(i + 1)))
                ++bean.words;
        } else if (c == u'\r' || c == u'\n') {
            ++bean.newlines;
        } else if (c == u'\u3000' || c == u' ') {
            ++bean.spaces;
        } else {
            ++bean.symbols;
        }
    }
    return bean;
}

// Whether the count failed for want of a pool (await() cannot carry an exception out).
QCoro::Task<bool> failsForWantOfPool(QString text)
{
    try {
        co_await StringUtils::countWords(std::move(text));
        co_return false;
    } catch (const std::runtime_error &) {
        co_return true;
    }
}

struct CountCase
{
    const char16_t *text;
    WordsBean expected; // spaces, symbols, words, newlines
};

} // namespace

TEST(StringUtilsTest, CountsEachKindOfCodeUnit)
{
    const CountCase cases[] = {
        {u"", {0, 0, 0, 0}},
        {u"你好，world! 123", {1, 2, 4, 0}},
        {u"abc123def", {0, 0, 1, 0}},
        {u"a-b", {0, 1, 2, 0}},
        {u"\r\n", {0, 0, 0, 2}},
        {u"\t", {0, 1, 0, 0}},
        {u"Ａ", {0, 1, 0, 0}},  // full-width Latin letter
        {u"😀", {0, 2, 0, 0}},   // each half of a surrogate pair
        {u"　 ", {2, 0, 0, 0}}, // ideographic space and space
        {u"ab\ncd9", {0, 0, 2, 1}},
        {u"x", {0, 0, 1, 0}}, // a run ending at the end of the text
        // The edges of the two ideograph ranges, and just outside them.
        {u"\u4e00\u9fa5\u3400\u4dbf", {0, 0, 4, 0}},
        {u"\u4dff\u9fa6\u33ff\u4dc0", {0, 4, 0, 0}},
        {u"第1章　开始了。", {1, 1, 6, 0}},
    };
    for (const CountCase &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(StringUtils::_countWords(text), c.expected) << text.toStdString();
        EXPECT_EQ(countByExpressions(text), c.expected) << "reference: " << text.toStdString();
    }
}

TEST(StringUtilsTest, AgreesWithTheExpressionsOnRandomMixedText)
{
    // Units drawn from every class and every range edge, so that any range check that is off
    // by one shows up as a difference.
    const char16_t pool[] = {u'a',   u'Z',   u'0',   u'9',   u'@',   u'[',   u'`',   u'{',
                             u'/',   u':',   u'\r',  u'\n',  u'\t',  u' ',   0x3000, 0x3001,
                             0x33FF, 0x3400, 0x4DBF, 0x4DC0, 0x4DFF, 0x4E00, 0x6C49, 0x9FA5,
                             0x9FA6, 0xFF0C, 0xFF21, 0xD83D, 0xDE00, 0x00E9, 0x007F, 0x0080};
    QRandomGenerator random(20240305);
    QString text;
    for (int i = 0; i < 20'000; ++i)
        text += QChar(pool[random.bounded(int(std::size(pool)))]);
    EXPECT_EQ(StringUtils::_countWords(text), countByExpressions(text));
}

TEST(StringUtilsTest, LongTextsAreCountedOnTheWorkerPoolWithTheSameResult)
{
    const QString unit = QStringLiteral("第一章 abc，12。\r\n");
    QString atLimit;
    while (atLimit.size() < StringUtils::kWorkerThreshold)
        atLimit += unit;
    atLimit.truncate(StringUtils::kWorkerThreshold);
    ASSERT_EQ(atLimit.size(), 6000);
    const QString overLimit = atLimit + u'字';

    // Without a pool, only the text over the limit fails: it is the one sent to the pool.
    ASSERT_EQ(WorkerMangerUtils::pool(), nullptr);
    EXPECT_EQ(await(StringUtils::countWords(atLimit)), StringUtils::_countWords(atLimit));
    EXPECT_FALSE(await(failsForWantOfPool(atLimit)));
    EXPECT_TRUE(await(failsForWantOfPool(overLimit)));

    await(WorkerMangerUtils::init());
    const WordsBean onLoop = await(StringUtils::countWords(atLimit));
    const WordsBean onWorker = await(StringUtils::countWords(overLimit));
    EXPECT_EQ(onLoop, StringUtils::_countWords(atLimit));
    EXPECT_EQ(onWorker, StringUtils::_countWords(overLimit));
    WordsBean expected = onLoop;
    ++expected.words;
    EXPECT_EQ(onWorker, expected);
    WorkerMangerUtils::shutdown();
}

TEST(StringUtilsTest, ShownCountFollowsTheOnlyTextSetting)
{
    await(KvStore::init());
    const WordsBean bean = StringUtils::_countWords(QStringLiteral("你好，world!"));
    SettingUtils::isOnlyTextMode().setValue(false);
    EXPECT_EQ(bean.getWordsNumBySetting(), 5);
    SettingUtils::isOnlyTextMode().setValue(true);
    EXPECT_EQ(bean.getWordsNumBySetting(), 3);
}

TEST(StringUtilsTest, PhoneIsOneFollowedByTenAsciiDigits)
{
    const std::pair<const char16_t *, bool> cases[] = {
        {u"13812345678", true},   {u"23812345678", false},
        {u"1381234567", false},   {u"138123456789", false},
        {u"1381234567a", false},  {u"13812345678\n", false},
        {u"1381234567８", false}, {u"", false},
    };
    for (const auto &[text, expected] : cases)
        EXPECT_EQ(StringUtils::isPhone(QString::fromUtf16(text)), expected)
            << QString::fromUtf16(text).toStdString();
}

TEST(StringUtilsTest, BetweenWordNeedsAWesternEndAndAWesternStart)
{
    struct Case
    {
        const char16_t *before;
        const char16_t *after;
        bool expected;
    };
    const Case cases[] = {
        {u"word,", u"next", true}, {u"中", u"next", false}, {u"word", u"9", true},
        {u"7", u"x", true},        {u"end。", u"Go", true}, {u"word", u"，", false},
        {u"word", u"中", false},   {u"", u"next", false},   {u"word", u"", false},
        {u"a-", u"b", false},      {u"word！", u"X", true}, {u"a", u" b", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(
            StringUtils::isBetweenWord(QString::fromUtf16(c.before), QString::fromUtf16(c.after)),
            c.expected)
            << QString::fromUtf16(c.before).toStdString() << " | "
            << QString::fromUtf16(c.after).toStdString();
}

TEST(StringUtilsTest, CharacterClassesAndEmptiness)
{
    EXPECT_TRUE(StringUtils::isLetter(QStringLiteral("q")));
    EXPECT_FALSE(StringUtils::isLetter(QStringLiteral("ｑ")));
    EXPECT_TRUE(StringUtils::isDigit(QStringLiteral("7")));
    EXPECT_FALSE(StringUtils::isDigit(QStringLiteral("七")));
    EXPECT_TRUE(StringUtils::isSymbol(QStringLiteral("；")));
    EXPECT_TRUE(StringUtils::isSymbol(QStringLiteral("?")));
    EXPECT_FALSE(StringUtils::isSymbol(QStringLiteral("、")));
    EXPECT_FALSE(StringUtils::isSymbol(QStringLiteral(":")));

    EXPECT_TRUE(StringUtils::isEmpty(QString()));
    EXPECT_TRUE(StringUtils::isEmpty(QStringLiteral("")));
    EXPECT_FALSE(StringUtils::isEmpty(QStringLiteral(" ")));
    EXPECT_TRUE(StringUtils::isEmpty(std::optional<QString>()));
    EXPECT_TRUE(StringUtils::isEmpty(QVariant()));
    EXPECT_TRUE(StringUtils::isEmpty(QVariant::fromValue(nullptr)));
    EXPECT_TRUE(StringUtils::isEmpty(QVariant(QString())));
    EXPECT_FALSE(StringUtils::isEmpty(QVariant(0))) << "a value that is not a text is not empty";
    EXPECT_FALSE(StringUtils::isEmpty(QVariant(QStringList())));
    EXPECT_TRUE(StringUtils::isNotEmpty(QVariant(QStringLiteral("x"))));
    EXPECT_FALSE(StringUtils::isNotEmpty(QString()));
}

// A name drawn into a line (shelf, catalog, tabs, dialogs' titles) can never reorder the text
// around it: whatever directional characters it holds stay inside one isolated run.
TEST(StringUtilsTest, NamesThatCouldReorderALineAreIsolated)
{
    const QString fsi(QChar(0x2068));
    const QString pdi(QChar(0x2069));
    const QString rlo(QChar(0x202E));
    const QString rli(QChar(0x2067));
    const struct
    {
        const char *what;
        QString name;
        QString drawn;
    } cases[] = {
        {"a plain name stays as it is", QStringLiteral("第一章 风起 1"),
         QStringLiteral("第一章 风起 1")},
        {"the empty name", QString(), QString()},
        {"a right-to-left override", QStringLiteral("坏书") + rlo + QStringLiteral("abc"),
         fsi + QStringLiteral("坏书") + rlo + QStringLiteral("abc") + pdi},
        {"Hebrew letters", QStringLiteral("שלום"), fsi + QStringLiteral("שלום") + pdi},
        {"Arabic digits", QStringLiteral("卷٣"), fsi + QStringLiteral("卷٣") + pdi},
        {"an Adlam letter beyond the basic plane", QString::fromUcs4(U"书\U0001E900"),
         fsi + QString::fromUcs4(U"书\U0001E900") + pdi},
        {"a pop that would end the run early is left out",
         QStringLiteral("坏") + pdi + rlo + QStringLiteral("abc"),
         fsi + QStringLiteral("坏") + rlo + QStringLiteral("abc") + pdi},
        {"an isolate the name opens is closed before the run ends", rli + QStringLiteral("abc"),
         fsi + rli + QStringLiteral("abc") + pdi + pdi},
        {"an isolate the name closes itself is kept",
         rli + QStringLiteral("a") + pdi + QStringLiteral("b"),
         fsi + rli + QStringLiteral("a") + pdi + QStringLiteral("b") + pdi},
    };
    for (const auto &c : cases)
        EXPECT_EQ(StringUtils::isolated(c.name), c.drawn) << c.what;
}

// What the isolation is for, as Qt lays the line out: the text after a hostile name keeps its
// reading order, left to right, and stays right of the name; the raw name reverses it.
TEST(StringUtilsTest, TheTextAfterAnIsolatedNameReadsInOrder)
{
    const QString before = QStringLiteral("删除作品：《");
    const QString after = QStringLiteral("》 共3本 after");
    const QString rlo(QChar(0x202E));
    const QString pdi(QChar(0x2069));
    const QString names[] = {
        QStringLiteral("坏书") + rlo + QStringLiteral("abc"),
        QStringLiteral("שלום עולם"),
        QStringLiteral("坏") + pdi + rlo + QStringLiteral("abc"),
        QString(QChar(0x2067)) + QStringLiteral("abc"),
    };
    QFont font;
    font.setPixelSize(20);
    // The x of each character of after, left to right in reading order when the line is sound.
    const auto afterInOrder = [&](const QString &shownName) {
        QTextLayout layout(before + shownName + after, font);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(10000);
        layout.endLayout();
        const int start = int(before.size() + shownName.size());
        qreal nameRight = 0;
        for (int i = int(before.size()); i < start; ++i)
            nameRight = std::max({nameRight, line.cursorToX(i), line.cursorToX(i + 1)});
        qreal previous = nameRight;
        for (int i = start; i < start + int(after.size()); ++i) {
            const qreal x = line.cursorToX(i);
            if (x < previous)
                return false;
            previous = x;
        }
        return line.cursorToX(int(before.size())) >= line.cursorToX(0);
    };
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_TRUE(afterInOrder(StringUtils::isolated(name)));
    }
    // The fault the isolation mends.
    EXPECT_FALSE(afterInOrder(names[0]));
}
