// The paragraph layout of multi-line fields puts every line where Qt's own document layout
// puts it (so the ruled lines, the caret and the find boxes stay where they were), also after
// edits, and lays a long text out only as far as it is asked for.
#include "widgets/qv_text_field/prefix_sums.h"
#include "widgets/qv_text_field/qv_paragraph_layout.h"
#include "widgets/qv_text_field/text_field_fixture.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Look
{
    const char *name;
    std::function<void(QTextDocument &)> apply;
};

const QString prose = QStringLiteral(
    "\u3000\u3000夜色渐深，山间的雾气慢慢漫上石阶，他提着灯笼一步一步往上走。石阶很长，灯火很暗，"
    "远处的钟声一下一下传来。\n"
    "\n"
    "“你来了。”她说，声音像雾一样轻。😀👍🏽 A very long word: "
    "Pneumonoultramicroscopicsilicovolcanoconiosispneumonoultramicroscopicsilicovolcanoconiosis.\n"
    "末行\u00A0只有几个字");

void setLineHeight(QTextDocument &doc, qreal height, int type)
{
    QTextCursor all(&doc);
    all.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(height, type);
    all.mergeBlockFormat(format);
}

const Look looks[] = {
    {"plain",
     [](QTextDocument &) {
     }},
    {"fixed line height and frame margins",
     [](QTextDocument &doc) {
         setLineHeight(doc, 31, QTextBlockFormat::FixedHeight);
         QTextFrameFormat frame = doc.rootFrame()->frameFormat();
         frame.setLeftMargin(40);
         frame.setRightMargin(28);
         frame.setTopMargin(96);
         frame.setBottomMargin(210);
         doc.rootFrame()->setFrameFormat(frame);
     }},
    {"fractional fixed line height",
     [](QTextDocument &doc) {
         setLineHeight(doc, 27.3, QTextBlockFormat::FixedHeight);
     }},
    {"proportional line height",
     [](QTextDocument &doc) {
         setLineHeight(doc, 150, QTextBlockFormat::ProportionalHeight);
     }},
    {"minimum line height",
     [](QTextDocument &doc) {
         setLineHeight(doc, 40, QTextBlockFormat::MinimumHeight);
     }},
    {"paragraph margins and indents",
     [](QTextDocument &doc) {
         QTextCursor all(&doc);
         all.select(QTextCursor::Document);
         QTextBlockFormat format;
         format.setTopMargin(6);
         format.setBottomMargin(11);
         format.setTextIndent(32);
         format.setLeftMargin(5);
         format.setRightMargin(9);
         all.mergeBlockFormat(format);
     }},
    {"right to left",
     [](QTextDocument &doc) {
         QTextOption option = doc.defaultTextOption();
         option.setTextDirection(Qt::RightToLeft);
         doc.setDefaultTextOption(option);
     }},
    {"centred",
     [](QTextDocument &doc) {
         QTextOption option = doc.defaultTextOption();
         option.setAlignment(Qt::AlignHCenter);
         doc.setDefaultTextOption(option);
     }},
};

// Two documents with the same text and look, one on Qt's layout and one on ours.
struct Pair
{
    explicit Pair(const Look &look, const QString &text = prose, qreal width = 420)
    {
        for (QTextDocument *doc : {&qt, &ours}) {
            QFont font(QStringLiteral("Noto Sans CJK SC"));
            font.setPixelSize(17);
            doc->setDefaultFont(font);
            doc->setDocumentMargin(1);
            QTextOption option = doc->defaultTextOption();
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            option.setTextDirection(Qt::LeftToRight);
            doc->setDefaultTextOption(option);
        }
        ours.setDocumentLayout(layout = new QvParagraphLayout(&ours));
        for (QTextDocument *doc : {&qt, &ours}) {
            doc->setPlainText(text);
            look.apply(*doc);
            doc->setPageSize(QSizeF(width, -1));
        }
    }

    // Every line of every paragraph, the paragraphs' boxes and the document's height agree.
    void expectSamePlaces(const char *when)
    {
        SCOPED_TRACE(when);
        ASSERT_EQ(qt.blockCount(), ours.blockCount());
        QTextBlock a = qt.begin();
        QTextBlock b = ours.begin();
        for (; a.isValid() && b.isValid(); a = a.next(), b = b.next()) {
            SCOPED_TRACE(a.blockNumber());
            EXPECT_EQ(qt.documentLayout()->blockBoundingRect(a),
                      ours.documentLayout()->blockBoundingRect(b));
            const QTextLayout *la = a.layout();
            const QTextLayout *lb = b.layout();
            ASSERT_EQ(la->lineCount(), lb->lineCount());
            EXPECT_EQ(la->position(), lb->position());
            for (int i = 0; i < la->lineCount(); ++i) {
                EXPECT_EQ(la->lineAt(i).position(), lb->lineAt(i).position()) << "line " << i;
                EXPECT_EQ(la->lineAt(i).textStart(), lb->lineAt(i).textStart()) << "line " << i;
                EXPECT_EQ(la->lineAt(i).textLength(), lb->lineAt(i).textLength()) << "line " << i;
            }
        }
        // Qt reports its height in whole pixels rounded up in some versions: compare closely.
        EXPECT_NEAR(qt.documentLayout()->documentSize().height(),
                    ours.documentLayout()->documentSize().height(), 1.0);
    }

    QTextDocument qt;
    QTextDocument ours;
    QvParagraphLayout *layout = nullptr;
};

// The same edit in both documents.
void edit(Pair &pair, const std::function<void(QTextCursor &)> &change)
{
    for (QTextDocument *doc : {&pair.qt, &pair.ours}) {
        QTextCursor cursor(doc);
        change(cursor);
    }
}

// 3,000 short paragraphs, about 90,000 characters.
QString longText()
{
    QString text;
    for (int i = 0; i < 3000; ++i)
        text += QStringLiteral("\u3000\u3000第%1段。夜色渐深，山间的雾气慢慢漫上石阶。\n").arg(i);
    return text;
}

// doc on the paragraph layout, holding text at a width of 500.
QvParagraphLayout *layOutLong(QTextDocument &doc, const QString &text)
{
    auto *layout = new QvParagraphLayout(&doc);
    doc.setDocumentLayout(layout);
    doc.setPlainText(text);
    doc.setPageSize(QSizeF(500, -1));
    return layout;
}

} // namespace

TEST(QvParagraphLayout, PutsEveryLineWhereQtsOwnLayoutPutsIt)
{
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        Pair pair(look);
        pair.expectSamePlaces("laid out");
    }
}

// Paragraphs laid out in the idle steps are only measured; when they are shown their lines
// take exactly the height they were measured at, so nothing below them moves.
TEST(QvParagraphLayout, AMeasuredParagraphIsAsTallAsItsLines)
{
    QString text;
    for (int i = 0; i < 12; ++i)
        text += prose + QStringLiteral("\n\tTab\tstops and a\u2028soft break, ") +
                QString::number(i) + u'\n';
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        Pair pair(look, text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return pair.layout->isComplete(); }, 5000));
        const qreal measured = pair.ours.documentLayout()->documentSize().height();
        // One nobody asked for (the cursors sit in the first and the last).
        const QTextBlock middle = pair.ours.findBlockByNumber(pair.ours.blockCount() / 2);
        EXPECT_EQ(middle.layout()->lineCount(), 0);
        pair.expectSamePlaces("shown");
        EXPECT_EQ(pair.ours.documentLayout()->documentSize().height(), measured);
    }
}

TEST(QvParagraphLayout, EditsKeepEveryLineWhereQtsOwnLayoutPutsIt)
{
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        Pair pair(look, prose.repeated(4));
        pair.expectSamePlaces("before the edits");
        // A key in the first paragraph that adds a line, then one that takes it away.
        edit(pair, [](QTextCursor &c) {
            c.setPosition(20);
            c.insertText(
                QStringLiteral("又一行字又一行字又一行字又一行字又一行字又一行字又一行字"));
        });
        pair.expectSamePlaces("a longer paragraph");
        edit(pair, [](QTextCursor &c) {
            c.setPosition(20);
            c.setPosition(48, QTextCursor::KeepAnchor);
            c.removeSelectedText();
        });
        pair.expectSamePlaces("shorter again");
        // Return in the middle of a paragraph, and at the very end.
        edit(pair, [](QTextCursor &c) {
            c.setPosition(35);
            c.insertText(QStringLiteral("\n"));
            c.movePosition(QTextCursor::End);
            c.insertText(QStringLiteral("\n尾"));
        });
        pair.expectSamePlaces("new paragraphs");
        // A deletion across three paragraphs, and a paste of several.
        edit(pair, [](QTextCursor &c) {
            c.setPosition(30);
            c.setPosition(260, QTextCursor::KeepAnchor);
            c.removeSelectedText();
            c.setPosition(100);
            c.insertText(QStringLiteral("一\n二\n\n三四五"));
        });
        pair.expectSamePlaces("paragraphs joined and pasted");
        // Everything typed over in one edit block.
        edit(pair, [](QTextCursor &c) {
            c.beginEditBlock();
            c.setPosition(0);
            c.insertText(QStringLiteral("首"));
            c.movePosition(QTextCursor::End);
            c.insertText(QStringLiteral("末"));
            c.endEditBlock();
        });
        pair.expectSamePlaces("an edit block at both ends");
    }
}

TEST(QvParagraphLayout, ANewWidthOrFrameLaysOutAgain)
{
    Pair pair(looks[1], prose.repeated(3));
    for (QTextDocument *doc : {&pair.qt, &pair.ours})
        doc->setPageSize(QSizeF(300, -1));
    pair.expectSamePlaces("narrower");
    for (QTextDocument *doc : {&pair.qt, &pair.ours}) {
        QTextFrameFormat frame = doc->rootFrame()->frameFormat();
        frame.setTopMargin(12);
        frame.setLeftMargin(70);
        doc->rootFrame()->setFrameFormat(frame);
    }
    pair.expectSamePlaces("another frame");
}

TEST(QvParagraphLayout, AHitLandsOnTheLineWhoseBandHoldsIt)
{
    Pair pair(looks[1], prose.repeated(2));
    QAbstractTextDocumentLayout *qt = pair.qt.documentLayout();
    QAbstractTextDocumentLayout *ours = pair.ours.documentLayout();
    const QTextBlock first = pair.ours.begin();
    const QTextLine line0 = first.layout()->lineAt(0);
    const QTextLine line1 = first.layout()->lineAt(1);
    const qreal top = first.layout()->position().y();
    // On the letters of a line, as Qt finds it: in the top margin, inside the first line, at a
    // paragraph's start, below everything.
    const QPointF same[] = {
        {5, 5},
        {60, top + line0.y() + line0.height() / 2},
        {100, qt->blockBoundingRect(pair.qt.begin().next().next()).top() + line0.height() / 2},
        {100, 1e6},
        {1000, top + line0.y() + 2}, // past a line's end
    };
    for (const QPointF &point : same) {
        SCOPED_TRACE(point.y());
        EXPECT_EQ(qt->hitTest(point, Qt::FuzzyHit), ours->hitTest(point, Qt::FuzzyHit));
    }
    // Under the first line's letters, above the second line: still the first line (Qt would
    // put the caret at the end of the line whatever the point's x).
    const qreal under = top + line1.y() - 1;
    ASSERT_GT(under, top + line0.y() + line0.height());
    const int hit = ours->hitTest(QPointF(60, under), Qt::FuzzyHit);
    EXPECT_GE(hit, line0.textStart());
    EXPECT_LT(hit, line0.textStart() + line0.textLength());
    EXPECT_EQ(hit, ours->hitTest(QPointF(60, top + line0.y() + 2), Qt::FuzzyHit));
}

TEST(QvParagraphLayout, LaysOutALongTextOnlyAsFarAsItIsNeededThenInIdleSteps)
{
    QTextDocument doc;
    const QString text = longText();
    QvParagraphLayout *layout = layOutLong(doc, text);
    EXPECT_FALSE(layout->isComplete());
    // Asking for a paragraph in the middle lays out down to it, not beyond.
    const QTextBlock middle = doc.findBlockByNumber(1500);
    const QRectF box = layout->blockBoundingRect(middle);
    EXPECT_GT(box.top(), 0);
    EXPECT_EQ(middle.layout()->lineCount(), 1);
    EXPECT_EQ(doc.findBlockByNumber(2500).layout()->lineCount(), 0);
    // Meanwhile the height of the whole is a guess from the part laid out, close to the truth,
    // so that a view's scroll bar does not come and go with each step.
    const qreal guessed = layout->documentSize().height();
    // The rest follows while the event loop runs, measured: a paragraph nobody has asked for
    // holds no lines (a chapter's unseen paragraphs would keep theirs for as long as it is
    // open), and gets them where it was measured to be once it is asked for.
    EXPECT_TRUE(QTest::qWaitFor([layout] { return layout->isComplete(); }, 20000));
    const QTextBlock late = doc.findBlockByNumber(2500);
    EXPECT_EQ(late.layout()->lineCount(), 0);
    const qreal measured = layout->documentSize().height();
    EXPECT_GT(layout->blockBoundingRect(late).height(), 0);
    EXPECT_EQ(late.layout()->lineCount(), 1);
    EXPECT_EQ(layout->documentSize().height(), measured);
    // As tall as Qt's layout makes the same text.
    QTextDocument qt;
    qt.setPlainText(text);
    qt.setPageSize(QSizeF(500, -1));
    EXPECT_NEAR(layout->documentSize().height(), qt.documentLayout()->documentSize().height(), 1.0);
    EXPECT_NEAR(guessed, layout->documentSize().height(), layout->documentSize().height() * 0.05);
}

// What is left to lay out waits while the writer types: a key that came during an idle step
// would wait for it. Once the keys stop, the rest follows.
TEST(QvParagraphLayout, TheIdleStepsWaitWhileKeysComeAndGoOnAfterThem)
{
    QTextDocument doc;
    const QString text = longText();
    QvParagraphLayout *layout = layOutLong(doc, text);
    QTextCursor cursor(&doc);
    for (int key = 0; key < 5; ++key) {
        QElapsedTimer sinceKey;
        cursor.insertText(QStringLiteral("字"));
        sinceKey.start();
        const int laid = layout->laidCount();
        while (sinceKey.elapsed() < 40)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // A machine that stalled past the pause proves nothing either way.
        if (sinceKey.elapsed() < QvParagraphLayout::typingPauseMs) {
            EXPECT_EQ(layout->laidCount(), laid) << "key " << key;
        }
    }
    EXPECT_FALSE(layout->isComplete());
    EXPECT_TRUE(QTest::qWaitFor([layout] { return layout->isComplete(); }, 20000));
}

TEST(QvParagraphLayout, AKeyLaysOutOnlyItsParagraphAndMovesTheOnesBelow)
{
    QTextDocument doc;
    auto *layout = new QvParagraphLayout(&doc);
    doc.setDocumentLayout(layout);
    doc.setPlainText(QStringLiteral("一\n二\n三\n四"));
    doc.setPageSize(QSizeF(40, -1));
    const QRectF fourth = layout->blockBoundingRect(doc.findBlockByNumber(3));
    QSignalSpy updates(layout, &QAbstractTextDocumentLayout::update);
    QSignalSpy sizes(layout, &QAbstractTextDocumentLayout::documentSizeChanged);
    QTextCursor cursor(&doc);
    cursor.setPosition(1);
    // A character that keeps the line: only its paragraph is repainted, nothing moves.
    cursor.insertText(QStringLiteral("a"));
    ASSERT_EQ(updates.size(), 1);
    const QRectF repainted = updates.first().first().toRectF();
    EXPECT_EQ(repainted.top(), layout->blockBoundingRect(doc.begin()).top());
    EXPECT_LE(repainted.bottom(), layout->blockBoundingRect(doc.begin().next()).top() + 1);
    EXPECT_EQ(sizes.size(), 0);
    EXPECT_EQ(layout->blockBoundingRect(doc.findBlockByNumber(3)), fourth);
    // Enough to wrap: the paragraphs below move down by its new line.
    cursor.insertText(QStringLiteral("很长的一行字很长的一行字"));
    EXPECT_EQ(sizes.size(), 1);
    EXPECT_GT(layout->blockBoundingRect(doc.findBlockByNumber(3)).top(), fourth.top());
}

TEST(PrefixSums, TotalsAndTheEntryThatCoversAHeight)
{
    PrefixSums sums;
    sums.assignZeros(5);
    const qint64 values[] = {10, 0, 5, 20, 0};
    for (int i = 0; i < 5; ++i)
        sums.set(i, values[i]);
    EXPECT_EQ(sums.total(), 35);
    EXPECT_EQ(sums.before(0), 0);
    EXPECT_EQ(sums.before(3), 15);
    EXPECT_EQ(sums.before(5), 35);
    // {sum, entry}: a zero entry never covers a height.
    const std::pair<qint64, int> cases[] = {{0, 0},  {9, 0},  {10, 2}, {14, 2},
                                            {15, 3}, {34, 3}, {35, 4}, {99, 4}};
    for (const auto &[sum, entry] : cases)
        EXPECT_EQ(sums.indexAt(sum), entry) << sum;
    sums.splice(1, 2, 3);
    EXPECT_EQ(sums.size(), 6);
    EXPECT_EQ(sums.total(), 30);
    EXPECT_EQ(sums.before(4), 10);
    EXPECT_EQ(sums.at(4), 20);
}

TEST(QvParagraphLayout, AMultiLineFieldScrollsToTheCaretOverALongText)
{
    QString text;
    for (int i = 0; i < 2000; ++i)
        text +=
            QStringLiteral("\u3000\u3000第%"
                           "1段。夜色渐深，山间的雾气慢慢漫上石阶，他提着灯笼一步一步往上走。\n")
                .arg(i);
    TextFieldFixture f(text, 0, {400, 300});
    ASSERT_TRUE(qobject_cast<QvParagraphLayout *>(f.field->document()->documentLayout()));
    QScrollBar *bar = f.field->verticalScrollBar();
    EXPECT_EQ(bar->value(), 0);
    // Ctrl+End: the caret at the end and the end in view.
    f.key(Qt::Key_End, {}, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(f.field->textCursor().position(), text.size());
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    const QRect caret = f.field->cursorRect();
    EXPECT_TRUE(f.field->viewport()->rect().contains(caret.center())) << caret.y();
    // A page up moves the caret up by about the view's height, and keeps it in view.
    const int before = bar->value();
    f.key(Qt::Key_PageUp);
    QApplication::processEvents();
    EXPECT_LT(bar->value(), before);
    EXPECT_TRUE(f.field->viewport()->rect().contains(f.field->cursorRect().center()));
    // A click lands on the character under it.
    const QRect at = f.field->cursorRect();
    f.mouse(QEvent::MouseButtonPress, QPointF(at.center()));
    f.mouse(QEvent::MouseButtonRelease, QPointF(at.center()), Qt::LeftButton, Qt::NoButton);
    EXPECT_LE(std::abs(f.field->cursorRect().center().y() - at.center().y()), 2);
}

namespace {
QImage render(QTextDocument &doc, const QRectF &clip = {})
{
    QImage out(420, 900, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::white);
    QPainter painter(&out);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip.isValid() ? clip : QRectF(out.rect());
    painter.setClipRect(context.clip);
    doc.documentLayout()->draw(&painter, context);
    return out;
}
} // namespace

// After each key only what it changed is repainted, and the repainted part is all that
// changed: the old picture with that part painted again is the new picture.
TEST(QvParagraphLayout, AKeyRepaintsTheLinesItChangedAndNothingElseChanges)
{
    QTextDocument doc;
    auto *layout = new QvParagraphLayout(&doc);
    doc.setDocumentLayout(layout);
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPixelSize(17);
    doc.setDefaultFont(font);
    doc.setPlainText(QStringLiteral("开头一段。\n") + prose.left(120) +
                     QStringLiteral(" the end of it\n末段"));
    doc.setPageSize(QSizeF(420, -1));
    render(doc);
    const QTextBlock paragraph = doc.findBlockByNumber(1);
    ASSERT_GE(paragraph.layout()->lineCount(), 3);
    struct Key
    {
        const char *name;
        int at; // in the paragraph
        QString text;
        bool backspace;
    };
    const QTextLine last = paragraph.layout()->lineAt(paragraph.layout()->lineCount() - 1);
    // (The first key in a paragraph repaints all of it: its lines before the key are gone.)
    const Key keys[] = {
        {"a character on the first line", 4, QStringLiteral("字"), false},
        {"taken back", 5, {}, true},
        {"a letter on the last line", last.textStart() + 3, QStringLiteral("x"), false},
        {"the same letter taken back", last.textStart() + 4, {}, true},
        {"a letter at the paragraph's end", paragraph.length() - 1, QStringLiteral("y"), false},
    };
    for (const Key &key : keys) {
        SCOPED_TRACE(key.name);
        QImage picture = render(doc);
        QSignalSpy updates(layout, &QAbstractTextDocumentLayout::update);
        QTextCursor cursor(&doc);
        cursor.setPosition(doc.findBlockByNumber(1).position() + key.at);
        if (key.backspace)
            cursor.deletePreviousChar();
        else
            cursor.insertText(key.text);
        QRectF repainted;
        for (const QList<QVariant> &update : updates)
            repainted |= update.first().toRectF();
        ASSERT_TRUE(repainted.isValid());
        // Painted again only where it changed.
        {
            QPainter painter(&picture);
            const QRectF clip = repainted & QRectF(picture.rect());
            painter.fillRect(clip, Qt::white);
            painter.end();
            const QImage part = render(doc, clip);
            QPainter again(&picture);
            again.setClipRect(clip);
            again.drawImage(0, 0, part);
        }
        EXPECT_EQ(picture, render(doc));
        if (QByteArrayView(key.name).startsWith("a letter on the last line")) {
            // Above the edited line nothing was repainted.
            const QTextLayout *l = doc.findBlockByNumber(1).layout();
            EXPECT_GE(repainted.top(), l->position().y() + l->lineAt(l->lineCount() - 1).y() - 1);
        }
    }
}
