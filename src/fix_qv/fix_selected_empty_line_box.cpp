#include "fix_qv/fix_selected_empty_line_box.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>

namespace {
bool isBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::LineSeparator;
}

// j starts a line when it is 0 or follows a break ("\r\n" is one break: its middle is no start),
// and the line is empty when j is the end or a break follows.
bool startsEmptyLine(const QString &text, int j)
{
    const int n = int(text.size());
    if (j > 0) {
        if (!isBreak(text[j - 1]))
            return false;
        if (text[j - 1] == u'\r' && j < n && text[j] == u'\n')
            return false;
    }
    return j == n || isBreak(text[j]);
}
} // namespace

QList<QRectF> FixSelectedEmptyLineBox::addEmptyLineBoxes(QList<QRectF> boxes, const QString &text,
                                                         int start, int end,
                                                         std::optional<qreal> rootFontSize,
                                                         const CharBox &charBox,
                                                         const CaretRect &caretRect)
{
    if (start > end)
        std::swap(start, end);
    if (start == end || text.isEmpty())
        return boxes;
    start = qMax(0, start);
    end = qMin(int(text.size()), end);
    const qreal width = emptyLineBoxWidth(rootFontSize);
    for (int j = start; j <= end; ++j) {
        if (!startsEmptyLine(text, j))
            continue;
        std::optional<QRectF> box;
        if (j < text.size() && charBox)
            box = charBox(j);
        qreal left, top, bottom;
        if (box) {
            left = box->left();
            top = box->top();
            bottom = box->bottom();
        } else {
            const QRectF caret = caretRect ? caretRect(j) : QRectF();
            left = caret.left();
            top = caret.top();
            bottom = caret.top() + caret.height();
        }
        boxes.append(QRectF(QPointF(left, top), QPointF(left + width, bottom)));
    }
    std::stable_sort(boxes.begin(), boxes.end(), [](const QRectF &a, const QRectF &b) {
        if (a.bottom() != b.bottom())
            return a.bottom() < b.bottom();
        return a.left() < b.left();
    });
    return boxes;
}

QList<QRectF> FixSelectedEmptyLineBox::documentBoxes(QTextDocument *document, const QString &text,
                                                     int start, int end, qreal rootFontSize,
                                                     std::optional<std::pair<int, int>> visible)
{
    if (start > end)
        std::swap(start, end);
    QList<QRectF> boxes;
    if (!document || start == end)
        return boxes;
    QAbstractTextDocumentLayout *layout = document->documentLayout();
    const int length = int(text.size());
    start = qBound(0, start, length);
    end = qBound(0, end, length);
    if (visible) {
        // Only the lines in view: a select-all of a long chapter measures one screen.
        start = qMax(start, visible->first);
        end = qMin(end, visible->second);
        if (start > end)
            return boxes;
    }
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() <= end;
         block = block.next()) {
        // The place first, then the lines (see caretRect).
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        QTextLayout *blockLayout = block.layout();
        if (!blockLayout)
            continue;
        const int base = block.position();
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            const int lineStart = base + line.textStart();
            const int lineEnd = lineStart + line.textLength();
            const int from = qMax(start, lineStart);
            const int to = qMin(end, lineEnd);
            if (from >= to)
                continue;
            const qreal x1 = line.cursorToX(from - base);
            const qreal x2 = line.cursorToX(to - base);
            if (x1 == x2)
                continue;
            boxes.append(QRectF(origin.x() + qMin(x1, x2), origin.y() + line.y(), qAbs(x2 - x1),
                                line.height()));
        }
    }
    auto caretAt = [document](int offset) {
        return caretRect(document, offset);
    };
    return addEmptyLineBoxes(boxes, text, start, end, rootFontSize, caretAt,
                             [&](int offset) { return caretAt(offset).value_or(QRectF()); });
}

std::optional<QRectF> FixSelectedEmptyLineBox::caretRect(const QTextDocument *document, int offset)
{
    const QTextBlock block = document->findBlock(offset);
    if (!block.isValid() || !block.layout())
        return std::nullopt;
    // First the paragraph's place: a layout that only measured a paragraph gives it its lines
    // when it is asked for it.
    const QPointF origin = document->documentLayout()->blockBoundingRect(block).topLeft();
    const QTextLine line = block.layout()->lineForTextPosition(offset - block.position());
    if (!line.isValid())
        return std::nullopt;
    const qreal x = line.cursorToX(offset - block.position());
    return QRectF(origin.x() + x, origin.y() + line.y(), 0, line.height());
}
