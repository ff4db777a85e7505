#include "core/utils/text_patch.h"

#include <gtest/gtest.h>

namespace {
QString apply(const QString &text, const TextPatch::Range &range)
{
    QString out = text;
    out.replace(range.start, range.length, range.text);
    return out;
}

QString paragraphs(int count, const QString &indent, const QString &gap)
{
    QString text;
    for (int i = 0; i < count; ++i) {
        if (i)
            text += gap;
        text += indent + QStringLiteral("第") + QString::number(i) +
                QStringLiteral("段，夜色渐深，山间的雾气慢慢漫上石阶。");
    }
    return text;
}
} // namespace

// A patch turns the text before into the text after and back, and a change spread over a
// long text (re-indenting, new blank lines) holds only its small edits.
TEST(TextPatchTest, RoundTripsAndStaysSmall)
{
    struct Case
    {
        const char *what;
        QString before;
        QString after;
        bool small;
    };
    const QList<Case> cases{
        {"one typed character", QStringLiteral("abc"), QStringLiteral("abxc"), true},
        {"nothing", QStringLiteral("abc"), QStringLiteral("abc"), true},
        {"indent every paragraph", paragraphs(3000, {}, QStringLiteral("\n")),
         paragraphs(3000, QStringLiteral("\u3000\u3000"), QStringLiteral("\n\n")), true},
        {"remove blank lines", paragraphs(3000, QStringLiteral(" "), QStringLiteral("\n\n\n")),
         paragraphs(3000, QStringLiteral("\u3000\u3000"), QStringLiteral("\n")), true},
        {"words changed everywhere", paragraphs(2000, {}, QStringLiteral("\n")),
         paragraphs(2000, {}, QStringLiteral("\n")).replace(u'夜', u'昼'), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const TextPatch patch = TextPatch::diff(c.before, c.after);
        EXPECT_EQ(apply(c.before, patch.forward(c.before)), c.after);
        EXPECT_EQ(apply(c.after, patch.backward(c.after)), c.before);
        if (c.small) {
            EXPECT_LE(patch.heldSize(), qMax<qsizetype>(1, c.after.size() / 5));
        }
    }
}

// The common start and end of two texts, also where they differ at and around the edges of
// the blocks compared whole, and where the ends would overlap.
TEST(TextPatchCommonEnds, FindsTheSameEndsWhereverTheTextsDiffer)
{
    const QString base =
        QString(QStringLiteral("夜色渐深，山间的雾气慢慢漫上石阶。")).repeated(60); // 1020 units
    struct Case
    {
        int at;
        int removed;
        QString inserted;
    };
    const Case cases[] = {
        {0, 0, QStringLiteral("字")},
        {255, 0, QStringLiteral("字")},
        {256, 1, QStringLiteral("字")},
        {257, 3, {}},
        {511, 0, QStringLiteral("ab")},
        {512, 0, QStringLiteral("ab")},
        {1019, 1, {}},
        {1020, 0, QStringLiteral("尾")},
        {500, 0, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.at);
        QString changed = base;
        changed.replace(c.at, c.removed, c.inserted);
        const auto [prefix, suffix] = TextPatch::commonEnds(base, changed);
        if (c.removed == 0 && c.inserted.isEmpty()) {
            EXPECT_EQ(prefix, base.size());
            EXPECT_EQ(suffix, 0);
            continue;
        }
        // The replaced middle, put back, gives the other text; no end reaches past it.
        EXPECT_LE(prefix, c.at);
        EXPECT_LE(prefix + suffix, qMin(base.size(), changed.size()));
        QString rebuilt = base;
        rebuilt.replace(prefix, base.size() - prefix - suffix,
                        changed.mid(prefix, changed.size() - prefix - suffix));
        EXPECT_EQ(rebuilt, changed);
        // As long as the plain loop over characters finds them.
        qsizetype p = 0;
        while (p < qMin(base.size(), changed.size()) && base[p] == changed[p])
            ++p;
        EXPECT_EQ(prefix, p);
    }
}

TEST(TextPatchTest, AnEditCarriedIntoANewerTextKeepsEveryCharacterOfBoth)
{
    struct Case
    {
        const char *name;
        QString old, composed, stored, carried;
        int caret;
    };
    const Case cases[] = {
        {"the newer value grew after the edit", QStringLiteral("甲乙丙丁"),
         QStringLiteral("甲乙你丙丁"), QStringLiteral("甲乙丙丁戊"), QStringLiteral("甲乙你丙丁戊"),
         3},
        {"the newer value grew before the edit", QStringLiteral("甲乙丙丁"),
         QStringLiteral("甲乙你丙丁"), QStringLiteral("新甲乙丙丁"), QStringLiteral("新甲乙你丙丁"),
         4},
        {"the edit sat inside the newer change", QStringLiteral("甲乙丙丁"),
         QStringLiteral("甲乙你丙丁"), QStringLiteral("甲改丁"), QStringLiteral("甲改你丁"), 3},
        {"a commit over a selection", QStringLiteral("甲乙丙丁"), QStringLiteral("甲你丁"),
         QStringLiteral("甲乙丙丁戊"), QStringLiteral("甲你丁戊"), 2},
        {"a selection reaching into the newer change removes none of it",
         QStringLiteral("甲乙丙丁"), QStringLiteral("甲你"), QStringLiteral("甲乙丙改"),
         QStringLiteral("甲乙丙改你"), 5},
        {"a cancelled composition", QStringLiteral("一"), QStringLiteral("一"),
         QStringLiteral("新的正文"), QStringLiteral("新的正文"), 4},
        {"typing at the end of a replaced text", QStringLiteral("一"), QStringLiteral("一你"),
         QStringLiteral("新的正文"), QStringLiteral("新的正文你"), 5},
    };
    for (const Case &c : cases) {
        const TextPatch::Carried carried = TextPatch::carryEdit(c.old, c.composed, c.stored);
        EXPECT_EQ(carried.text, c.carried) << c.name;
        EXPECT_EQ(carried.caret, c.caret) << c.name;
    }
}
