#include "core/setting/paragraph_line.h"
#include "core/setting/setting_utils.h"
#include "features/editor/modules/paragraph_line/paragraph_line_dialog.h"
#include "features/editor/modules/row_line/qv_row_line_painter.h"
#include "features/editor/utils/editor_utils.h"
#include "tag_fixture.h"

#include <QImage>
#include <QPainter>
#include <unicode/uchar.h>

using namespace Qt::StringLiterals;

namespace {
const QString I2 = QStringLiteral("\u3000\u3000");

void setTidy(bool clear, const QString &indent, ParagraphLineType line)
{
    SettingUtils::isClearExtraSpace().setValue(clear);
    SettingUtils::paragraphIndent().setValue(indent);
    ParagraphLine::setting().setValue(line);
}

QString tidy(const QString &text)
{
    QString t = text;
    t.remove(u'\r');
    return TagLogic::handleBlankLine(TagLogic::handleParagraphIndent(TagLogic::clearExtraSpace(t)));
}
} // namespace

class TagComposeTest : public TagFixture
{
};

TEST_F(TagComposeTest, TidyingSteps)
{
    struct Case
    {
        const char *what;
        bool clear;
        QString indent;
        ParagraphLineType line;
        QString in;
        QString out;
    };
    const QList<Case> cases{
        {"defaults", true, u"two"_s, ParagraphLineType::one, u"  第一段 内容\n第二段"_s,
         I2 + u"第一段内容\n\n"_s + I2 + u"第二段"_s},
        {"latin words keep one space", true, u"not"_s, ParagraphLineType::not_, u"Hello   world"_s,
         u"Hello world"_s},
        {"space before a Chinese comma goes", true, u"not"_s, ParagraphLineType::not_,
         u"你好 ，世界"_s, u"你好，世界"_s},
        {"after a sentence mark", true, u"not"_s, ParagraphLineType::not_, u"end. Next"_s,
         u"end. Next"_s},
        {"blank lines", true, u"two"_s, ParagraphLineType::one, u"\n\n甲\n\n\n乙\n\n"_s,
         I2 + u"甲\n\n"_s + I2 + u"乙"_s},
        {"carriage returns", true, u"two"_s, ParagraphLineType::one, u"甲\r\n乙"_s,
         I2 + u"甲\n\n"_s + I2 + u"乙"_s},
        {"only carriage returns", false, u"not"_s, ParagraphLineType::not_, u" 甲  乙\r\n\n"_s,
         u" 甲  乙\n\n"_s},
        {"not keeps indents", true, u"not"_s, ParagraphLineType::not_,
         u"\u3000\u3000甲 乙\n丙  丁"_s, u"\u3000\u3000甲乙\n丙丁"_s},
        {"oneAndIndent", true, u"two"_s, ParagraphLineType::oneAndIndent, u"甲\n乙"_s,
         I2 + u"甲\n\u3000\u3000\n"_s + I2 + u"乙"_s},
        {"zero and zero", true, u"zero"_s, ParagraphLineType::zero, u"  甲\n\n  乙  "_s,
         u"甲\n乙"_s},
        {"odd whitespace", true, u"two"_s, ParagraphLineType::zero, u"\uFEFF甲\u00A0\u2003乙"_s,
         I2 + u"甲乙"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setTidy(c.clear, c.indent, c.line);
        EXPECT_EQ(tidy(c.in), c.out);
    }
}

// Whitespace is Unicode White_Space plus U+FEFF, as ICU classifies it.
TEST_F(TagComposeTest, WhitespaceMatchesIcu)
{
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const bool icu = u_hasBinaryProperty(UChar32(c), UCHAR_WHITE_SPACE) || c == 0xFEFF;
        ASSERT_EQ(TagLogic::isWhitespace(QChar(char16_t(c))), icu) << std::hex << unsigned(c);
    }
}

// Tidying is one change and one undo step; the toast shows also when nothing changed.
TEST_F(TagComposeTest, SmartComposeIsOneUndoableChange)
{
    setTidy(true, u"two"_s, ParagraphLineType::one);
    const Article article = addArticle(QStringLiteral("题"), QStringLiteral("甲 乙\n丙"));
    TagLogic logic(article);
    showFields(logic);
    logic.smartCompose();
    EXPECT_EQ(toast(), QStringLiteral("智能排版完成"));
    const QString tidied = I2 + QStringLiteral("甲乙\n\n") + I2 + QStringLiteral("丙");
    EXPECT_EQ(logic.textController()->text(), tidied);
    flush();
    EXPECT_EQ(stored(article.id).text, tidied);
    logic.smartCompose();
    EXPECT_EQ(toast(), QStringLiteral("智能排版完成"));
    logic.undo();
    EXPECT_EQ(logic.textController()->text(), QStringLiteral("甲 乙\n丙"));
    EXPECT_FALSE(logic.undoUtils().canUndo());
    flush();
    EXPECT_EQ(stored(article.id).text, QStringLiteral("甲 乙\n丙"));
}

TEST_F(TagComposeTest, ParagraphLineTipAndSheetFollowTheSetting)
{
    EXPECT_EQ(
        ParagraphLineDialog::paragraphLineTip(),
        QStringLiteral(
            "适用于“智能排版”和“回车换行”场景。\n【无空行】段落间无空行\n【空一行】段落间空一行"
            "\n【空一行（含缩进）】段落间空一行且空行拥有缩进，可解决粘贴至LOFTER等个别平台后丢失空"
            "行的问题。"
            "\n【不处理空行】不对空行做任何处理"));
    openWindow([] { return new QWidget; });
    ParagraphLine::setting().setValue(ParagraphLineType::one);
    ParagraphLineDialog::showSelectDialog();
    settle();
    EXPECT_EQ(window->navigator()->depth(), 2);
}

// The input rules, as the fields' formatter applies them.
TEST_F(TagComposeTest, InputRules)
{
    struct Case
    {
        const char *what;
        bool isTitle;
        bool twin;
        QString indent;
        ParagraphLineType line;
        QvTextEditingValue old;
        QString input; // typed over the old selection
        QString text;
        int caret;
    };
    auto v = [](const QString &t, int s, int e = -1) {
        return QvTextEditingValue{t, {s, e < 0 ? s : e}, false};
    };
    const QList<Case> cases{
        {"enter defaults", false, false, u"two"_s, ParagraphLineType::one, v(u"ab"_s, 2), u"\n"_s,
         u"ab\n\n"_s + I2, 6},
        {"enter zero two", false, false, u"two"_s, ParagraphLineType::zero, v(u"ab"_s, 2), u"\n"_s,
         u"ab\n"_s + I2, 5},
        {"enter oneAndIndent", false, false, u"two"_s, ParagraphLineType::oneAndIndent,
         v(u"ab"_s, 2), u"\n"_s, u"ab\n"_s + I2 + u"\n"_s + I2, 8},
        {"enter not not", false, false, u"not"_s, ParagraphLineType::not_, v(u"ab"_s, 2), u"\n"_s,
         u"ab\n"_s, 3},
        {"enter in title", true, false, u"two"_s, ParagraphLineType::one, v(u"ab"_s, 2), u"\n"_s,
         u"ab\n"_s, 3},
        {"space at start", false, false, u"two"_s, ParagraphLineType::one, v(QString(), 0), u" "_s,
         u"\u3000"_s, 1},
        {"second space", false, false, u"two"_s, ParagraphLineType::one, v(u"\u3000"_s, 1), u" "_s,
         I2, 2},
        {"third space", false, false, u"two"_s, ParagraphLineType::one, v(I2, 2), u" "_s,
         I2 + u" "_s, 3},
        {"after a line", false, false, u"two"_s, ParagraphLineType::one, v(u"a\n"_s, 2), u" "_s,
         u"a\n\u3000"_s, 3},
        {"space after a", false, false, u"two"_s, ParagraphLineType::one, v(u"a"_s, 1), u" "_s,
         u"a "_s, 2},
        {"space in title", true, false, u"two"_s, ParagraphLineType::one, v(QString(), 0), u" "_s,
         u" "_s, 1},
        {"twin over selection", false, true, u"two"_s, ParagraphLineType::one, v(u"ab"_s, 1, 2),
         u"("_s, u"a()"_s, 2},
        {"typed closing curly", false, true, u"two"_s, ParagraphLineType::one, v(QString(), 0),
         u"\u201D"_s, u"\u201C\u201D"_s, 1},
        {"closing paren", false, true, u"two"_s, ParagraphLineType::one, v(QString(), 0), u")"_s,
         u")"_s, 1},
        {"pasted pair", false, true, u"two"_s, ParagraphLineType::one, v(QString(), 0), u"()"_s,
         u"()"_s, 2},
        {"twin off", false, false, u"two"_s, ParagraphLineType::one, v(QString(), 0), u"("_s,
         u"("_s, 1},
        {"twin in title", true, true, u"two"_s, ParagraphLineType::one, v(QString(), 0),
         u"\u300A"_s, u"\u300A\u300B"_s, 1},
        {"carriage returns", false, false, u"two"_s, ParagraphLineType::one, v(QString(), 0),
         u"a\r\nb\rc"_s, u"a\nb\nc"_s, 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SettingUtils::isTwinSymbol().setValue(c.twin);
        SettingUtils::paragraphIndent().setValue(c.indent);
        ParagraphLine::setting().setValue(c.line);
        QvTextEditingValue proposed = c.old;
        proposed.text.replace(c.old.selection.start(),
                              c.old.selection.end() - c.old.selection.start(), c.input);
        proposed.selection =
            QvTextSelection::collapsed(c.old.selection.start() + int(c.input.size()));
        const QvTextEditingValue out = EditorUtils::formatInput(c.isTitle, c.old, proposed);
        EXPECT_EQ(out.text, c.text);
        EXPECT_EQ(out.selection, QvTextSelection::collapsed(c.caret));
    }
    // Composing states and deletions pass unchanged.
    const QvTextEditingValue composing{QStringLiteral("ab"), {2, 2}, true};
    EXPECT_EQ(EditorUtils::formatInput(false, v(u"ab"_s, 2), composing), composing);
    const QvTextEditingValue deleted = v(u"a"_s, 1);
    EXPECT_EQ(EditorUtils::formatInput(false, v(u"ab"_s, 2), deleted), deleted);
    SettingUtils::isTwinSymbol().setValue(true);
    EXPECT_EQ(EditorUtils::twinPairOf(QStringLiteral("\u201D"), false), std::nullopt);
    EXPECT_EQ(EditorUtils::twinPairOf(QStringLiteral("\u300A"), false),
              QStringLiteral("\u300A\u300B"));
}

// The ruled lines' arithmetic, with the figures of the default font size and line spacing.
TEST_F(TagComposeTest, RuledLineArithmetic)
{
    EXPECT_EQ(QvRowLinePainter::pitch(16, 18), 25);
    EXPECT_NEAR(QvRowLinePainter::offset(16, 18, true), 2.07936 - 6.25, 1e-4);
    EXPECT_EQ(QvRowLinePainter::offset(16, 18, false), -6.25);
    const QList<qreal> centred =
        QvRowLinePainter::lineHeights(0, 0, 80, 25, QvRowLinePainter::offset(16, 18, true));
    ASSERT_EQ(centred.size(), 3);
    EXPECT_NEAR(centred[0], 20.83, 0.01);
    EXPECT_NEAR(centred[1], 45.83, 0.01);
    EXPECT_NEAR(centred[2], 70.83, 0.01);
    const QList<qreal> plain = QvRowLinePainter::lineHeights(0, 0, 50, 25, -6.25);
    EXPECT_EQ(plain, (QList<qreal>{18.75, 43.75}));
    // Only the exposed band is painted, and a surface lower than the first line has none.
    EXPECT_EQ(QvRowLinePainter::lineHeights(0, 1000, 1030, 25, -6.25), (QList<qreal>{1018.75}));
    EXPECT_TRUE(QvRowLinePainter::lineHeights(0, 0, 15, 25, -6.25).isEmpty());
    const QvRowLinePainter painter(2 / 4.0, QColor(0x1A, 0x1A, 0x1C), false, 0.3, true);
    EXPECT_EQ(painter.strokeWidth(), 0.5);
    EXPECT_EQ(painter.paintColor().alpha(), 77);
}

// The lines are painted on whole pixel rows, as heavy as the stroke they stand for, and only
// inside the side insets; a dashed line leaves its gaps empty.
TEST_F(TagComposeTest, RuledLinesLandOnWholePixelRows)
{
    auto paint = [](qreal stroke, bool dashed) {
        QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        QvRowLinePainter(stroke, QColor(Qt::black), dashed, 0.3, false)
            .paint(p, 100, 0, QRectF(0, 0, 100, 60), 16, 18);
        return image;
    };
    const QImage thin = paint(2 / 4.0, false);      // lines at 18.75 and 43.75
    EXPECT_NEAR(qAlpha(thin.pixel(50, 18)), 38, 2); // 0.3 of a half-pixel stroke
    EXPECT_NEAR(qAlpha(thin.pixel(50, 43)), 38, 2);
    for (const int y : {17, 19, 42, 44})
        EXPECT_EQ(qAlpha(thin.pixel(50, y)), 0) << y;
    EXPECT_EQ(qAlpha(thin.pixel(15, 18)), 0);
    EXPECT_EQ(qAlpha(thin.pixel(84, 18)), 0);
    EXPECT_GT(qAlpha(thin.pixel(16, 18)), 0);
    EXPECT_GT(qAlpha(thin.pixel(83, 18)), 0);

    const QImage thick = paint(10 / 4.0, false); // three rows, 17 to 19
    for (const int y : {17, 18, 19})
        EXPECT_NEAR(qAlpha(thick.pixel(50, y)), 64, 2) << y;
    EXPECT_EQ(qAlpha(thick.pixel(50, 16)), 0);
    EXPECT_EQ(qAlpha(thick.pixel(50, 20)), 0);

    const QImage dashed = paint(2 / 4.0, true); // 5 on, 3 off from x = 16
    for (const int x : {16, 20, 24, 28})
        EXPECT_GT(qAlpha(dashed.pixel(x, 18)), 0) << x;
    for (const int x : {21, 23, 29})
        EXPECT_EQ(qAlpha(dashed.pixel(x, 18)), 0) << x;
}
