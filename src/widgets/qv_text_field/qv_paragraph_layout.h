#pragma once

#include "widgets/qv_text_field/prefix_sums.h"

#include <QAbstractTextDocumentLayout>
#include <QBasicTimer>
#include <QTextBlock>
#include <QTextCharFormat>
#include <optional>
#include <vector>

// The layout of a multi-line field's document: paragraphs of plain text one below the other in
// the root frame, placed to the pixel as Qt's own document layout places them (frame margins,
// the block formats' line heights, margins and indents, the default text option).
//
// Qt's layout keeps every paragraph's position itself, so after each key it moves every
// paragraph below the caret, and asks each of their lines for its height again: on a chapter of
// thousands of paragraphs that walk is most of a keystroke. Here the heights sit in running
// totals, a paragraph's place is computed when it is asked for, and a key lays out only the
// paragraphs it changed. Paragraphs are laid out from the top as far as they are needed
// (painted, hit, measured) and the rest in short idle steps, so a long chapter opens at once.
//
// Tables, frames and floats are not laid out: the application's fields hold plain text.
class QvParagraphLayout final : public QAbstractTextDocumentLayout
{
    Q_OBJECT
public:
    explicit QvParagraphLayout(QTextDocument *document);

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    // As Qt's: the lines' bounding box at the paragraph's place. Lays out every paragraph
    // above it first.
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // Whether every paragraph is laid out (the idle steps are done).
    bool isComplete() const { return m_laid >= m_slots.size(); }
    // How many paragraphs, from the first, are laid out (have their heights).
    int laidCount() const { return m_laid; }
    // Lays out at once every paragraph that starts above y, in document coordinates.
    void ensureLaidOutTo(qreal y) const;
    // The bottom of the view, in document coordinates: after a change of the whole layout (a
    // new width) the paragraphs down to it are laid out at once, so the view keeps its place.
    void setViewBottom(qreal y) { m_viewBottom = y; }

    // The longest an idle step lays out before it lets the event loop run.
    static constexpr int idleStepMs = 3;
    // How long after a new text or width the first idle step waits (the view's first frame).
    static constexpr int firstIdleStepDelayMs = 50;
    // How long after an edit the idle steps wait: keys typed in a row never wait behind one.
    static constexpr int typingPauseMs = 250;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
    void timerEvent(QTimerEvent *event) override;

private:
    // The root frame's geometry, in Qt's fixed units of 1/64 pixel.
    struct Frame
    {
        qint64 left = 0;
        qint64 right = 0;
        qint64 top = 0;
        qint64 bottom = 0;
        qreal width = 0;
        bool operator==(const Frame &) const = default;
    };
    Frame currentFrame() const;
    bool canLayOut() const;
    void restart();
    // Lays out the paragraphs up to and including number last.
    void ensureLaidOutThrough(int last) const;
    // Lays out the next paragraphs from the first one not laid out, while more() holds.
    template <typename More> void layOutWhile(More more) const;
    // Lays out paragraph number n (all before it laid out) with its lines and books its height.
    void layOut(const QTextBlock &block) const;
    // Books the height of paragraph number n (all before it laid out) as layOut would, without
    // giving the paragraph lines where its text has one format and it has none yet.
    void measure(const QTextBlock &block) const;
    // Lays paragraph number n's lines (all before it laid out) on layout and books its height.
    void layOutOn(const QTextBlock &block, QTextLayout *layout) const;
    // The lines of the paragraph whose top is blockTop, laid on layout; answers their bottom.
    qint64 layOutLines(const QTextBlock &block, QTextLayout *layout, qint64 blockTop) const;
    // The one character format of a paragraph's text, if it has only one.
    static std::optional<QTextCharFormat> soleFormat(const QTextBlock &block);
    // The space above paragraph n: the larger of its top margin and the bottom margin of the
    // paragraph before it.
    qint64 marginAbove(const QTextBlock &block) const;
    qint64 topOf(int number) const;
    // Puts the paragraph's layout at its current place and returns it.
    QTextLayout *place(const QTextBlock &block) const;
    int blockNumberAt(qreal y) const;
    qreal laidHeight() const;
    // Where one line of a paragraph lies: its characters and its top and bottom.
    struct LineSpan
    {
        int start;
        int length;
        qreal top;
        qreal bottom;
    };
    std::vector<LineSpan> lineSpans(const QTextBlock &block) const;
    // The lines of a paragraph that look different after replacing removed characters at at
    // with added ones; empty when none does.
    static QRectF changedLines(const std::vector<LineSpan> &before,
                               const std::vector<LineSpan> &after, int at, int removed, int added);
    void scheduleIdleStep(int delayMs = 1);
    void notifySize() const;

    Frame m_frame;
    // Per paragraph, the height it takes (margin above and lines); 0 until laid out.
    mutable PrefixSums m_slots;
    // The space above each paragraph, part of its slot.
    mutable std::vector<qint64> m_margins;
    // Per paragraph, whether its own layout holds lines (it was shown, hit or edited): those
    // are laid out again when the paragraph is, and the others are only measured.
    mutable std::vector<char> m_hasLines;
    // Paragraphs 0 .. m_laid - 1 are laid out.
    mutable int m_laid = 0;
    qreal m_viewBottom = 0;
    // The lines of the paragraph edited last, to tell which of them the next key changes.
    struct EditedParagraph
    {
        int number = -1;
        std::vector<LineSpan> lines;
    };
    EditedParagraph m_edited;
    mutable bool m_painting = false;
    mutable bool m_sizeQueued = false;
    QBasicTimer m_idle;
};
