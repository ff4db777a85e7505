#pragma once

#include "features/reader/reader_text_style.h"

#include <QStringView>
#include <QTextLayout>

#include <memory>
#include <vector>

class QPainter;

// How the pagination measures text. A paragraph is text without "\n"; every line of it is
// lineHeight() high. Tests inject a measurer with fixed character widths.
class ReaderTextMeasurer
{
public:
    virtual ~ReaderTextMeasurer() = default;

    // The lines paragraph takes at width, an empty paragraph one. Counting may stop early:
    // the answer is exact up to stopAfter and stopAfter + 1 for anything longer.
    virtual int paragraphLines(QStringView paragraph, qreal width, int stopAfter) = 0;
    // The lines paragraph takes at width, counted in full, with the offset where each line
    // starts appended to starts. The offsets only help guess where pages will end; the cut
    // checks every guess, so by default the lines are taken to share the paragraph evenly.
    virtual int paragraphLineStarts(QStringView paragraph, qreal width, std::vector<int> &starts);
    // The natural width of text on one line without a width limit.
    virtual qreal singleLineWidth(QStringView text) = 0;
    virtual qreal lineHeight() const = 0;
    // An independent measurer giving the same answers, for use on another thread; none when
    // this one cannot be copied (the cut then measures everything on the calling thread).
    virtual std::unique_ptr<ReaderTextMeasurer> clone() const { return nullptr; }
};

// The one routine that lays the reader's text out, both to measure it and to paint it, so that
// a page shows exactly what its cut measured. One QTextLayout is reused for every paragraph.
class ReaderTextLayout final : public ReaderTextMeasurer
{
public:
    explicit ReaderTextLayout(const ReaderTextStyle &style);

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
