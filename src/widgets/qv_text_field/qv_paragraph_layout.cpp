#include "widgets/qv_text_field/qv_paragraph_layout.h"

#include <QElapsedTimer>
#include <QPaintDevice>
#include <QPainter>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTimerEvent>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

namespace {
// Qt's layout computes in fixed point, 1/64 pixel; so do we, so that every line lands on the
// same pixel as it would there.
qint64 fixed(qreal value)
{
    return qRound64(value * 64.0);
}

qreal real(qint64 value)
{
    return qreal(value) / 64.0;
}

// Left and right as they fall on screen in the paragraph's direction.
Qt::Alignment visualAlignment(Qt::LayoutDirection direction, Qt::Alignment alignment)
{
    if (!(alignment & Qt::AlignHorizontal_Mask))
        alignment |= Qt::AlignLeft;
    if (!(alignment & Qt::AlignAbsolute) && (alignment & (Qt::AlignLeft | Qt::AlignRight))) {
        if (direction == Qt::RightToLeft)
            alignment ^= (Qt::AlignLeft | Qt::AlignRight);
        alignment |= Qt::AlignAbsolute;
    }
    return alignment;
}

qreal dpiScale(const QPaintDevice *device)
{
    return device && device->logicalDpiY() != 96 ? qreal(device->logicalDpiY()) / 96.0 : 1.0;
}
} // namespace

QvParagraphLayout::QvParagraphLayout(QTextDocument *document)
    : QAbstractTextDocumentLayout(document)
{}

QvParagraphLayout::Frame QvParagraphLayout::currentFrame() const
{
    const QTextDocument *doc = document();
    const QTextFrameFormat format = doc->rootFrame()->frameFormat();
    const qint64 edge = fixed(format.border()) + fixed(format.padding());
    Frame frame;
    const qreal pageWidth = qMax(qreal(0), doc->pageSize().width());
    frame.width = real(fixed(format.width().value(pageWidth)));
    const qint64 contents =
        fixed(frame.width) - 2 * edge - fixed(format.leftMargin()) - fixed(format.rightMargin());
    frame.left = fixed(format.leftMargin()) + edge;
    frame.right = frame.left + contents;
    frame.top = fixed(format.topMargin()) + edge;
    frame.bottom = fixed(format.bottomMargin()) + edge;
    return frame;
}

bool QvParagraphLayout::canLayOut() const
{
    return !document()->pageSize().isNull();
}

// --- the change of a document ------------------------------------------------------------------

void QvParagraphLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    Q_UNUSED(charsRemoved);
    QTextDocument *doc = document();
    // The changed paragraphs' text is new: their lines go (the next layout makes new ones).
    const QTextBlock first = doc->findBlock(qBound(0, from, doc->characterCount() - 1));
    QTextBlock end = doc->findBlock(qMax(0, from + charsAdded - 1));
    if (end.isValid())
        end = end.next();
    for (QTextBlock block = first; block.isValid() && block != end; block = block.next())
        block.clearLayout();

    const int count = doc->blockCount();
    if (!canLayOut()) {
        m_slots.assignZeros(count);
        m_margins.assign(size_t(count), 0);
        m_hasLines.assign(size_t(count), 0);
        m_laid = 0;
        m_idle.stop();
        return;
    }
    const bool whole = from <= 0 && from + charsAdded >= doc->characterCount();
    if (whole || !first.isValid() || currentFrame() != m_frame || m_slots.size() == 0) {
        restart();
        return;
    }

    // The paragraphs from the first changed one to the one holding the change's end replace as
    // many old ones, less the paragraphs the change added.
    const int firstNumber = first.blockNumber();
    const int lastNumber =
        doc->findBlock(qMin(from + charsAdded, doc->characterCount() - 1)).blockNumber();
    const int newSpan = lastNumber - firstNumber + 1;
    const int oldSpan = newSpan - (count - m_slots.size());
    if (oldSpan < 0 || firstNumber + oldSpan > m_slots.size()) {
        restart();
        return;
    }
    const bool wasLaid = firstNumber < m_laid;
    const bool straddles = wasLaid && firstNumber + oldSpan > m_laid;
    const qint64 top = topOf(qMin(firstNumber, m_laid));
    const qint64 oldHeight = m_slots.before(firstNumber + oldSpan) - m_slots.before(firstNumber);
    const qint64 oldTotal = m_slots.total();
    m_slots.splice(firstNumber, oldSpan, newSpan);
    m_margins.erase(m_margins.begin() + firstNumber, m_margins.begin() + firstNumber + oldSpan);
    m_margins.insert(m_margins.begin() + firstNumber, size_t(newSpan), 0);
    m_hasLines.erase(m_hasLines.begin() + firstNumber, m_hasLines.begin() + firstNumber + oldSpan);
    m_hasLines.insert(m_hasLines.begin() + firstNumber, size_t(newSpan), 0);
    // The change reaches below what was laid out: from its first paragraph on, all of it is
    // laid out again as it is needed. Above that line the changed paragraphs are laid out here.
    const int laidAfter = straddles ? firstNumber : wasLaid ? m_laid + newSpan - oldSpan : m_laid;
    // While the writer types, what is left to lay out waits for a pause: a key that arrived
    // during an idle step would wait for it.
    if (laidAfter < m_slots.size())
        m_idle.start(typingPauseMs, this);

    if (!wasLaid)
        return;
    if (straddles) {
        m_laid = firstNumber;
        Q_EMIT documentSizeChanged(documentSize());
        Q_EMIT update(QRectF(0, real(top), qreal(INT_MAX), qreal(INT_MAX)));
        return;
    }
    m_laid += newSpan - oldSpan;
    QTextBlock block = first;
    for (int n = firstNumber; n < firstNumber + newSpan && block.isValid();
         ++n, block = block.next())
        layOut(block);
    // The paragraph below may now sit under another margin.
    if (block.isValid() && block.blockNumber() < m_laid) {
        const int n = block.blockNumber();
        const qint64 margin = block.isVisible() ? marginAbove(block) : 0;
        m_slots.set(n, m_slots.at(n) - m_margins[size_t(n)] + margin);
        m_margins[size_t(n)] = margin;
    }
    const qint64 newHeight = m_slots.before(firstNumber + newSpan) - m_slots.before(firstNumber);
    // What a typed key changed in its paragraph: the lines it rewrapped, not the lines before
    // it, nor the lines after it that hold the same characters as before.
    std::optional<QRectF> typed;
    if (newSpan == 1 && oldSpan == 1) {
        const std::vector<LineSpan> before =
            m_edited.number == firstNumber ? std::move(m_edited.lines) : std::vector<LineSpan>();
        m_edited = {firstNumber, lineSpans(first)};
        if (newHeight == oldHeight && !before.empty())
            typed = changedLines(before, m_edited.lines, from - first.position(), charsRemoved,
                                 charsAdded);
    } else {
        m_edited = {};
    }
    if (newHeight == oldHeight && m_slots.total() == oldTotal) {
        if (typed) {
            if (typed->isValid())
                Q_EMIT update(*typed);
            return;
        }
        // The changed paragraphs' slots, and their lines where they reach out of them.
        QRectF changed(0, real(top), qreal(INT_MAX), real(newHeight));
        const QTextBlock last = block.isValid() ? block.previous() : doc->lastBlock();
        for (const QTextBlock &end : {first, last}) {
            const QTextLayout *layout = place(end);
            const QRectF lines = layout->boundingRect().translated(layout->position());
            changed.setTop(qMin(changed.top(), lines.top()));
            changed.setBottom(qMax(changed.bottom(), lines.bottom()));
        }
        Q_EMIT update(changed);
        return;
    }
    // Everything below moved.
    Q_EMIT update(QRectF(0, real(top), qreal(INT_MAX), qreal(INT_MAX)));
    Q_EMIT documentSizeChanged(documentSize());
}

std::vector<QvParagraphLayout::LineSpan> QvParagraphLayout::lineSpans(const QTextBlock &block) const
{
    std::vector<LineSpan> spans;
    const QTextLayout *layout = place(block);
    const qreal y = layout->position().y();
    spans.reserve(size_t(layout->lineCount()));
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        spans.push_back(
            {line.textStart(), line.textLength(), y + line.y(), y + line.y() + line.height()});
    }
    return spans;
}

QRectF QvParagraphLayout::changedLines(const std::vector<LineSpan> &before,
                                       const std::vector<LineSpan> &after, int at, int removed,
                                       int added)
{
    QRectF changed;
    const int shift = added - removed;
    for (size_t i = 0; i < after.size(); ++i) {
        const LineSpan &now = after[i];
        bool same = i < before.size() && before[i].top == now.top && before[i].length == now.length;
        if (same) {
            // Wholly before the change, at the same place; or wholly after it, the same
            // characters moved along by the change.
            const bool ahead = now.start + now.length <= at && before[i].start == now.start;
            const bool behind = now.start >= at + added && before[i].start == now.start - shift;
            same = ahead || behind;
        }
        if (!same)
            changed |= QRectF(0, now.top, qreal(INT_MAX), now.bottom - now.top);
    }
    if (before.size() != after.size())
        return QRectF(0, after.front().top, qreal(INT_MAX),
                      after.back().bottom - after.front().top);
    return changed;
}

void QvParagraphLayout::restart()
{
    m_edited = {};
    m_frame = currentFrame();
    const int count = document()->blockCount();
    m_slots.assignZeros(count);
    m_margins.assign(size_t(count), 0);
    // Paragraphs that had lines keep the mark: they are laid out again, at the new width.
    m_hasLines.resize(size_t(count), 0);
    m_laid = 0;
    // At least the first paragraph, so that the guessed height of the whole has a base.
    ensureLaidOutThrough(0);
    ensureLaidOutTo(m_viewBottom);
    // The idle steps after a new text or width begin once the view had time for its first
    // frame: started at once, the first of them lands between the text and its first paint.
    m_idle.stop();
    scheduleIdleStep(firstIdleStepDelayMs);
    Q_EMIT documentSizeChanged(documentSize());
    Q_EMIT update(QRectF(0, 0, qreal(INT_MAX), qreal(INT_MAX)));
}

// --- laying out --------------------------------------------------------------------------------

qint64 QvParagraphLayout::marginAbove(const QTextBlock &block) const
{
    const QTextBlock previous = block.previous();
    if (!previous.isValid())
        return 0;
    qreal margin = qMax(block.blockFormat().topMargin(), previous.blockFormat().bottomMargin());
    if (margin > 0)
        margin *= dpiScale(paintDevice());
    return fixed(margin);
}

qint64 QvParagraphLayout::topOf(int number) const
{
    return m_frame.top + m_slots.before(number);
}

void QvParagraphLayout::layOut(const QTextBlock &block) const
{
    const int number = block.blockNumber();
    if (!block.isVisible()) {
        m_margins[size_t(number)] = 0;
        m_slots.set(number, 0);
        return;
    }
    layOutOn(block, block.layout());
    m_hasLines[size_t(number)] = 1;
}

void QvParagraphLayout::layOutOn(const QTextBlock &block, QTextLayout *layout) const
{
    const int number = block.blockNumber();
    const qint64 margin = marginAbove(block);
    const qint64 blockTop = topOf(number) + margin;
    const qint64 bottom = layOutLines(block, layout, blockTop);
    m_margins[size_t(number)] = margin;
    m_slots.set(number, margin + (bottom - blockTop));
}

std::optional<QTextCharFormat> QvParagraphLayout::soleFormat(const QTextBlock &block)
{
    // A fragment of the document carries one format; a paragraph of plain text has one
    // throughout (an input method's composition is the block's own, and its lines are kept).
    std::optional<QTextCharFormat> sole;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat format = it.fragment().charFormat();
        if (sole && *sole != format)
            return std::nullopt;
        sole = format;
    }
    return sole ? sole : std::optional<QTextCharFormat>(block.charFormat());
}

void QvParagraphLayout::measure(const QTextBlock &block) const
{
    const int number = block.blockNumber();
    const std::optional<QTextCharFormat> format =
        m_hasLines[size_t(number)] || !block.isVisible() ? std::nullopt : soleFormat(block);
    if (!format) {
        layOut(block);
        return;
    }
    // Measured on a layout of its own that goes at once: the block's layout, created the first
    // time it is asked for, keeps its lines (about 60 bytes each) for as long as the document
    // lives, even after they are cleared, and most of a long chapter is never seen.
    QTextLayout scratch(block.text(), format->font(), paintDevice());
    layOutOn(block, &scratch);
}

qint64 QvParagraphLayout::layOutLines(const QTextBlock &block, QTextLayout *layout,
                                      qint64 blockTop) const
{
    const QTextDocument *doc = document();
    const QTextBlockFormat format = block.blockFormat();

    QTextOption option = doc->defaultTextOption();
    const Qt::LayoutDirection direction = block.textDirection();
    option.setTextDirection(direction);
    option.setTabs(format.tabPositions());
    Qt::Alignment alignment = doc->defaultTextOption().alignment();
    if (format.hasProperty(QTextFormat::BlockAlignment))
        alignment = format.alignment();
    option.setAlignment(visualAlignment(direction, alignment));
    if (format.nonBreakableLines() || doc->pageSize().width() < 0)
        option.setWrapMode(QTextOption::ManualWrap);
    layout->setTextOption(option);
    const bool wordOrAnywhere = option.wrapMode() == QTextOption::WrapAtWordBoundaryOrAnywhere;

    const qreal scale = dpiScale(paintDevice());
    const qint64 indent =
        format.indent() == 0 ? 0 : fixed(format.indent() * scale * doc->indentWidth());
    const bool rtl = direction == Qt::RightToLeft;
    const qint64 left = m_frame.left + fixed(format.leftMargin()) + (rtl ? 0 : indent);
    const qint64 right = m_frame.right - fixed(format.rightMargin()) - (rtl ? indent : 0);
    layout->setPosition(QPointF(real(m_frame.left), real(blockTop)));

    qint64 y = blockTop;
    qint64 bottom = 0;
    bool firstLine = true;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLeadingIncluded(true);
        qint64 lineLeft = left;
        qint64 lineRight = right;
        if (firstLine) {
            const qint64 textIndent = fixed(format.textIndent());
            if (rtl)
                lineRight -= textIndent;
            else
                lineLeft += textIndent;
            firstLine = false;
        }
        const qint64 width = lineRight - lineLeft;
        line.setLineWidth(real(width));
        if (fixed(line.naturalTextWidth()) > width) {
            // A word wider than the line: as Qt does, break it anywhere for this line.
            line.setLineWidth(real(width));
            if (fixed(line.naturalTextWidth()) > width) {
                if (wordOrAnywhere) {
                    option.setWrapMode(QTextOption::WrapAnywhere);
                    layout->setTextOption(option);
                }
                line.setLineWidth(qMax(line.naturalTextWidth(), real(width)));
                if (wordOrAnywhere) {
                    option.setWrapMode(QTextOption::WordWrap);
                    layout->setTextOption(option);
                }
            }
        }

        const qreal raw = std::ceil(line.ascent() + line.descent() + line.leading());
        const qint64 lineHeight = fixed(format.lineHeight(raw, scale));
        const qint64 lineBottom = fixed(format.lineHeight(line.height(), scale));
        qint64 adjustment = 0;
        if (format.lineHeightType() == QTextBlockFormat::FixedHeight)
            adjustment =
                fixed(line.ascent() + qMax(line.leading(), qreal(0))) - (lineHeight * 4) / 5;
        else if (format.lineHeightType() == QTextBlockFormat::MinimumHeight)
            adjustment = fixed(line.height()) - lineHeight;
        line.setPosition(QPointF(real(lineLeft - m_frame.left), real(y - blockTop - adjustment)));
        bottom = y + lineBottom;
        y += lineHeight;
    }
    layout->endLayout();
    return qMax(y, bottom);
}

template <typename More> void QvParagraphLayout::layOutWhile(More more) const
{
    const qreal before = laidHeight();
    for (QTextBlock block = document()->findBlockByNumber(m_laid);
         block.isValid() && m_laid < m_slots.size() && more(); block = block.next()) {
        measure(block);
        ++m_laid;
    }
    if (laidHeight() != before)
        notifySize();
}

void QvParagraphLayout::ensureLaidOutThrough(int last) const
{
    layOutWhile([this, last] { return m_laid <= last; });
}

void QvParagraphLayout::ensureLaidOutTo(qreal y) const
{
    if (!canLayOut())
        return;
    const qint64 target = fixed(y);
    layOutWhile([this, target] { return topOf(m_laid) <= target; });
}

qreal QvParagraphLayout::laidHeight() const
{
    return real(m_slots.total());
}

void QvParagraphLayout::notifySize() const
{
    auto *self = const_cast<QvParagraphLayout *>(this);
    if (!m_painting) {
        Q_EMIT self->documentSizeChanged(documentSize());
        return;
    }
    // Inside a paint the view must not change its scroll range (and perhaps its width, and
    // with it this layout): it hears of the new size once the paint is over.
    if (std::exchange(m_sizeQueued, true))
        return;
    QMetaObject::invokeMethod(
        self,
        [self] {
            self->m_sizeQueued = false;
            Q_EMIT self->documentSizeChanged(self->documentSize());
        },
        Qt::QueuedConnection);
}

void QvParagraphLayout::scheduleIdleStep(int delayMs)
{
    if (!isComplete() && !m_idle.isActive())
        m_idle.start(delayMs, this);
}

void QvParagraphLayout::timerEvent(QTimerEvent *event)
{
    if (event->timerId() != m_idle.timerId()) {
        QAbstractTextDocumentLayout::timerEvent(event);
        return;
    }
    m_idle.stop();
    if (!canLayOut())
        return;
    QElapsedTimer step;
    step.start();
    layOutWhile([&step] { return step.elapsed() < idleStepMs; });
    scheduleIdleStep();
}

// --- places ----------------------------------------------------------------------------------

QTextLayout *QvParagraphLayout::place(const QTextBlock &block) const
{
    const int number = block.blockNumber();
    // A paragraph only measured so far gets its lines now, at the height it was measured at.
    if (!m_hasLines[size_t(number)] && block.isVisible())
        layOut(block);
    QTextLayout *layout = block.layout();
    const QPointF at(real(m_frame.left), real(topOf(number) + m_margins[size_t(number)]));
    if (layout->position() != at)
        layout->setPosition(at);
    return layout;
}

int QvParagraphLayout::blockNumberAt(qreal y) const
{
    const qint64 offset = fixed(y) - m_frame.top;
    const int number = offset <= 0 ? 0 : m_slots.indexAt(offset);
    return qBound(0, number, m_laid - 1);
}

QSizeF QvParagraphLayout::documentSize() const
{
    if (!canLayOut())
        return QSizeF();
    qint64 height = m_slots.total();
    // While the idle steps go on, the height of the whole is guessed from the part laid out
    // (as Qt's layout does): a view that only saw the part would show and hide its scroll bar
    // at each step, and lay everything out anew for each width.
    if (!isComplete() && m_laid > 0) {
        const qint64 laidCharacters = document()->findBlockByNumber(m_laid).position();
        if (laidCharacters > 0)
            height = height * document()->characterCount() / laidCharacters;
    }
    return QSizeF(m_frame.width, real(m_frame.top + height + m_frame.bottom));
}

QRectF QvParagraphLayout::frameBoundingRect(QTextFrame *frame) const
{
    if (frame != document()->rootFrame())
        return QRectF();
    return QRectF(QPointF(0, 0), documentSize());
}

QRectF QvParagraphLayout::blockBoundingRect(const QTextBlock &block) const
{
    if (!canLayOut() || !block.isValid() || !block.isVisible() || block.document() != document())
        return QRectF();
    ensureLaidOutThrough(block.blockNumber());
    const QTextLayout *layout = place(block);
    QRectF rect = layout->boundingRect();
    rect.moveTopLeft(layout->position());
    return rect;
}

int QvParagraphLayout::hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const
{
    if (!canLayOut() || m_slots.size() == 0)
        return accuracy == Qt::ExactHit ? -1 : 0;
    ensureLaidOutTo(point.y());
    if (m_laid == 0)
        return accuracy == Qt::ExactHit ? -1 : 0;
    const int number = blockNumberAt(point.y());
    const QTextBlock block = document()->findBlockByNumber(number);
    // Below the last paragraph is the end of the text.
    if (number == m_slots.size() - 1 && fixed(point.y()) >= topOf(m_slots.size()))
        return accuracy == Qt::ExactHit ? -1 : block.position() + block.length() - 1;
    const QTextLayout *layout = place(block);
    if (layout->lineCount() == 0)
        return accuracy == Qt::ExactHit ? -1 : block.position();
    const QPointF at = point - layout->position();
    // A line owns the band from its top down to the next line's top: a point under a line's
    // letters, where a fixed line height leaves room, is still on that line.
    QTextLine line = layout->lineAt(0);
    for (int i = 1; i < layout->lineCount() && at.y() >= layout->lineAt(i).y(); ++i)
        line = layout->lineAt(i);
    if (accuracy == Qt::ExactHit &&
        (at.y() < line.y() || at.y() >= line.y() + line.height() || at.x() < line.x() ||
         at.x() > line.x() + line.naturalTextWidth()))
        return -1;
    return block.position() + line.xToCursor(at.x());
}

// --- painting ----------------------------------------------------------------------------------

void QvParagraphLayout::draw(QPainter *painter, const PaintContext &context)
{
    if (!canLayOut() || m_slots.size() == 0)
        return;
    const QRectF clip =
        context.clip.isValid() ? context.clip : QRectF(0, 0, qreal(INT_MAX), qreal(INT_MAX));
    m_painting = true;
    ensureLaidOutTo(clip.bottom());
    m_painting = false;
    if (m_laid == 0)
        return;
    const int cursorWidth = property("cursorWidth").isValid() ? property("cursorWidth").toInt() : 1;
    // A line of a paragraph can reach above its slot (a fixed line height puts the text lower
    // in its slot, or higher): one paragraph more on each side.
    int number = qMax(0, blockNumberAt(clip.top()) - 1);
    bool pastBottom = false;
    for (QTextBlock block = document()->findBlockByNumber(number);
         block.isValid() && number < m_laid; block = block.next(), ++number) {
        if (!block.isVisible())
            continue;
        if (real(topOf(number)) > clip.bottom()) {
            if (pastBottom)
                break;
            pastBottom = true;
        }
        QTextLayout *layout = place(block);
        const int position = block.position();
        const int length = block.length();
        QList<QTextLayout::FormatRange> selections;
        for (const Selection &selection : context.selections) {
            const int start = qMax(0, selection.cursor.selectionStart() - position);
            const int end = qMin(length, selection.cursor.selectionEnd() - position);
            if (end > start)
                selections.append({start, end - start, selection.format});
        }
        painter->setPen(context.palette.color(QPalette::Text));
        layout->draw(painter, QPointF(), selections, clip);
        if (context.cursorPosition >= position && context.cursorPosition < position + length)
            layout->drawCursor(painter, QPointF(), context.cursorPosition - position, cursorWidth);
    }
}
