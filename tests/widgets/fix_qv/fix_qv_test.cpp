#include "fix_qv/fix_ime_position.h"
#include "fix_qv/fix_layout_metrics_for_text_field.h"
#include "fix_qv/fix_selected_empty_line_box.h"
#include "platform/native_channel.h"
#include "support/fake_clock.h"
#include "widgets/qv_container.h"
#include "widgets/qv_popup/qv_list_popup.h"
#include "widgets/qv_popup/qv_popup_view.h"
#include "widgets/qv_text_field/fix_drag_text_for_text_field.h"
#include "widgets/qv_text_field/text_field_fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>

// --- empty-line boxes ------------------------------------------------------------------------

namespace {
// A made-up layout: every character is 10 wide, every line 20 high, lines split at "\n".
QRectF fakeCaret(const QString &text, int offset)
{
    int line = 0;
    int column = 0;
    for (int i = 0; i < offset; ++i) {
        if (text[i] == u'\n') {
            ++line;
            column = 0;
        } else if (text[i] != u'\r') {
            ++column;
        }
    }
    return QRectF(column * 10, line * 20, 0, 20);
}
} // namespace

TEST(FixSelectedEmptyLineBox, AddsOneBoxPerSelectedEmptyLine)
{
    struct Case
    {
        const char16_t *text;
        int start;
        int end;
        std::optional<qreal> fontSize;
        QList<QRectF> added; // the boxes that must be there besides the layout's
    };
    const QList<Case> cases{
        // a, break, break, b: the empty second line gets a box.
        {u"a\n\nb", 0, 4, std::nullopt, {QRectF(0, 20, 4.2, 20)}},
        // A collapsed selection adds nothing.
        {u"a\n\nb", 2, 2, std::nullopt, {}},
        // Ending exactly at the start of an empty last line: a box there, at the caret.
        {u"a\n", 0, 2, std::nullopt, {QRectF(0, 20, 4.2, 20)}},
        // A root font size of 20 makes the boxes 6 wide.
        {u"a\n\nb", 0, 4, 20.0, {QRectF(0, 20, 6, 20)}},
        // "\r\n" is one break: its middle starts no line.
        {u"a\r\n\r\nb", 0, 6, std::nullopt, {QRectF(0, 20, 4.2, 20)}},
        // Non-empty lines get nothing; two empty lines get two boxes.
        {u"\n\nx", 0, 3, 10.0, {QRectF(0, 0, 3, 20), QRectF(0, 20, 3, 20)}},
        // A selection starting inside the text of a line adds nothing for that line.
        {u"ab\ncd", 1, 5, std::nullopt, {}},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        const QRectF layoutBox(100, 0, 10, 20); // stands for the layout's own boxes
        const QList<QRectF> boxes = FixSelectedEmptyLineBox::addEmptyLineBoxes(
            {layoutBox}, text, c.start, c.end, c.fontSize,
            [&](int j) -> std::optional<QRectF> {
                if (j >= text.size())
                    return std::nullopt;
                return fakeCaret(text, j);
            },
            [&](int j) { return fakeCaret(text, j); });
        QList<QRectF> expected = c.added;
        expected.append(layoutBox);
        EXPECT_EQ(boxes.size(), expected.size()) << QString(text).toStdString();
        for (const QRectF &box : c.added)
            EXPECT_TRUE(boxes.contains(box)) << QString(text).toStdString();
    }
}

TEST(FixSelectedEmptyLineBox, BoxesComeSortedByLineThenLeft)
{
    const QList<QRectF> given{QRectF(50, 40, 5, 20), QRectF(10, 40, 5, 20), QRectF(0, 0, 5, 20)};
    const QString text = QStringLiteral("a\n\nb");
    const QList<QRectF> boxes = FixSelectedEmptyLineBox::addEmptyLineBoxes(
        given, text, 0, 4, std::nullopt, [&](int j) { return std::optional(fakeCaret(text, j)); },
        [&](int j) { return fakeCaret(text, j); });
    ASSERT_EQ(boxes.size(), 4);
    EXPECT_EQ(boxes[0], QRectF(0, 0, 5, 20));
    EXPECT_EQ(boxes[1].top(), 20); // the empty line
    EXPECT_EQ(boxes[2], QRectF(10, 40, 5, 20));
    EXPECT_EQ(boxes[3], QRectF(50, 40, 5, 20));
}

TEST(FixSelectedEmptyLineBox, RealLayoutShowsTheBlankLineBetweenParagraphs)
{
    TextFieldFixture f(QStringLiteral("第一段\n\n第二段"), 0);
    const QList<QRectF> boxes = f.field->getBoxesForSelection(0, 8);
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_LT(boxes[0].bottom(), boxes[1].bottom());
    EXPECT_LT(boxes[1].bottom(), boxes[2].bottom());
    EXPECT_NEAR(boxes[1].width(), 0.3 * f.field->fontPixelSize(), 1e-9);
    EXPECT_GT(boxes[0].width(), boxes[1].width());
}

// --- IME caret position -------------------------------------------------------------------

TEST(FixImePosition, ReportsOnlyWhenTheCaretMovedOnScreen)
{
    FixImePosition::reset();
    NativeChannel::instance().clearCalls();
    struct Step
    {
        QPointF position;
        qreal lineHeight;
        qreal ratio;
        bool sent;
        int x, y, h;
    };
    const qreal nan = std::numeric_limits<qreal>::quiet_NaN();
    const QList<Step> steps{
        {{100.4, 200.9}, 20, 1.5, true, 150, 301, 30},
        {{100.4, 200.9}, 20, 1.5, false, 0, 0, 0},     // still: nothing
        {{100.4, 200.9}, 24, 2.0, false, 0, 0, 0},     // same place, other height: nothing
        {{110.0, 200.9}, 20, 1.0, true, 110, 200, 20}, // moved: sent
        {{nan, 10}, 20, 1.0, false, 0, 0, 0},          // not a number: nothing
        {{-3.7, 5.5}, 19.9, 1.0, true, -3, 5, 19},     // truncated towards zero
        {{100.4, 200.9}, 20, 1.5, true, 150, 301, 30}, // back where it was: it moved again
    };
    int expectedCalls = 0;
    for (const Step &step : steps) {
        EXPECT_EQ(FixImePosition::report(step.position, step.lineHeight, step.ratio), step.sent);
        if (!step.sent)
            continue;
        ++expectedCalls;
        ASSERT_EQ(NativeChannel::instance().calls().size(), expectedCalls);
        const NativeChannel::Call &call = NativeChannel::instance().calls().last();
        EXPECT_EQ(call.method, QStringLiteral("updateIME"));
        const NativeChannel::Arguments expected{{QStringLiteral("x"), step.x},
                                                {QStringLiteral("y"), step.y},
                                                {QStringLiteral("lineHeight"), step.h}};
        EXPECT_EQ(call.arguments, expected);
    }
    EXPECT_EQ(NativeChannel::instance().calls().size(), expectedCalls);
}

TEST(FixImePosition, FieldReportsAfterTypingAndScrollingNotEveryFrame)
{
    QString text;
    for (int i = 0; i < 100; ++i)
        text += QStringLiteral("行%1\n").arg(i);
    TextFieldFixture f(text, 0, {300, 200});
    f.controller.setSelection(QvTextSelection::collapsed(0));
    f.field->viewport()->repaint();
    NativeChannel::instance().clearCalls();
    QSignalSpy calls(&NativeChannel::instance(), &NativeChannel::methodInvoked);
    f.field->viewport()->repaint();
    f.field->viewport()->repaint();
    EXPECT_EQ(calls.size(), 0);

    f.type(QStringLiteral("字"));
    f.field->viewport()->repaint();
    ASSERT_EQ(calls.size(), 1);
    const auto args = calls.last().at(1).value<NativeChannel::Arguments>();
    const QRectF caret = f.field->inputMethodQuery(Qt::ImCursorRectangle).toRectF();
    const QPointF inWindow = caret.topLeft() + QPointF(f.field->mapTo(&f.window, QPoint()));
    const qreal r = f.field->devicePixelRatioF();
    EXPECT_EQ(args[0].second.toInt(), int(inWindow.x() * r));
    EXPECT_EQ(args[1].second.toInt(), int(inWindow.y() * r));
    EXPECT_EQ(args[2].second.toInt(), int(f.field->cursorHeight() * r));

    f.field->verticalScrollBar()->setValue(30);
    f.field->viewport()->repaint();
    EXPECT_EQ(calls.size(), 2);

    // A selected range reports the caret at its start.
    f.field->verticalScrollBar()->setValue(0);
    f.controller.setSelection({9, 6});
    f.field->viewport()->repaint();
    const auto range = calls.last().at(1).value<NativeChannel::Arguments>();
    const QPointF start = f.field->caretRectAt(6)->topLeft() +
                          QPointF(f.field->viewport()->mapTo(&f.window, QPoint()));
    EXPECT_EQ(range[0].second.toInt(), int(start.x() * r));
    EXPECT_EQ(range[1].second.toInt(), int(start.y() * r));
}

// --- dragging selected text -------------------------------------------------------------------

namespace {
// The clock comes first so that it outlives the field's timers.
struct ClockHolder
{
    FakeClock clock;
};
struct DragFixture : ClockHolder, TextFieldFixture
{
    explicit DragFixture(const QString &text, int maxLines = 1, QSize size = {400, 300})
        : TextFieldFixture(text, maxLines, size)
    {}
    FixDragTextForTextField *drag() { return field->dragText(); }
};
} // namespace

TEST(FixDragTextForTextField, HoldDragAndDropMovesTheTextAsOneStep)
{
    struct Case
    {
        QvTextSelection selection;
        int drop;
        QString text;
        QvTextSelection after;
    };
    const QList<Case> cases{
        {{0, 3}, 5, QStringLiteral("deabcf"), {2, 5}},
        {{4, 6}, 0, QStringLiteral("efabcd"), {0, 2}},
        {{0, 3}, 1, QStringLiteral("abcdef"), {0, 3}}, // inside its own selection: nothing
    };
    for (const Case &c : cases) {
        DragFixture f(QStringLiteral("abcdef"));
        f.controller.setSelection(c.selection);
        QSignalSpy changed(f.field, &QvTextField::changed);
        const QPointF down = f.charCenter(c.selection.start());
        f.press(down);
        EXPECT_EQ(f.controller.selection(), c.selection); // the press did not collapse it
        f.clock.advance(FixDragTextForTextField::holdMs);
        ASSERT_TRUE(f.drag()->isDragging());
        EXPECT_TRUE(isDraggingText().get());
        ASSERT_NE(f.drag()->overlay(), nullptr);
        // Within 10 px of the start the drop follows the pointer itself.
        const QPointF target = f.caretPoint(c.drop);
        f.move(QPointF(target.x(), down.y()));
        EXPECT_EQ(f.drag()->dropOffset(), c.drop);
        f.release(QPointF(target.x(), down.y()));
        EXPECT_FALSE(f.drag()->isDragging());
        EXPECT_FALSE(isDraggingText().get());
        EXPECT_EQ(f.controller.text(), c.text);
        EXPECT_EQ(f.controller.selection(), c.after);
        EXPECT_EQ(changed.size(), c.text == QStringLiteral("abcdef") ? 0 : 1);
        if (c.text != QStringLiteral("abcdef")) {
            f.controller.undo();
            EXPECT_EQ(f.controller.text(), QStringLiteral("abcdef"));
            EXPECT_FALSE(f.controller.canUndo());
        }
    }
}

TEST(FixDragTextForTextField, PressesThatDoNotBecomeADrag)
{
    {
        // Held 250 ms without moving, then released: everything stays.
        DragFixture f(QStringLiteral("abcdef"));
        f.controller.setSelection({0, 3});
        f.press(f.charCenter(1));
        f.clock.advance(250);
        f.release(f.charCenter(1));
        EXPECT_EQ(f.controller.text(), QStringLiteral("abcdef"));
        EXPECT_EQ(f.controller.selection(), (QvTextSelection{0, 3}));
    }
    {
        // Released after 100 ms: the selection collapses at the release point.
        DragFixture f(QStringLiteral("abcdef"));
        f.controller.setSelection({0, 3});
        f.press(f.caretPoint(2));
        f.clock.advance(100);
        f.release(f.caretPoint(2));
        EXPECT_FALSE(f.drag()->isDragging());
        EXPECT_EQ(f.controller.selection(), QvTextSelection::collapsed(2));
        // A second press within 200 ms of that release is the field's own (double click).
        f.controller.setSelection({0, 3});
        f.clock.advance(50);
        f.press(f.charCenter(1));
        EXPECT_FALSE(f.drag()->isPressedInSelection());
        f.clock.advance(300);
        EXPECT_FALSE(f.drag()->isDragging());
        f.release(f.charCenter(1));
    }
    {
        // Moved 11 px within 200 ms: the field's own drag-to-select from the press point.
        DragFixture f(QStringLiteral("abcdef"));
        f.controller.setSelection({0, 3});
        const QPointF down = f.caretPoint(1);
        f.press(down);
        f.move(down + QPointF(11, 0));
        f.clock.advance(300);
        EXPECT_FALSE(f.drag()->isDragging());
        f.move(f.caretPoint(5));
        f.release(f.caretPoint(5));
        EXPECT_EQ(f.controller.selection(), (QvTextSelection{1, 5}));
    }
    {
        // A right click inside the selection starts no drag.
        DragFixture f(QStringLiteral("abcdef"));
        f.controller.setSelection({0, 3});
        f.mouse(QEvent::MouseButtonPress, f.charCenter(1), Qt::RightButton, Qt::RightButton);
        f.clock.advance(300);
        EXPECT_FALSE(f.drag()->isDragging());
        f.mouse(QEvent::MouseButtonRelease, f.charCenter(1), Qt::RightButton, Qt::NoButton);
        EXPECT_EQ(f.controller.selection(), (QvTextSelection{0, 3}));
    }
}

TEST(FixDragTextForTextField, ReleaseOutsideTheFieldMovesNothing)
{
    DragFixture f(QStringLiteral("abcdef"));
    f.controller.setSelection({0, 3});
    f.press(f.charCenter(1));
    f.clock.advance(200);
    ASSERT_TRUE(f.drag()->isDragging());
    const QPointF outside(f.field->viewport()->width() + 30, f.field->viewport()->height() + 80);
    f.move(outside);
    EXPECT_FALSE(f.drag()->dropOffset().has_value());
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ForbiddenCursor);
    f.release(outside);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(f.controller.text(), QStringLiteral("abcdef"));
    EXPECT_EQ(f.controller.selection(), (QvTextSelection{0, 3}));
}

TEST(FixDragTextForTextField, TextReplacedFromOutsideCancelsTheDrag)
{
    DragFixture f(QStringLiteral("abcdef"));
    f.controller.setSelection({0, 3});
    f.press(f.charCenter(1));
    f.clock.advance(200);
    ASSERT_TRUE(f.drag()->isDragging());
    f.move(f.caretPoint(5));
    // A sync brings a new text while the drag runs: its offsets mean nothing any more.
    f.controller.setText(QStringLiteral("xyz123"));
    EXPECT_FALSE(f.drag()->isDragging());
    EXPECT_FALSE(isDraggingText().get());
    EXPECT_EQ(f.drag()->overlay(), nullptr);
    f.release(f.caretPoint(5));
    EXPECT_EQ(f.controller.text(), QStringLiteral("xyz123"));
}

TEST(FixDragTextForTextField, GhostHasOneLinePerVisualLineAndSkipsEmptyLines)
{
    DragFixture f(QStringLiteral("第一行\n第二行\n\n第四行"), 0);
    f.controller.setSelection({0, 12});
    f.press(f.charCenter(1));
    f.clock.advance(200);
    ASSERT_TRUE(f.drag()->isDragging());
    const auto &segments = f.drag()->lineSegments();
    ASSERT_EQ(segments.size(), 3);
    EXPECT_EQ(segments[0].text, QStringLiteral("第一行"));
    EXPECT_EQ(segments[1].text, QStringLiteral("第二行"));
    EXPECT_EQ(segments[2].text, QStringLiteral("第四行"));
    EXPECT_EQ(segments[0].y, 0);
    EXPECT_GT(segments[2].y, segments[1].y + f.field->preferredLineHeight());
    // Dropped at the end, the selected empty line moves with the text.
    f.move(f.charCenter(1) + QPointF(0, 1));
    f.drag()->cancelDrag();
    EXPECT_EQ(f.controller.selection(), (QvTextSelection{0, 12}));
}

TEST(FixDragTextForTextField, AutoScrollNearTheBottomEdge)
{
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("第%1行\n").arg(i);
    DragFixture f(text, 0, {300, 260});
    f.controller.setSelection({0, 3});
    f.field->verticalScrollBar()->setValue(0);
    f.press(f.charCenter(1));
    f.clock.advance(200);
    ASSERT_TRUE(f.drag()->isDragging());
    QScrollBar *bar = f.field->verticalScrollBar();
    const qreal h = f.field->viewport()->height();
    // 30 px inside the bottom zone: half speed, 6 px per tick.
    f.move(QPointF(20, h - 30));
    EXPECT_DOUBLE_EQ(f.drag()->autoScrollSpeed(), 6);
    f.clock.advance(16);
    EXPECT_EQ(bar->value(), 6);
    f.clock.advance(32);
    EXPECT_EQ(bar->value(), 18);
    // Beyond the edge: full speed.
    f.move(QPointF(20, h + 40));
    EXPECT_DOUBLE_EQ(f.drag()->autoScrollSpeed(), 12);
    f.clock.advance(16);
    EXPECT_EQ(bar->value(), 30);
    // It stops at the end of the content.
    f.clock.advance(16 * 2000);
    EXPECT_EQ(bar->value(), bar->maximum());
    // Back in the middle: no scrolling.
    f.move(QPointF(20, h / 2));
    EXPECT_DOUBLE_EQ(f.drag()->autoScrollSpeed(), 0);
    f.release(QPointF(20, h / 2));
}

// --- layout metrics --------------------------------------------------------------------------

namespace {
// A widget whose DPI the test chooses, as one on another screen would report it.
class DpiWidget final : public QWidget
{
public:
    int dpi = 96;

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        if (metric == PdmDpiX || metric == PdmDpiY)
            return dpi;
        return QWidget::metric(metric);
    }
};
} // namespace

TEST(FixLayoutMetricsForTextField, AnswersTheSourcesMetricsAndReadsTheDpiAgainOnRefresh)
{
    DpiWidget source;
    source.dpi = 144;
    source.resize(300, 200);
    FixLayoutMetricsForTextField device(&source);
    EXPECT_EQ(device.logicalDpiX(), 144);
    EXPECT_EQ(device.logicalDpiY(), 144);
    EXPECT_EQ(device.physicalDpiY(), source.physicalDpiY());
    EXPECT_DOUBLE_EQ(device.devicePixelRatioF(), source.devicePixelRatioF());
    // Sizes are the source's as they are now.
    source.resize(320, 210);
    EXPECT_EQ(device.width(), 320);
    EXPECT_EQ(device.height(), 210);
    // The DPI is read once; a new one arrives with the refresh the field makes when its screen
    // or window changes.
    source.dpi = 192;
    EXPECT_EQ(device.logicalDpiY(), 144);
    device.refresh();
    EXPECT_EQ(device.logicalDpiY(), 192);
}

TEST(FixLayoutMetricsForTextField, FieldMeasuresWithItsViewportsDpiAfterMovingWindows)
{
    TextFieldFixture f(QStringLiteral("夜色深沉"), 0);
    const QPaintDevice *device = f.field->document()->documentLayout()->paintDevice();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->logicalDpiY(), f.field->viewport()->logicalDpiY());
    QWidget other;
    auto *layout = new QVBoxLayout(&other);
    layout->addWidget(f.field);
    other.show();
    QApplication::processEvents();
    EXPECT_EQ(f.field->document()->documentLayout()->paintDevice()->logicalDpiY(),
              f.field->viewport()->logicalDpiY());
    // Text typed after the move is laid out and shown.
    f.field->setFocus();
    f.type(QStringLiteral("字"));
    EXPECT_EQ(f.controller.text(), QStringLiteral("夜色深沉字"));
    EXPECT_GT(f.field->document()->lastBlock().layout()->lineCount(), 0);
}

// --- every way in meets the same rules ---------------------------------------------------------

namespace {
// A rule that shows where it ran: every "x" the field is offered becomes "y".
QvTextEditingValue xToY(const QvTextEditingValue &, const QvTextEditingValue &next)
{
    QvTextEditingValue out = next;
    out.text.replace(u'x', u'y');
    return out;
}

void clickMenuRow(TextFieldFixture &f, const QString &title)
{
    const QPoint at = f.charCenter(0).toPoint();
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, f.field->viewport()->mapToGlobal(at));
    QApplication::sendEvent(f.field->viewport(), &menu);
    ASSERT_NE(f.field->contextMenu(), nullptr);
    auto *list = f.field->contextMenu()->findChild<QvListPopup *>();
    ASSERT_NE(list, nullptr);
    const QList<QvPopupItem> items = f.field->contextMenuItems();
    for (int i = 0; i < list->rowCount(); ++i) {
        if (items.value(i).title == title) {
            QWidget *row = list->row(i);
            QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
            QApplication::processEvents();
            return;
        }
    }
    ADD_FAILURE() << "no row " << title.toStdString();
}

// Drags the selected text to the caret place of offset and drops it there.
void dropAt(DragFixture &f, int offset)
{
    const QvTextSelection s = f.controller.selection();
    const QPointF down = (f.caretPoint(s.start()) + f.caretPoint(s.end())) / 2;
    f.press(down);
    f.clock.advance(FixDragTextForTextField::holdMs);
    ASSERT_TRUE(f.drag()->isDragging());
    const QPointF target(f.caretPoint(offset).x(), down.y());
    f.move(target);
    f.release(target);
}
} // namespace

// Keys, an input-method commit, a paste by key or by the field's own menu and a drop all pass
// the field's rules and its length limit, and what the field shows is what its controller holds.
TEST(QvTextField, EveryWayTextEntersMeetsTheSameRulesAndLimit)
{
    struct Case
    {
        const char *way;
        std::function<void(DragFixture &)> enter;
        QString start;
        QString expected;
    };
    const auto paste = [](DragFixture &) {
        QGuiApplication::clipboard()->setText(QStringLiteral("x12345"));
    };
    const QList<Case> cases{
        {"key", [](DragFixture &f) { f.type(QStringLiteral("x")); }, QStringLiteral("ab"),
         QStringLiteral("aby")},
        {"commit", [](DragFixture &f) { f.commit(QStringLiteral("xx")); }, QStringLiteral("ab"),
         QStringLiteral("abyy")},
        {"Ctrl+V",
         [paste](DragFixture &f) {
             paste(f);
             f.key(Qt::Key_V, {}, Qt::ControlModifier);
         },
         QStringLiteral("ab"), QStringLiteral("aby123")},
        {"Shift+Insert",
         [paste](DragFixture &f) {
             paste(f);
             f.key(Qt::Key_Insert, {}, Qt::ShiftModifier);
         },
         QStringLiteral("ab"), QStringLiteral("aby123")},
        {"menu",
         [paste](DragFixture &f) {
             paste(f);
             clickMenuRow(f, QStringLiteral("粘贴  V"));
         },
         QStringLiteral("ab"), QStringLiteral("aby123")},
        // Text set from outside holds an "x"; moved by hand it enters through the rules.
        {"drop",
         [](DragFixture &f) {
             f.controller.setSelection({0, 1});
             dropAt(f, 3);
         },
         QStringLiteral("xab"), QStringLiteral("aby")},
    };
    for (const Case &c : cases) {
        DragFixture f(c.start);
        f.field->setMaxLength(6);
        f.field->setInputFormatters({&xToY});
        f.controller.setSelection(QvTextSelection::collapsed(int(c.start.size())));
        c.enter(f);
        QApplication::processEvents();
        EXPECT_EQ(f.controller.text(), c.expected) << c.way;
        EXPECT_EQ(QvTextField::fromDocumentText(f.field->document()->toRawText()), c.expected)
            << c.way;
    }
}
