#include "widgets/qv_text_field/qv_focus_node.h"
#include "widgets/qv_text_field/text_field_fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {
const QString mixed =
    QStringLiteral("第一章\u00A0开端\r\n他说：\u201C走吧。\u201D\u2028😀👍🏽\r\n"
                   "\r\n末行\u00A0");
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

TEST(QvTextField, InputRulesStartFromTheValueBeforeEachKeyOfATextSharedWithItsStoredRow)
{
    // The controller shares the stored text's buffer, as a chapter's document just opened does.
    const QString stored = QStringLiteral("第一段\n第二段");
    TextFieldFixture f(stored, 0);
    QStringList seen;
    // Rebuilds the value from the one before the key, as the editor's rules do: a stale value
    // before the key would drop what was typed before it.
    f.field->setInputFormatters(
        {[&seen](const QvTextEditingValue &old, const QvTextEditingValue &next) {
            seen.append(old.text);
            const int at = old.selection.start();
            QvTextEditingValue out = next;
            out.text = old.text;
            out.text.insert(at, next.text.mid(at, next.text.size() - old.text.size()).toUpper());
            return out;
        }});
    f.controller.setSelection(QvTextSelection::collapsed(3));
    for (const QString &letter : {u"a"_s, u"b"_s, u"c"_s})
        f.type(letter);
    EXPECT_EQ(f.controller.text(), u"第一段ABC\n第二段"_s);
    EXPECT_EQ(seen, (QStringList{stored, u"第一段A\n第二段"_s, u"第一段AB\n第二段"_s}));
    EXPECT_EQ(stored, u"第一段\n第二段"_s);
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
    const QRect all = f.field->viewport()->rect();
    const QList<QvTextField::FindBox> painted = f.field->findBoxes(all);
    ASSERT_EQ(painted.size(), 3);
    EXPECT_EQ(QVector<bool>({painted[0].current, painted[1].current, painted[2].current}),
              QVector<bool>({false, true, false}));
    EXPECT_EQ(QvTextField::findColor().rgba(), 0x99FFFF02u);
    EXPECT_EQ(QvTextField::currentFindColor().rgba(), 0x99FF9633u);
    // The current box covers the second "a": from the caret place before it to the one after.
    const std::optional<QRectF> before = f.field->caretRectAt(3);
    const std::optional<QRectF> after = f.field->caretRectAt(4);
    ASSERT_TRUE(before && after);
    EXPECT_NEAR(painted[1].rect.left(), before->left(), 1.0);
    EXPECT_NEAR(painted[1].rect.right() + 1, after->left(), 1.0);
    EXPECT_LT(painted[0].rect.right(), painted[1].rect.left());
    // On screen: the current box is orange under the text, and the text inside a box is black
    // even where the field's text is white.
    QvTextStyle white;
    white.color = QColor(Qt::white);
    f.field->setTextStyle(white);
    const QImage shot = f.field->viewport()->grab().toImage();
    const QRect box = painted[1].rect;
    const QColor corner = shot.pixelColor(box.left() + 1, box.top() + 1);
    EXPECT_GT(corner.red(), 200);
    EXPECT_LT(corner.blue(), 150);
    int darkest = 255;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            darkest = qMin(darkest, qGray(shot.pixel(x, y)));
    EXPECT_LT(darkest, 40);
    // Only the boxes inside the asked area come back.
    EXPECT_EQ(f.field->findBoxes(painted[2].rect).size(), 1);

    // Nothing is found across an open composition.
    TextFieldFixture g(QStringLiteral("ab"), 0);
    g.controller.find(QStringLiteral("ab"));
    EXPECT_EQ(g.controller.matches().size(), 1);
    g.controller.setSelection(QvTextSelection::collapsed(1));
    g.preedit(QStringLiteral("x"));
    EXPECT_TRUE(g.controller.matches().isEmpty());
    f.controller.find({});
    EXPECT_TRUE(f.field->findBoxes(all).isEmpty());

    // Only the matches in view are measured; the list still holds every one.
    TextFieldFixture many(QStringLiteral("找\n").repeated(3000), 0, {300, 200});
    many.controller.find(QStringLiteral("找"));
    EXPECT_EQ(many.controller.matches().size(), 3000);
    const QRect view = many.field->viewport()->rect();
    const qsizetype shown = many.field->findBoxes(view).size();
    EXPECT_GT(shown, 0);
    EXPECT_LT(shown, 100);
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents(); // Qt finishes laying out long documents in steps
    many.field->verticalScrollBar()->setValue(many.field->verticalScrollBar()->maximum());
    const QList<QvTextField::FindBox> atEnd = many.field->findBoxes(view);
    ASSERT_FALSE(atEnd.isEmpty());
    const std::optional<QRectF> last = many.field->caretRectAt(3000 * 2 - 2);
    ASSERT_TRUE(last);
    EXPECT_NEAR(atEnd.last().rect.center().y(), last->center().y(), 3.0);
}

TEST(QvTextField, TextInsideFindBoxesIsDrawnAsTheWholeLineInBlackWouldBe)
{
    // The reference paints the way the boxes were first painted: the field without its text,
    // the boxes' colours, then every line drawn black under the boxes' clip. Inside the boxes
    // the field must give the same pixels.
    struct Case
    {
        const char *name;
        QString text;
        QString find;
        int maxLines;
        bool italic;
        bool underline;
        qreal spacing;
    };
    const QString prose =
        QStringLiteral("夜色渐深，山山相连，他提着灯笼一步一步往山上走。").repeated(6);
    const QList<Case> cases{
        {"wrapped Chinese, matches side by side", prose, QStringLiteral("山"), 0, false, false, 0},
        {"letter spacing", prose, QStringLiteral("灯笼"), 0, false, false, 2.5},
        {"italic Latin, overlapping reach", QStringLiteral("banana bandana fjord ").repeated(8),
         QStringLiteral("an"), 0, true, false, 0},
        {"underlined", prose, QStringLiteral("灯笼"), 0, false, true, 0},
        {"one line", QStringLiteral("山路山路 fjord 山"), QStringLiteral("山"), 1, true, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TextFieldFixture f(c.text, c.maxLines);
        // No caret: it blinks between the two pictures.
        f.field->clearFocus();
        QFont font = f.field->font();
        font.setItalic(c.italic);
        font.setUnderline(c.underline);
        font.setLetterSpacing(QFont::AbsoluteSpacing, c.spacing);
        f.field->setFont(font);
        QvTextStyle grey;
        grey.color = QColor(0x80, 0x80, 0x80);
        f.field->setTextStyle(grey);
        f.controller.find(c.find);
        f.controller.setFindIndex(1);
        QApplication::processEvents();
        QWidget *viewport = f.field->viewport();
        const QList<QvTextField::FindBox> boxes = f.field->findBoxes(viewport->rect());
        ASSERT_GT(boxes.size(), 2);
        const QImage shot = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);

        f.controller.find({});
        QvTextStyle hidden;
        hidden.color = QColor(Qt::transparent);
        f.field->setTextStyle(hidden);
        QApplication::processEvents();
        QImage reference = viewport->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QRegion boxRegion;
        {
            QPainter painter(&reference);
            for (const QvTextField::FindBox &box : boxes) {
                painter.fillRect(box.rect, box.current ? QvTextField::currentFindColor()
                                                       : QvTextField::findColor());
                boxRegion += box.rect;
            }
            painter.setClipRegion(boxRegion);
            const QPoint scroll(f.field->horizontalScrollBar()->value(),
                                f.field->verticalScrollBar()->value());
            painter.translate(-scroll);
            QAbstractTextDocumentLayout::PaintContext context;
            context.palette = f.field->palette();
            context.palette.setColor(QPalette::Text, Qt::black);
            context.cursorPosition = -1;
            context.clip = QRectF(viewport->rect().translated(scroll));
            f.field->document()->documentLayout()->draw(&painter, context);
        }
        int differing = 0;
        int dark = 0;
        for (const QRect &rect : boxRegion) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    differing += shot.pixel(x, y) != reference.pixel(x, y) ? 1 : 0;
                    dark += qGray(shot.pixel(x, y)) < 60 ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(differing, 0);
        EXPECT_GT(dark, 5 * boxes.size());
    }
}

TEST(QvTextField, FindMatchesFollowEditsAsAWholeRescanWould)
{
    struct Edit
    {
        const char *name;
        QString text;
        QString find;
        int start;
        int removed;
        QString inserted;
    };
    const QList<Edit> edits{
        {"typed between matches", u"山水山水山水"_s, u"山"_s, 3, 0, u"字"_s},
        {"typed inside a match", u"山水山水"_s, u"山水"_s, 1, 0, u"x"_s},
        {"a match made across the edit", u"ab ab a b"_s, u"ab"_s, 7, 1, QString()},
        {"a match made from the inserted text", u"xxxx"_s, u"ab"_s, 2, 0, u"ab"_s},
        {"a match removed", u"abab"_s, u"ab"_s, 1, 2, QString()},
        {"overlapping runs shift the pairing", u"aaaaa"_s, u"aa"_s, 0, 1, QString()},
        {"overlapping runs grow at the front", u"aaaab"_s, u"aa"_s, 0, 0, u"a"_s},
        {"a run grows in the middle", u"aaa b aaa"_s, u"aa"_s, 3, 3, QString()},
        {"at the very start", u"山水山"_s, u"山"_s, 0, 0, u"山"_s},
        {"at the very end", u"山水山"_s, u"山"_s, 3, 0, u"山"_s},
        {"everything replaced", u"山水山"_s, u"山"_s, 0, 3, u"水水"_s},
        {"into an empty text", QString(), u"ab"_s, 0, 0, u"abab"_s},
        {"a long find text across the edit", u"天地玄黄宇宙洪荒 天地玄黄"_s, u"玄黄宇宙"_s, 4, 2,
         u"宇宙"_s},
        {"a match before and after a line break", u"ab\nab\nab"_s, u"ab"_s, 3, 3, u"a"_s},
    };
    for (const Edit &e : edits) {
        QvTextEditingController controller(e.text);
        controller.find(e.find);
        (void)controller.matches(); // valid before the edit, so the edit updates them
        controller.replace(e.start, e.removed, e.inserted);
        QvTextEditingController rescan(controller.text());
        rescan.find(e.find);
        EXPECT_EQ(controller.matches(), rescan.matches()) << e.name;
    }

    // Typing through a field, one key after another, keeps the list exact too.
    TextFieldFixture f(u"夜色山间，山上有山。"_s.repeated(40), 0);
    f.controller.find(u"山"_s);
    const qsizetype before = f.controller.matches().size();
    f.controller.setSelection(QvTextSelection::collapsed(5));
    for (const QString &key : {u"山"_s, u"石"_s, u"山"_s})
        f.type(key);
    QvTextEditingController rescan(f.controller.text());
    rescan.find(u"山"_s);
    EXPECT_EQ(f.controller.matches(), rescan.matches());
    EXPECT_EQ(f.controller.matches().size(), before + 2);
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
