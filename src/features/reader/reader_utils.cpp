#include "features/reader/reader_utils.h"

#include "features/reader/reader_text_measurer.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

bool splitsSurrogatePair(const QString &text, qsizetype at)
{
    return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate()
           && text.at(at).isLowSurrogate();
}

// The end of the candidate T[from, to) as it is measured: one trailing "\n" is dropped (the
// page keeps it).
qsizetype measuredEnd(const QString &text, qsizetype from, qsizetype to)
{
    return to > from && text.at(to - 1) == QLatin1Char('\n') ? to - 1 : to;
}

// The pagination's bisection, with the measurement left to fits(from, to, firstPage): does
// T[from, to) fit a page? Both cuts share it, so they can only differ in what they measure.
template<typename Fits>
QStringList bisect(const QString &text, qint64 estimate, Fits &&fits)
{
    QStringList pages;
    const qsizetype length = text.size();
    qsizetype d = 0;
    while (d < length) {
        qsizetype lo = d;
        qsizetype hi = qsizetype(std::min<qint64>(length, d + estimate + 1));
        qsizetype best = d;
        while (lo < hi) {
            const qsizetype mid = lo + (hi - lo) / 2;
            if (fits(d, mid, pages.isEmpty())) {
                best = mid;
                lo = mid + 1;
            } else {
                hi = mid;
            }
        }
        // Not even the empty text fits (a huge font): one character a page, so the cut ends.
        if (best == d)
            best = d + 1;
        // An emoji is never cut in two: end before it, or after it when it is all there is.
        if (splitsSurrogatePair(text, best))
            best = best - 1 > d ? best - 1 : best + 1;
        // The search never tries the whole remainder (hi is exclusive), so one character left
        // over, a surrogate pair being one, joins the page before it.
        const qsizetype rest = length - best;
        if (rest == 1 || (rest == 2 && splitsSurrogatePair(text, best + 1)))
            best = length;
        pages.append(text.sliced(d, best - d));
        d = best;
    }
    if (pages.isEmpty())
        pages.append(QString());
    return pages;
}

// The most lines that fit limit when each is lineHeight high, by the same comparison the
// literal cut makes (lines x lineHeight <= limit); 0 when not even one does.
int linesThatFit(qreal limit, qreal lineHeight)
{
    constexpr int kMax = std::numeric_limits<int>::max() - 1;
    const auto fit = [&](qint64 n) { return n * lineHeight <= limit; };
    if (!fit(1))
        return 0;
    if (!(lineHeight > 0) || std::isinf(limit))
        return kMax;
    qint64 n = qint64(std::min<qreal>(std::floor(limit / lineHeight), kMax));
    while (n < kMax && fit(n + 1))
        ++n;
    while (n > 0 && !fit(n))
        --n;
    return int(n);
}

// Measures candidates from what is already known: a paragraph wholly inside a candidate is laid
// out once for the whole text, the piece a page starts with once per page, and only the
// paragraph a candidate ends in afresh, no further than the lines still free. Gives exactly the
// answers of a fresh measurement of every candidate.
class CandidateMeasure
{
public:
    CandidateMeasure(const QString &text, ReaderTextMeasurer &measurer, qreal width)
        : m_text(text)
        , m_measurer(measurer)
        , m_width(width)
    {
        for (qsizetype i = text.indexOf(QLatin1Char('\n')); i >= 0;
             i = text.indexOf(QLatin1Char('\n'), i + 1))
            m_breaks.push_back(i);
        m_paragraphLines.assign(m_breaks.size() + 1, -1);
        countParagraphsInParallel();
    }

    // Does T[from, to) fit in maxLines lines?
    bool fits(qsizetype from, qsizetype to, int maxLines)
    {
        if (maxLines <= 0)
            return false;
        if (from != m_pageStart) {
            m_pageStart = from;
            m_firstLines = -1;
        }
        const qsizetype end = measuredEnd(m_text, from, to);
        const qsizetype first = paragraphOf(from);
        const qsizetype last = paragraphOf(end);
        if (first == last)
            return piece(first, from, end, maxLines) <= maxLines;
        qint64 lines = firstPieceLines(first, from);
        for (qsizetype k = first + 1; k < last && lines < maxLines; ++k)
            lines += paragraphLines(k);
        // The last piece takes at least one line.
        if (lines + 1 > maxLines)
            return false;
        return lines + piece(last, paragraphStart(last), end, int(maxLines - lines)) <= maxLines;
    }

private:
    // The paragraph holding position at (its "\n" belongs to it, as its end).
    qsizetype paragraphOf(qsizetype at) const
    {
        return std::lower_bound(m_breaks.begin(), m_breaks.end(), at) - m_breaks.begin();
    }
    qsizetype paragraphStart(qsizetype k) const { return k == 0 ? 0 : m_breaks[k - 1] + 1; }
    qsizetype paragraphEnd(qsizetype k) const
    {
        return k < qsizetype(m_breaks.size()) ? m_breaks[k] : m_text.size();
    }

    // A long text's whole paragraphs are counted up front on the worker threads, each chunk
    // with a measurer of its own: the same measurement, so the same answers, only sooner.
    void countParagraphsInParallel()
    {
        constexpr qsizetype minParagraphs = 256;
        constexpr qsizetype chunkParagraphs = 64;
        const qsizetype count = qsizetype(m_paragraphLines.size());
        if (count < minParagraphs || QThreadPool::globalInstance()->maxThreadCount() < 2)
            return;
        if (!m_measurer.clone())
            return;
        QList<std::pair<qsizetype, qsizetype>> chunks;
        for (qsizetype k = 0; k < count; k += chunkParagraphs)
            chunks.append({k, qMin(count, k + chunkParagraphs)});
        QtConcurrent::blockingMap(chunks, [this](const std::pair<qsizetype, qsizetype> &chunk) {
            const std::unique_ptr<ReaderTextMeasurer> measurer = m_measurer.clone();
            for (qsizetype k = chunk.first; k < chunk.second; ++k)
                m_paragraphLines[k] = measureParagraph(*measurer, k);
        });
    }

    int measureParagraph(ReaderTextMeasurer &measurer, qsizetype k) const
    {
        const qsizetype start = paragraphStart(k);
        return measurer.paragraphLines(QStringView(m_text).sliced(start, paragraphEnd(k) - start),
                                       m_width, std::numeric_limits<int>::max() - 1);
    }

    int paragraphLines(qsizetype k)
    {
        int &lines = m_paragraphLines[k];
        if (lines < 0)
            lines = measureParagraph(m_measurer, k);
        return lines;
    }

    int firstPieceLines(qsizetype k, qsizetype from)
    {
        if (from == paragraphStart(k))
            return paragraphLines(k);
        if (m_firstLines < 0)
            m_firstLines = m_measurer.paragraphLines(
                QStringView(m_text).sliced(from, paragraphEnd(k) - from), m_width,
                std::numeric_limits<int>::max() - 1);
        return m_firstLines;
    }

    // The lines of T[from, to) inside paragraph k: exact up to maxLines, more beyond.
    int piece(qsizetype k, qsizetype from, qsizetype to, int maxLines)
    {
        if (to == paragraphEnd(k))
            return from == paragraphStart(k) ? paragraphLines(k) : firstPieceLines(k, from);
        return m_measurer.paragraphLines(QStringView(m_text).sliced(from, to - from), m_width,
                                         maxLines);
    }

    const QString &m_text;
    ReaderTextMeasurer &m_measurer;
    qreal m_width;
    std::vector<qsizetype> m_breaks;
    std::vector<int> m_paragraphLines;
    qsizetype m_pageStart = -1;
    int m_firstLines = -1;
};

// The height of T[from, to) measured afresh: every paragraph laid out in full.
qreal freshHeight(const QString &text, qsizetype from, qsizetype to, ReaderTextMeasurer &measurer,
                  qreal width)
{
    const QStringView candidate = QStringView(text).sliced(from, measuredEnd(text, from, to) - from);
    qint64 lines = 0;
    for (const QStringView paragraph : candidate.split(QLatin1Char('\n')))
        lines += measurer.paragraphLines(paragraph, width, std::numeric_limits<int>::max() - 1);
    return lines * measurer.lineHeight();
}

} // namespace

QSizeF ReaderUtils::pageArea(QSizeF windowSize, qreal navBarHeight, qreal fontSize,
                             qreal lineHeight)
{
    return {windowSize.width() - 40,
            windowSize.height() - 10 - 30 - 30 - navBarHeight + fontSize * (lineHeight - 1) * 0.5};
}

qint64 ReaderUtils::estimateCharsPerPage(QSizeF size, ReaderTextMeasurer &measurer)
{
    const qreal probeWidth = measurer.singleLineWidth(kProbe);
    const qreal probeHeight = measurer.lineHeight();
    const qreal estimate = std::floor(size.width() / (probeWidth / kProbe.size())
                                      * (size.height() / probeHeight));
    if (std::isnan(estimate) || estimate <= 0)
        return 0;
    if (estimate >= qreal(kMaxEstimate))
        return kMaxEstimate;
    return qint64(estimate);
}

QStringList ReaderUtils::splitPageTexts(const QString &text, ReaderTextMeasurer &measurer,
                                        QSizeF size, qreal firstPageReserve)
{
    const qint64 estimate = estimateCharsPerPage(size, measurer);
    const int firstLines = linesThatFit(size.height() - firstPageReserve, measurer.lineHeight());
    const int otherLines = linesThatFit(size.height(), measurer.lineHeight());
    CandidateMeasure measure(text, measurer, size.width());
    return bisect(text, estimate, [&](qsizetype from, qsizetype to, bool firstPage) {
        return measure.fits(from, to, firstPage ? firstLines : otherLines);
    });
}

QStringList ReaderUtils::splitPageTextsLiteral(const QString &text, ReaderTextMeasurer &measurer,
                                               QSizeF size, qreal firstPageReserve)
{
    const qint64 estimate = estimateCharsPerPage(size, measurer);
    return bisect(text, estimate, [&](qsizetype from, qsizetype to, bool firstPage) {
        const qreal limit = firstPage ? size.height() - firstPageReserve : size.height();
        // Greater, or not a number, does not fit.
        return freshHeight(text, from, to, measurer, size.width()) <= limit;
    });
}

QList<ReaderPageBean> ReaderUtils::splitReaderPageBeans(const Book &book, const Article &article,
                                                        ReaderTextMeasurer &measurer, QSizeF size,
                                                        qreal firstPageReserve)
{
    const QStringList texts = splitPageTexts(article.text, measurer, size, firstPageReserve);
    QList<ReaderPageBean> pages;
    pages.reserve(texts.size());
    for (int i = 0; i < texts.size(); ++i)
        pages.append({i, int(texts.size()), book.name, texts[i], article});
    return pages;
}

QList<ReaderPageBean> ReaderUtils::splitReaderPageBeans(const Book &book, const Article &article,
                                                        const ReaderTextStyle &style, QSizeF size,
                                                        qreal firstPageReserve)
{
    ReaderTextLayout layout(style);
    return splitReaderPageBeans(book, article, layout, size, firstPageReserve);
}
