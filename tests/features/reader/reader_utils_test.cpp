// The pagination with a measurer of fixed character widths (every code unit 10 wide, every line
// 20 high), so that where a page must end can be worked out by hand.
#include "features/reader/reader_text_measurer.h"
#include "features/reader/reader_utils.h"

#include <QRandomGenerator>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

class FixedMeasurer final : public ReaderTextMeasurer
{
public:
    explicit FixedMeasurer(qreal charWidth = 10, qreal line = 20)
        : m_charWidth(charWidth)
        , m_line(line)
    {}
    int paragraphLines(QStringView paragraph, qreal width, int stopAfter) override
    {
        ++calls;
        // At least one character on every line, as a text layout does.
        const qreal fit = m_charWidth > 0 ? std::floor(width / m_charWidth) : 1e9;
        const qint64 perLine = qMax<qint64>(1, qint64(qMin<qreal>(fit, 1e9)));
        const qint64 lines = qMax<qint64>(1, (paragraph.size() + perLine - 1) / perLine);
        return int(qMin<qint64>(lines, qint64(stopAfter) + 1));
    }
    qreal singleLineWidth(QStringView text) override { return text.size() * m_charWidth; }
    qreal lineHeight() const override { return m_line; }

    int calls = 0;

private:
    qreal m_charWidth;
    qreal m_line;
};

QString joined(const QStringList &pages)
{
    return pages.join(QString());
}

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

TEST(ReaderUtilsTest, PageAreaLeavesTheMarginsAndHalfALinesLeading)
{
    // 1050 x 720 at the default 17 and row spacing 18 (line height 18 / 25 + 1 = 1.72).
    const QSizeF area = ReaderUtils::pageArea(QSizeF(1050, 720), 0, 17, 1.72);
    EXPECT_DOUBLE_EQ(area.width(), 1010);
    EXPECT_DOUBLE_EQ(area.height(), 720 - 70 + 17 * 0.72 * 0.5);
    EXPECT_DOUBLE_EQ(ReaderUtils::pageArea(QSizeF(400, 800), 14, 20, 1).height(), 800 - 70 - 14);
}

TEST(ReaderUtilsTest, EstimateIsCharactersPerLineTimesLines)
{
    FixedMeasurer measurer; // probe: 21 characters 210 wide, 20 high
    // 105 / 10 x 100 / 20 = 52.5; 109 / 10 x 119 / 20 = 64.855.
    EXPECT_EQ(ReaderUtils::estimateCharsPerPage(QSizeF(105, 100), measurer), 52);
    EXPECT_EQ(ReaderUtils::estimateCharsPerPage(QSizeF(109, 119), measurer), 64);
}

TEST(ReaderUtilsTest, EstimateIsGuardedAgainstInfinityNegativeAndNaN)
{
    FixedMeasurer zeroWidth(0, 20);
    EXPECT_EQ(ReaderUtils::estimateCharsPerPage(QSizeF(100, 100), zeroWidth),
              ReaderUtils::kMaxEstimate);
    FixedMeasurer measurer;
    EXPECT_EQ(ReaderUtils::estimateCharsPerPage(QSizeF(100, -40), measurer), 0);
    EXPECT_EQ(ReaderUtils::estimateCharsPerPage(QSizeF(-100, 100), measurer), 0);
    // 0 / 0: no number at all.
    EXPECT_EQ(ReaderUtils::estimateCharsPerPage(QSizeF(0, 100), zeroWidth), 0);
    FixedMeasurer zeroLine(10, 0);
    EXPECT_EQ(ReaderUtils::estimateCharsPerPage(QSizeF(0, 0), zeroLine), 0);
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    EXPECT_EQ(ReaderUtils::estimateCharsPerPage(QSizeF(nan, 100), measurer), 0);
    // A cut with a guarded estimate still ends and keeps every character.
    const QString text = s("一二三四五六七八九十");
    EXPECT_EQ(joined(ReaderUtils::splitPageTexts(text, measurer, QSizeF(100, -40), 0)), text);
    EXPECT_EQ(joined(ReaderUtils::splitPageTexts(text, zeroWidth, QSizeF(100, 100), 0)), text);
}

struct CutCase
{
    const char *name;
    const char *text;
    qreal width;
    qreal height;
    qreal reserve;
    QStringList pages;
};

QStringList list(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *item : items)
        out.append(QString::fromUtf8(item));
    return out;
}

TEST(ReaderUtilsTest, CutsByTheTable)
{
    // Width 50 holds 5 characters a line, height 40 two lines (60 three).
    const CutCase cases[] = {
        {"empty text: one empty page", "", 50, 40, 0, list({""})},
        {"one character", "a", 50, 40, 0, list({"a"})},
        {"fits at once", "abcdefg", 50, 40, 0, list({"abcdefg"})},
        // Estimate 5 x 2 = 10: "abcdefghij" fits, then the rest.
        {"two full pages", "abcdefghijklmnopqrst", 50, 40, 0, list({"abcdefghij", "klmnopqrst"})},
        // 11 characters: the best end is 10, one short of the end, so "k" joins the page.
        {"one left over joins", "abcdefghijk", 50, 40, 0, list({"abcdefghijk"})},
        // The newline ending "abcde\n" is not measured: "abcde\nfghij" is two lines.
        // At 6 a line the estimate is 12: "abcde\nfghij\n" is measured as two lines.
        {"trailing newline measured without, kept", "abcde\nfghij\nklm", 60, 40, 0,
         list({"abcde\nfghij\n", "klm"})},
        {"blank lines take a line each", "ab\n\n\ncd", 50, 40, 0, list({"ab\n\n", "\ncd"})},
        // The first page gives 20 of its 60 to the title block.
        {"first page reserve", "abcdefghijklmnopqrstuvwxyz12", 50, 60, 20,
         list({"abcdefghij", "klmnopqrstuvwxy", "z12"})},
        // Not even one line fits the first page: one character, then full pages.
        {"reserve larger than the page", "abcdefghijkl", 50, 40, 50, list({"a", "bcdefghijkl"})},
        // A font too large for one line: steps 2.3 and 2.4 give "a", then "bc".
        {"font too large", "abc", 50, 10, 0, list({"a", "bc"})},
        {"font too large, longer", "abcde", 50, 10, 0, list({"a", "b", "c", "de"})},
        // 3 chars a line, one line a page: never more than the estimate of 3.
        {"estimate bounds the page", "abcdefghi", 30, 20, 0, list({"abc", "def", "ghi"})},
    };
    for (const CutCase &c : cases) {
        FixedMeasurer measurer;
        const QString text = QString::fromUtf8(c.text);
        const QStringList pages =
            ReaderUtils::splitPageTexts(text, measurer, QSizeF(c.width, c.height), c.reserve);
        EXPECT_EQ(pages, c.pages) << c.name;
        EXPECT_EQ(ReaderUtils::splitPageTextsLiteral(text, measurer, QSizeF(c.width, c.height),
                                                     c.reserve),
                  c.pages)
            << c.name << " (literal)";
    }
}

TEST(ReaderUtilsTest, NeverCutsASurrogatePair)
{
    FixedMeasurer measurer;
    // Every emoji is two code units: a page of 10 units would otherwise end inside one.
    const QString emoji = s("😀");
    QString text;
    for (int i = 0; i < 15; ++i)
        text += (i % 3 == 0 ? s("a") : QString()) + emoji;
    for (qreal width : {10.0, 30.0, 50.0, 70.0}) {
        for (qreal height : {10.0, 20.0, 40.0}) {
            const QStringList pages =
                ReaderUtils::splitPageTexts(text, measurer, QSizeF(width, height), 0);
            EXPECT_EQ(joined(pages), text);
            for (const QString &page : pages) {
                ASSERT_FALSE(page.isEmpty());
                EXPECT_FALSE(page.front().isLowSurrogate()) << width << "x" << height;
                EXPECT_FALSE(page.back().isHighSurrogate()) << width << "x" << height;
            }
        }
    }
    // One emoji left over joins the page before it, as one character would.
    EXPECT_EQ(ReaderUtils::splitPageTexts(s("abcdefghij😀"), measurer, QSizeF(50, 40), 0),
              list({"abcdefghij😀"}));
}

QString randomText(QRandomGenerator &random, int length)
{
    static const QStringList pieces = {s("一"), s("龍"), s("，"), s("。"),   s("a"), s("Z"),
                                       s("7"),  s(" "),  s("\n"), s("\n\n"), s("😀"), s("𠀀")};
    QString text;
    while (text.size() < length) {
        // Long paragraphs now and then.
        if (random.bounded(40) == 0)
            text += QString(random.bounded(200), QChar(0x6587));
        text += pieces[random.bounded(int(pieces.size()))];
    }
    return text;
}

TEST(ReaderUtilsTest, FastCutEqualsTheLiteralBisectionAndLosesNothing)
{
    QRandomGenerator random(2024);
    for (int round = 0; round < 300; ++round) {
        const QString text = randomText(random, random.bounded(1, 1500));
        const QSizeF size(random.bounded(5, 400), random.bounded(-20, 500));
        const qreal reserve = random.bounded(4) == 0 ? 0 : random.bounded(200);
        FixedMeasurer fast(random.bounded(2) ? 10 : 7.5, random.bounded(2) ? 20 : 13.3);
        FixedMeasurer literal = fast;
        const QStringList pages = ReaderUtils::splitPageTexts(text, fast, size, reserve);
        ASSERT_EQ(pages, ReaderUtils::splitPageTextsLiteral(text, literal, size, reserve))
            << "round " << round;
        ASSERT_EQ(joined(pages), text) << "round " << round;
        for (const QString &page : pages)
            ASSERT_FALSE(page.isEmpty()) << "round " << round;
        // The fast cut measures far less than one fresh layout per candidate.
        if (text.size() > 500 && pages.size() > 3) {
            EXPECT_LT(fast.calls, literal.calls) << "round " << round;
        }
    }
}

// A fixed-width measurer that can be copied onto the worker threads, as the real layout can, and
// whose line starts (a hint for guessing page ends) are right, a little off, or nonsense.
class ThreadedMeasurer final : public ReaderTextMeasurer
{
public:
    enum class Hint { Exact, Even, AllAtStart };
    ThreadedMeasurer(Hint hint, std::atomic<int> &clones)
        : m_hint(hint)
        , m_clones(clones)
    {}
    int paragraphLines(QStringView paragraph, qreal width, int stopAfter) override
    {
        return m_fixed.paragraphLines(paragraph, width, stopAfter);
    }
    int paragraphLineStarts(QStringView paragraph, qreal width, std::vector<int> &starts) override
    {
        if (m_hint == Hint::Even)
            return ReaderTextMeasurer::paragraphLineStarts(paragraph, width, starts);
        const int lines = paragraphLines(paragraph, width, std::numeric_limits<int>::max() - 1);
        for (int i = 0; i < lines; ++i)
            starts.push_back(m_hint == Hint::Exact ? i * int(width / 10) : 0);
        return lines;
    }
    qreal singleLineWidth(QStringView text) override { return m_fixed.singleLineWidth(text); }
    qreal lineHeight() const override { return m_fixed.lineHeight(); }
    std::unique_ptr<ReaderTextMeasurer> clone() const override
    {
        ++m_clones;
        return std::make_unique<ThreadedMeasurer>(m_hint, m_clones);
    }

private:
    FixedMeasurer m_fixed;
    Hint m_hint;
    std::atomic<int> &m_clones;
};

// Hundreds of paragraphs: a long text is cut on the worker threads from guessed page starts.
// However good or bad the guesses, the pages are the literal bisection's.
TEST(ReaderUtilsTest, ALongTextCutOnTheWorkerThreadsGivesTheLiteralPages)
{
    QRandomGenerator random(7);
    QString text;
    for (int paragraph = 0; paragraph < 600; ++paragraph) {
        const int length = random.bounded(4) == 0 ? random.bounded(3) : random.bounded(1, 300);
        for (int i = 0; i < length; ++i)
            text += random.bounded(50) == 0 ? s("😀") : QString(QChar(0x4E00 + random.bounded(99)));
        text += random.bounded(10) == 0 ? s("\n\n") : s("\n");
    }
    using Hint = ThreadedMeasurer::Hint;
    const struct
    {
        QSizeF size;
        qreal reserve;
    } sizes[] = {{{500, 400}, 85}, {{330, 130}, 0}, {{1010, 660}, 85}, {{55, 25}, 30}};
    for (const auto &[size, reserve] : sizes) {
        FixedMeasurer literal;
        const QStringList expected =
            ReaderUtils::splitPageTextsLiteral(text, literal, size, reserve);
        for (const Hint hint : {Hint::Exact, Hint::Even, Hint::AllAtStart}) {
            std::atomic<int> clones = 0;
            ThreadedMeasurer threaded(hint, clones);
            const QStringList pages = ReaderUtils::splitPageTexts(text, threaded, size, reserve);
            EXPECT_GT(clones.load(), 0) << "the long text was cut on this thread alone";
            EXPECT_EQ(pages, expected)
                << size.width() << "x" << size.height() << " hint " << int(hint);
        }
    }
}

TEST(ReaderUtilsTest, BeansNumberThePagesOfTheArticle)
{
    FixedMeasurer measurer;
    Book book;
    book.name = s("长夜");
    Article article;
    article.id = s("a1");
    article.text = s("abcdefghijklmnopqrstuvwxyz");
    const QList<ReaderPageBean> beans =
        ReaderUtils::splitReaderPageBeans(book, article, measurer, QSizeF(50, 40), 0);
    ASSERT_EQ(beans.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(beans[i].index, i);
        EXPECT_EQ(beans[i].total, 3);
        EXPECT_EQ(beans[i].bookName, s("长夜"));
        EXPECT_EQ(beans[i].article.id, s("a1"));
    }
    EXPECT_EQ(beans[2].text, s("uvwxyz"));
}

} // namespace
