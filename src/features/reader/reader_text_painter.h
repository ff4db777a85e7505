#pragma once

#include "features/reader/reader_text_measurer.h"
#include "features/reader/reader_text_style.h"

#include <QFont>
#include <QStringView>
#include <QTextLayout>
#include <memory>
#include <vector>

class QPainter;

// The one routine that lays the reader's text out, both to measure it and to paint it, so that
// a page shows exactly what its cut measured. One QTextLayout is reused for every paragraph.
class ReaderTextPainter final : public ReaderTextMeasurer
{
public:
    explicit ReaderTextPainter(const ReaderTextStyle &style);

    int paragraphLines(QStringView paragraph, qreal width, int stopAfter) override;
    int paragraphLineStarts(QStringView paragraph, qreal width, std::vector<int> &starts) override;
    qreal singleLineWidth(QStringView text) override;
    qreal lineHeight() const override { return m_style.linePixels(); }
    std::unique_ptr<ReaderTextMeasurer> clone() const override;

    // Paints text ("\n" separating paragraphs) from topLeft at width, one line every
    // lineHeight(), in the style's colour with the stroke-weight shadows under it, clipped to
    // maxHeight: a page that a joined leftover character made taller than its area never
    // paints over what lies below it.
    void paint(QPainter &painter, const QString &text, const QPointF &topLeft, qreal width,
               qreal maxHeight);

    const ReaderTextStyle &style() const { return m_style; }

private:
    void setParagraph(QStringView paragraph);

    ReaderTextStyle m_style;
    QFont m_font;
    QTextLayout m_layout;
    qreal m_glyphOffset = 0;
};
