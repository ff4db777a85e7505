#include "features/reader/reader_text_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>
#include <limits>

ReaderTextPainter::ReaderTextPainter(const ReaderTextStyle &style)
    : m_style(style)
    , m_font(style.font())
{
    m_layout.setFont(m_font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    m_layout.setTextOption(option);
    // The extra leading of the fixed line height is shared evenly above and below the glyphs.
    m_glyphOffset = (lineHeight() - QFontMetricsF(m_font).height()) / 2;
}

std::unique_ptr<ReaderTextMeasurer> ReaderTextPainter::clone() const
{
    return std::make_unique<ReaderTextPainter>(m_style);
}

void ReaderTextPainter::setParagraph(QStringView paragraph)
{
    // The layout only reads the characters while this call's caller runs; no copy is needed.
    m_layout.setText(QString::fromRawData(paragraph.data(), paragraph.size()));
}

int ReaderTextPainter::paragraphLines(QStringView paragraph, qreal width, int stopAfter)
{
    setParagraph(paragraph);
    m_layout.beginLayout();
    int lines = 0;
    while (lines <= stopAfter) {
        QTextLine line = m_layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        ++lines;
    }
    m_layout.endLayout();
    m_layout.clearLayout();
    return qMax(1, lines);
}

int ReaderTextPainter::paragraphLineStarts(QStringView paragraph, qreal width,
                                           std::vector<int> &starts)
{
    setParagraph(paragraph);
    m_layout.beginLayout();
    int lines = 0;
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLineWidth(width);
        starts.push_back(line.textStart());
        ++lines;
    }
    m_layout.endLayout();
    m_layout.clearLayout();
    if (lines == 0)
        starts.push_back(0);
    return qMax(1, lines);
}

qreal ReaderTextPainter::singleLineWidth(QStringView text)
{
    setParagraph(text);
    m_layout.beginLayout();
    QTextLine line = m_layout.createLine();
    qreal width = 0;
    if (line.isValid()) {
        line.setLineWidth(std::numeric_limits<qreal>::max() / 4);
        width = line.naturalTextWidth();
    }
    m_layout.endLayout();
    m_layout.clearLayout();
    return width;
}

void ReaderTextPainter::paint(QPainter &painter, const QString &text, const QPointF &topLeft,
                              qreal width, qreal maxHeight)
{
    const qreal lh = lineHeight();
    QList<QPair<QPointF, QColor>> passes;
    for (const QvShadow &shadow : m_style.weight.shadows)
        passes.append({shadow.offset, shadow.colour});
    passes.append({QPointF(), m_style.colour});

    painter.save();
    painter.setFont(m_font);
    painter.setClipRect(QRectF(topLeft, QSizeF(width + 2, maxHeight)), Qt::IntersectClip);
    qreal y = 0;
    qsizetype start = 0;
    while (start <= text.size() && y < maxHeight) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        // A trailing "\n" ends the last paragraph; it opens no empty one of its own (the
        // measurement drops it too).
        if (start == text.size() && start > 0)
            break;
        setParagraph(QStringView(text).sliced(start, end - start));
        m_layout.beginLayout();
        QList<qreal> tops;
        while (true) {
            QTextLine line = m_layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y + m_glyphOffset));
            tops.append(y);
            y += lh;
        }
        m_layout.endLayout();
        if (tops.isEmpty())
            y += lh;
        for (const auto &[shift, colour] : passes) {
            painter.setPen(colour);
            for (int i = 0; i < m_layout.lineCount() && tops[i] < maxHeight; ++i)
                m_layout.lineAt(i).draw(&painter, topLeft + shift);
        }
        m_layout.clearLayout();
        start = end + 1;
    }
    painter.restore();
}
