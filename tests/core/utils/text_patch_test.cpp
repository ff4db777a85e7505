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
        text += indent + QStringLiteral("第") + QString::number(i) + QStringLiteral("段，夜色渐深，山间的雾气慢慢漫上石阶。");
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
