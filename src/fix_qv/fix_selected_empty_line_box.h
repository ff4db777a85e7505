#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QTextDocument;

// Selection boxes that also show selected empty lines. The layout gives no box for a line
// without characters, so a selection across blank lines between paragraphs would look as if
// it skipped them; each selected empty line gets a box 0.3 times the font size wide.
class FixSelectedEmptyLineBox
{
public:
    // Box of the line break at offset j (left, top, bottom), when the layout has one.
    using CharBox = std::function<std::optional<QRectF>(int offset)>;
    // The caret at offset j (its left, top and full height).
    using CaretRect = std::function<QRectF(int offset)>;

    // boxes: the layout's boxes of [start, end) (without paint offset). Adds a box for every
    // offset j, start <= j <= end, that starts an empty line, then sorts by bottom, then left.
    // A collapsed selection or an empty text gives boxes back as they are.
    static QList<QRectF> addEmptyLineBoxes(QList<QRectF> boxes, const QString &text, int start,
                                           int end, std::optional<qreal> rootFontSize,
                                           const CharBox &charBox, const CaretRect &caretRect);

    static qreal emptyLineBoxWidth(std::optional<qreal> rootFontSize)
    {
        return 0.3 * rootFontSize.value_or(14.0);
    }

    // The boxes of [start, end) of a laid-out document in document coordinates: one box per
    // line part, as high as the line and as wide as its characters, plus the empty-line boxes.
    // Only the offsets within visible (first and last offset in view, when given) are measured,
    // so a long selection stays cheap. text must be the document's text ("\n" breaks).
    static QList<QRectF> documentBoxes(QTextDocument *document, const QString &text, int start,
                                       int end, qreal rootFontSize,
                                       std::optional<std::pair<int, int>> visible = std::nullopt);

    // The caret at offset in document coordinates (zero width, as high as its line), when the
    // offset's line is laid out.
    static std::optional<QRectF> caretRect(const QTextDocument *document, int offset);
};
