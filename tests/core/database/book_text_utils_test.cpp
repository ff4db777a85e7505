#include "core/database/book_text_utils.h"

#include <gtest/gtest.h>

namespace {

Article article(const char *name, const char *text)
{
    Article a;
    a.name = QString::fromUtf8(name);
    a.text = QString::fromUtf8(text);
    return a;
}

BookTextUtils::Parts exampleBook()
{
    Volume v;
    v.name = QStringLiteral("V");
    Volume empty;
    empty.name = QStringLiteral("空卷");
    BookTextUtils::Parts parts;
    parts.volumes = {{v, {article("C1", "T1"), article("C2", "T2")}}, {empty, {}}};
    parts.looseChapters = {article("C3", "T3")};
    parts.notes = {article("N", "T4")};
    return parts;
}

TEST(BookTextUtilsTest, TheTextFollowsReadingOrderWithBlankLinesOnly)
{
    struct Case
    {
        bool chapters;
        bool notes;
        const char *expected;
    };
    const Case cases[] = {
        {true, true, "V C1\n\nT1\n\nV C2\n\nT2\n\nC3\n\nT3\n\nN\n\nT4\n\n"},
        {true, false, "V C1\n\nT1\n\nV C2\n\nT2\n\nC3\n\nT3\n\n"},
        {false, true, "N\n\nT4\n\n"},
        {false, false, ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(BookTextUtils::build(exampleBook(), c.chapters, c.notes),
                  QString::fromUtf8(c.expected))
            << c.chapters << c.notes;
    }
}

TEST(BookTextUtilsTest, TextsAreWrittenAsStored)
{
    BookTextUtils::Parts parts;
    parts.looseChapters = {article(" 空 ", ""), article("多行", "  a\r\nb\n\n")};
    EXPECT_EQ(BookTextUtils::build(parts, true, true),
              QString::fromUtf8(" 空 \n\n\n\n多行\n\n  a\r\nb\n\n\n\n"));
    EXPECT_EQ(BookTextUtils::build({}, true, true), QString());
}

} // namespace
