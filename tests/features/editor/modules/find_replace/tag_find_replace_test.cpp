#include "features/editor/modules/find_replace/tag_find_replace.h"
#include "features/editor/tag_fixture.h"

class TagFindReplaceTest : public TagFixture
{
};

// "替换" replaces the current match alone: its field's text from start to end becomes the
// replacement, which is then selected; one save and one undo step. The match that takes the
// replaced one's place becomes current, and after the last match the first.
TEST_F(TagFindReplaceTest, ReplacingOneMatchSelectsTheReplacementAndMovesTheIndex)
{
    // Title "天天好", body "天空天晴", find "天": matches 0 and 1 in the title, 2 and 3 in the
    // body.
    struct Case
    {
        const char *what;
        int index;
        const char *replacement;
        const char *title; // afterwards
        const char *body;
        bool inTitle; // the field the selection is in
        QvTextSelection selection;
        int indexAfter;
        int countAfter;
    };
    const Case cases[] = {
        {"a body match", 2, "云", "天天好", "云空天晴", false, {0, 1}, 2, 3},
        {"a title match", 1, "白云", "天白云好", "天空天晴", true, {1, 3}, 1, 3},
        {"the last match", 3, "云", "天天好", "天空云晴", false, {2, 3}, 0, 3},
    };
    for (const Case &c : cases) {
        const Article article = addArticle(QStringLiteral("天天好"), QStringLiteral("天空天晴"));
        TagLogic logic(article);
        logic.find(QStringLiteral("天"));
        ASSERT_EQ(logic.findCount(), 4) << c.what;
        logic.setFindIndex(c.index);

        await(TagFindReplace::replaceSingle(&logic, QStringLiteral("天"),
                                            QString::fromUtf8(c.replacement)));
        EXPECT_EQ(logic.titleController()->text(), QString::fromUtf8(c.title)) << c.what;
        EXPECT_EQ(logic.textController()->text(), QString::fromUtf8(c.body)) << c.what;
        QvTextEditingController *field =
            c.inTitle ? logic.titleController() : logic.textController();
        EXPECT_EQ(field->selection(), c.selection) << c.what;
        EXPECT_EQ(logic.findCount(), c.countAfter) << c.what;
        EXPECT_EQ(logic.findIndex(), c.indexAfter) << c.what;

        flush();
        EXPECT_EQ(stored(article.id).name, QString::fromUtf8(c.title)) << c.what;
        EXPECT_EQ(stored(article.id).text, QString::fromUtf8(c.body)) << c.what;
        logic.undo();
        EXPECT_EQ(logic.titleController()->text(), QStringLiteral("天天好")) << c.what;
        EXPECT_EQ(logic.textController()->text(), QStringLiteral("天空天晴")) << c.what;
        EXPECT_FALSE(logic.undoUtils().canUndo()) << c.what << ": one undo step";
    }
}
