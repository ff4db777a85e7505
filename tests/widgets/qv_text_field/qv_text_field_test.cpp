#include "widgets/qv_text_field/text_field_fixture.h"

#include "widgets/qv_text_field/qv_focus_node.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {
const QString mixed = QStringLiteral("第一章\u00A0开端\r\n他说：\u201C走吧。\u201D\u2028😀👍🏽\r\n\r\n末行\u00A0");
} // namespace

TEST(QvTextField, UneditedTextRoundTripsByteForByte)
{
    TextFieldFixture f(mixed, 0);
    EXPECT_EQ(f.controller.text(), mixed);
    // The document shows "\r\n" as one line break: 4 blocks, and the same offsets.
    EXPECT_EQ(f.field->document()->blockCount(), 4);
    EXPECT_EQ(f.field->document()->characterCount() - 1, mixed.size());
    // Copying everything gives the same text again.
    f.field->selectAll();
    f.field->copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), mixed);
}

TEST(QvTextField, OneTypedCharacterChangesExactlyOneCharacter)
{
    TextFieldFixture f(mixed, 0);
    QSignalSpy changed(f.field, &QvTextField::changed);
    QSignalSpy replaced(&f.controller, &QvTextEditingController::textReplaced);
    const int at = 5; // after the no-break space
    f.controller.setSelection(QvTextSelection::collapsed(at));
    f.type(QStringLiteral("字"));
    QString expected = mixed;
    expected.insert(at, QStringLiteral("字"));
    EXPECT_EQ(f.controller.text(), expected);
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), expected);
    EXPECT_EQ(f.controller.selection(), QvTextSelection::collapsed(at + 1));
    EXPECT_TRUE(replaced.isEmpty()); // the document was never reloaded

    // Typing at the end of a "\r\n" line lands before the "\r", never between "\r" and "\n".
    const int lineEnd = int(expected.indexOf(u'\r')) + 1;
    f.controller.setSelection(QvTextSelection::collapsed(lineEnd));
    f.type(QStringLiteral("x"));
    EXPECT_EQ(f.controller.text().mid(lineEnd - 1, 3), QStringLiteral("x\r\n"));
    // Backspace at the start of the next line removes the whole "\r\n".
    f.controller.setSelection(QvTextSelection::collapsed(lineEnd + 2));
    const int before = int(f.controller.text().size());
    f.key(Qt::Key_Backspace);
    EXPECT_EQ(f.controller.text().size(), before - 2);
    EXPECT_EQ(f.controller.text().mid(lineEnd - 1, 2), QStringLiteral("x他"));
}

TEST(QvTextField, OutsideReplacementChangesOnlyTheDifferingMiddle)
{
    TextFieldFixture f(QStringLiteral("abcdef"), 0);
    QSignalSpy replaced(&f.controller, &QvTextEditingController::textReplaced);
    QSignalSpy changed(f.field, &QvTextField::changed);
    f.controller.setText(QStringLiteral("abXYef"));
    ASSERT_EQ(replaced.size(), 1);
    EXPECT_EQ(replaced.at(0), (QList<QVariant>{2, 2, 2}));
    EXPECT_EQ(f.field->document()->toRawText(), QStringLiteral("abXYef"));
    EXPECT_EQ(changed.size(), 1);
    EXPECT_FALSE(f.controller.selection().isValid());
}

TEST(QvTextField, CompositionIsOneChangeAndOneUndoStep)
{
    TextFieldFixture f(QStringLiteral("好"), 0);
    f.controller.setSelection(QvTextSelection::collapsed(0));
    QSignalSpy changed(f.field, &QvTextField::changed);
    QSignalSpy selection(f.field, &QvTextField::selectionUpdated);
    f.preedit(QStringLiteral("n"));
    EXPECT_TRUE(f.controller.isComposing());
    f.preedit(QStringLiteral("ni"));
    EXPECT_EQ(f.controller.composingText(), QStringLiteral("ni"));
    EXPECT_EQ(f.controller.text(), QStringLiteral("好")); // the preedit is not text
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_GE(selection.size(), 2);
    f.commit(QStringLiteral("你"));
    EXPECT_FALSE(f.controller.isComposing());
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("你好"));

    // The caret rectangle handed to the input method is the caret after the commit.
    const QRect im = f.field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QRectF caret = *f.field->caretRectAt(1);
    EXPECT_NEAR(im.left(), caret.left() + f.field->viewport()->x(), 1.0);
    EXPECT_NEAR(im.top(), caret.top() + f.field->viewport()->y(), 1.0);

    f.key(Qt::Key_Z, {}, Qt::ControlModifier);
    EXPECT_EQ(f.controller.text(), QStringLiteral("好"));
    EXPECT_EQ(changed.size(), 2);
    EXPECT_FALSE(f.controller.canUndo());
    f.key(Qt::Key_Z, {}, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.controller.text(), QStringLiteral("你好"));
}

TEST(QvTextField, ImeCursorRectangleFollowsScrolling)
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("第%1行\n").arg(i);
    TextFieldFixture f(text, 0, {300, 200});
    f.controller.setSelection(QvTextSelection::collapsed(0));
    const QRectF before = f.field->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    f.field->verticalScrollBar()->setValue(40);
    const QRectF after = f.field->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    EXPECT_NEAR(after.top(), before.top() - 40, 1.0);

    // What the platform input method holds (window coordinates) is current after scrolling
    // and after typing, without waiting for a repaint.
    QInputMethod *im = QGuiApplication::inputMethod();
    ASSERT_EQ(QGuiApplication::focusObject(), f.field);
    auto inWindow = [&] {
        return f.field->inputMethodQuery(Qt::ImCursorRectangle)
            .toRectF()
            .translated(f.field->mapTo(&f.window, QPoint()));
    };
    EXPECT_NEAR(im->cursorRectangle().top(), inWindow().top(), 1.0);
    f.type(QStringLiteral("字字字"));
    EXPECT_NEAR(im->cursorRectangle().left(), inWindow().left(), 1.0);
    EXPECT_NEAR(im->cursorRectangle().top(), inWindow().top(), 1.0);
}

TEST(QvTextField, SelectionMoveReportsSelectionButNoChange)
{
    TextFieldFixture f(QStringLiteral("abc"));
    QSignalSpy changed(f.field, &QvTextField::changed);
    QSignalSpy selection(f.field, &QvTextField::selectionUpdated);
    f.key(Qt::Key_Left);
    EXPECT_TRUE(changed.isEmpty());
    EXPECT_EQ(selection.size(), 1);
    EXPECT_EQ(f.controller.selection(), QvTextSelection::collapsed(2));
}

TEST(QvTextField, LengthLimitCountsGraphemesAndWaitsForTheCompositionToEnd)
{
    TextFieldFixture f(QStringLiteral("ab"));
    f.field->setMaxLength(4);
    const QString thumbs = QStringLiteral("👍🏽"); // four UTF-16 units, one character
    f.type(thumbs);
    EXPECT_EQ(f.controller.text(), QStringLiteral("ab") + thumbs);
    f.type(QStringLiteral("😀"));
    EXPECT_EQ(f.controller.text(), QStringLiteral("ab") + thumbs + QStringLiteral("😀"));
    // Full: one more key is refused whole, never half an emoji.
    f.type(QStringLiteral("😀"));
    EXPECT_EQ(QvTextField::graphemeCount(f.controller.text()), 4);

    TextFieldFixture g(QStringLiteral("名字"));
    g.field->setMaxLength(3);
    QSignalSpy changed(g.field, &QvTextField::changed);
    g.preedit(QStringLiteral("zhangsan"));
    EXPECT_EQ(g.controller.composingText(), QStringLiteral("zhangsan")); // not cut while composing
    g.commit(QStringLiteral("张三"));
    EXPECT_EQ(g.controller.text(), QStringLiteral("名字张"));
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toString(), QStringLiteral("名字张"));
}

TEST(QvTextField, InputRulesWhereTextEnters)
{
    struct Case
    {
        int maxLines;
        QString pasted;
        QString expected;
    };
    const QList<Case> cases{
        {1, QStringLiteral("a\r\nb\nc"), QStringLiteral("abc")},
        {0, QStringLiteral("a\r\nb\rc\u2029d"), QStringLiteral("a\nb\nc\nd")},
        {0, QStringLiteral("x\u00A0y\u2028z"), QStringLiteral("x\u00A0y\nz")},
    };
    for (const Case &c : cases) {
        TextFieldFixture f({}, c.maxLines);
        QGuiApplication::clipboard()->setText(c.pasted);
        f.key(Qt::Key_V, {}, Qt::ControlModifier);
        EXPECT_EQ(f.controller.text(), c.expected) << c.pasted.toStdString();
    }

    TextFieldFixture single(QStringLiteral("name"));
    QSignalSpy submitted(single.field, &QvTextField::submitted);
    single.key(Qt::Key_Return);
    EXPECT_EQ(single.controller.text(), QStringLiteral("name"));
    ASSERT_EQ(submitted.size(), 1);

    TextFieldFixture multi(QStringLiteral("ab"), 0);
    multi.controller.setSelection(QvTextSelection::collapsed(1));
    multi.key(Qt::Key_Return, QStringLiteral("\r"), Qt::ShiftModifier);
    EXPECT_EQ(multi.controller.text(), QStringLiteral("a\nb"));

    TextFieldFixture digits;
    digits.field->setInputFormatters({QvInputFormatters::digitsOnly()});
    digits.type(QStringLiteral("1"));
    digits.type(QStringLiteral("x"));
    digits.type(QStringLiteral("2"));
    EXPECT_EQ(digits.controller.text(), QStringLiteral("12"));
}

TEST(QvTextField, FindHighlighting)
{
    struct Case
    {
        QString text;
        QString find;
        QList<FindBean> matches;
    };
    const QList<Case> cases{
        {QStringLiteral("banana"), QStringLiteral("a"), {{1, 2}, {3, 4}, {5, 6}}},
        {QStringLiteral("aaa"), QStringLiteral("aa"), {{0, 2}}},
        {QStringLiteral("banana"), QString(), {}},
        {QStringLiteral("Aa"), QStringLiteral("a"), {{1, 2}}},
    };
    for (const Case &c : cases) {
        QvTextEditingController controller(c.text);
        controller.find(c.find);
        EXPECT_EQ(controller.matches(), c.matches) << c.text.toStdString();
    }

    TextFieldFixture f(QStringLiteral("banana"), 0);
    f.controller.find(QStringLiteral("a"));
    f.controller.setFindIndex(1);
    const QList<QTextEdit::ExtraSelection> painted = f.field->extraSelections();
    ASSERT_EQ(painted.size(), 3);
    EXPECT_EQ(painted[0].format.background().color().rgba(), 0x99FFFF02u);
    EXPECT_EQ(painted[1].format.background().color().rgba(), 0x99FF9633u);
    EXPECT_EQ(painted[1].cursor.selectionStart(), 3);
    EXPECT_EQ(painted[2].format.background().color().rgba(), 0x99FFFF02u);
    EXPECT_EQ(painted[0].format.foreground().color(), QColor(Qt::black));

    // Nothing is found across an open composition.
    TextFieldFixture g(QStringLiteral("ab"), 0);
    g.controller.find(QStringLiteral("ab"));
    EXPECT_EQ(g.controller.matches().size(), 1);
    g.controller.setSelection(QvTextSelection::collapsed(1));
    g.preedit(QStringLiteral("x"));
    EXPECT_TRUE(g.controller.matches().isEmpty());
    f.controller.find({});
    EXPECT_TRUE(f.field->extraSelections().isEmpty());

    // Only the matches in view are painted; the list still holds every one.
    TextFieldFixture many(QStringLiteral("找\n").repeated(3000), 0, {300, 200});
    many.controller.find(QStringLiteral("找"));
    EXPECT_EQ(many.controller.matches().size(), 3000);
    const qsizetype shown = many.field->extraSelections().size();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 100);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(); // Qt finishes laying out long documents in steps
    many.field->verticalScrollBar()->setValue(many.field->verticalScrollBar()->maximum());
    ASSERT_FALSE(many.field->extraSelections().isEmpty());
    EXPECT_EQ(many.field->extraSelections().last().cursor.selectionEnd(), 3000 * 2 - 1);
}

TEST(QvTextField, DesktopContextMenu)
{
    TextFieldFixture empty;
    QGuiApplication::clipboard()->setText(QStringLiteral("剪贴板"));
    QList<QvPopupItem> items = empty.field->contextMenuItems();
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(items[0].title, QStringLiteral("全选  A"));
    EXPECT_FALSE(items[0].enabled);
    EXPECT_FALSE(items[1].enabled);
    EXPECT_FALSE(items[2].enabled);
    EXPECT_TRUE(items[3].enabled);

    TextFieldFixture f(QStringLiteral("一二三"));
    f.controller.setSelection({0, 2});
    items = f.field->contextMenuItems();
    EXPECT_EQ(items[1].title, QStringLiteral("剪切  X"));
    EXPECT_TRUE(items[0].enabled && items[1].enabled && items[2].enabled);
    // A right click inside the selection opens the menu in the window, and keeps the selection.
    f.mouse(QEvent::MouseButtonPress, f.charCenter(0), Qt::RightButton, Qt::RightButton);
    f.mouse(QEvent::MouseButtonRelease, f.charCenter(0), Qt::RightButton, Qt::NoButton);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, f.charCenter(0).toPoint(),
                           f.field->viewport()->mapToGlobal(f.charCenter(0).toPoint()));
    QApplication::sendEvent(f.field->viewport(), &menu);
    ASSERT_NE(f.field->contextMenu(), nullptr);
    EXPECT_EQ(f.field->contextMenu()->parentWidget(), &f.window);
    EXPECT_EQ(f.controller.selection(), (QvTextSelection{0, 2}));
    f.field->contextMenuItems()[1].onTap(); // cut
    EXPECT_EQ(f.controller.text(), QStringLiteral("三"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("一二"));
    EXPECT_EQ(f.field->contextMenu(), nullptr);
}

TEST(QvTextField, TabInBodyInsertsIdeographicSpacesElsewhereMovesFocus)
{
    QStringList inserted;
    QvFocusNode::setInsertSymbolHandler([&](const QString &text) { inserted << text; });

    TextFieldFixture body(QStringLiteral("正文"), 0);
    QvFocusNode bodyNode(true);
    body.field->setFocusNode(&bodyNode);
    auto *other = new QvTextField(new QvTextEditingController({}, &body.window), &body.window);
    other->show();
    body.field->setFocus();
    QApplication::processEvents();
    body.key(Qt::Key_Tab);
    EXPECT_EQ(inserted, QStringList{QStringLiteral("\u3000\u3000")});
    EXPECT_TRUE(body.field->hasFocus());

    TextFieldFixture title(QStringLiteral("标题"));
    QvFocusNode titleNode(false);
    title.field->setFocusNode(&titleNode);
    auto *next = new QvTextField(new QvTextEditingController({}, &title.window), &title.window);
    next->show();
    title.window.activateWindow();
    title.field->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(title.field->hasFocus());
    title.key(Qt::Key_Tab);
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_FALSE(title.field->hasFocus());
    QvFocusNode::setInsertSymbolHandler({});
}

TEST(QvTextField, UndoStepsAndRedo)
{
    TextFieldFixture f;
    f.type(QStringLiteral("a"));
    f.type(QStringLiteral("b"));
    f.key(Qt::Key_Z, {}, Qt::ControlModifier);
    EXPECT_EQ(f.controller.text(), QStringLiteral("a"));
    EXPECT_EQ(f.controller.selection(), QvTextSelection::collapsed(1));
    f.key(Qt::Key_Z, {}, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(f.controller.text(), QStringLiteral("ab"));
    f.key(Qt::Key_Z, {}, Qt::ControlModifier);
    f.key(Qt::Key_Z, {}, Qt::ControlModifier);
    EXPECT_EQ(f.controller.text(), QString());
    f.type(QStringLiteral("c"));
    EXPECT_FALSE(f.controller.canRedo()); // a new edit drops what could be redone
}

// When Qt reports a change whose lengths do not add up, the field reads the whole document
// again. That read keeps U+00A0 and U+2028 as they are (toPlainText would turn them into a
// space and a line break): only the real change reaches the controller.
TEST(QvTextField, FullResyncKeepsNoBreakSpacesAndLineSeparators)
{
    TextFieldFixture f(mixed, 0);
    QSignalSpy changed(f.field, &QvTextField::changed);
    QTextDocument *document = f.field->document();
    // A report that cannot be right: the field must fall back to reading everything.
    Q_EMIT document->contentsChange(0, 3, 1);
    EXPECT_EQ(f.controller.text(), mixed);
    EXPECT_TRUE(changed.isEmpty());

    // An edit Qt did not report precisely: one character at the start.
    document->blockSignals(true);
    QTextCursor(document).insertText(QStringLiteral("序"));
    document->blockSignals(false);
    Q_EMIT document->contentsChange(0, 7, 2);
    EXPECT_EQ(f.controller.text(), QStringLiteral("序") + mixed);
    EXPECT_TRUE(f.controller.text().contains(QChar(0x00A0)));
    EXPECT_TRUE(f.controller.text().contains(QChar(0x2028)));
    EXPECT_EQ(changed.size(), 1);
}

// A sync or a recovery replaces the text while the writer is composing: the new text stands
// as it came, the composition ends, and the committed word is inserted once, nothing lost.
TEST(QvTextField, OutsideReplacementDuringCompositionKeepsBothTexts)
{
    TextFieldFixture f(QStringLiteral("好的"), 0);
    f.controller.setSelection(QvTextSelection::collapsed(1));
    f.preedit(QStringLiteral("ni"));
    ASSERT_TRUE(f.controller.isComposing());
    f.controller.setText(QStringLiteral("坏的呀"));
    EXPECT_EQ(f.controller.text(), QStringLiteral("坏的呀"));
    EXPECT_EQ(f.field->document()->toRawText(), QStringLiteral("坏的呀"));
    EXPECT_FALSE(f.controller.isComposing());

    QSignalSpy changed(f.field, &QvTextField::changed);
    f.commit(QStringLiteral("你"));
    const QString text = f.controller.text();
    EXPECT_EQ(text.count(QStringLiteral("你")), 1);
    EXPECT_EQ(QString(text).remove(QStringLiteral("你")), QStringLiteral("坏的呀"));
    EXPECT_EQ(f.field->document()->toRawText(), text);
    EXPECT_FALSE(text.contains(QStringLiteral("ni")));
    EXPECT_EQ(changed.size(), 1);
}

// Paragraphs take the direction of the interface, whatever script they start with.
TEST(QvTextField, ParagraphsRunInTheInterfacesDirection)
{
    // A Hebrew start would make the first paragraph right to left if the layout guessed.
    TextFieldFixture f(QStringLiteral("\u05e9\u05dc\u05d5\u05dd 你好\n第二段"), 0);
    const auto directionOf = [&f](int block) {
        return f.field->document()->findBlockByNumber(block).layout()->textOption().textDirection();
    };
    EXPECT_EQ(directionOf(0), Qt::LeftToRight);
    EXPECT_EQ(directionOf(1), Qt::LeftToRight);
    f.field->setLayoutDirection(Qt::RightToLeft);
    QApplication::processEvents();
    EXPECT_EQ(directionOf(0), Qt::RightToLeft);
    EXPECT_EQ(directionOf(1), Qt::RightToLeft);
    EXPECT_EQ(f.controller.text(), QStringLiteral("\u05e9\u05dc\u05d5\u05dd 你好\n第二段"));
}
