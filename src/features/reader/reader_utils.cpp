#include "features/reader/reader_utils.h"

#include "features/reader/reader_text_painter.h"

#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace {

bool splitsSurrogatePair(const QString &text, qsizetype at)
{
    return at > 0 && at < text.size() && text.at(at - 1).isHighSurrogate() &&
           text.at(at).isLowSurrogate();
}

// The end of the candidate T[from, to) as it is measured: one trailing "\n" is dropped (the
// page keeps it).
qsizetype measuredEnd(const QString &text, qsizetype from, qsizetype to)
{
    return to > from && text.at(to - 1) == QLatin1Char('\n') ? to - 1 : to;
}

// Where the page starting at d ends by the pagination's bisection, with the measurement left to
// fits(from, to, firstPage): does T[from, to) fit a page? Every cut shares it, so cuts can only
// differ in what they measure.
template <typename Fits>
qsizetype pageEnd(const QString &text, qsizetype d, qint64 estimate, Fits &&fits)
{
    const qsizetype length = text.size();
    const bool firstPage = d == 0;
    qsizetype lo = d;
    qsizetype hi = qsizetype(std::min<qint64>(length, d + estimate + 1));
    qsizetype best = d;
    while (lo < hi) {
        const qsizetype mid = lo + (hi - lo) / 2;
        if (fits(d, mid, firstPage)) {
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
    return best;
}

// The pages from the first on, each ending where endOf(its start) says.
template <typename EndOf> QStringList collectPages(const QString &text, EndOf &&endOf)
{
    QStringList pages;
    for (qsizetype d = 0; d < text.size();) {
        const qsizetype end = endOf(d);
        pages.append(text.sliced(d, end - d));
        d = end;
    }
    if (pages.isEmpty())
        pages.append(QString());
    return pages;
}

template <typename Fits> QStringList bisect(const QString &text, qint64 estimate, Fits &&fits)
{
    return collectPages(text, [&](qsizetype d) { return pageEnd(text, d, estimate, fits); });
}

constexpr int kUncounted = -1;
// A count of lines that never stops early.
constexpr int kNoStop = std::numeric_limits<int>::max() - 1;

// The most lines that fit limit when each is lineHeight high, by the same comparison the
// literal cut makes (lines x lineHeight <= limit); 0 when not even one does.
int linesThatFit(qreal limit, qreal lineHeight)
{
    constexpr int kMax = kNoStop;
    const auto fit = [&](qint64 n) {
        return n * lineHeight <= limit;
    };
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

// The paragraphs of a text (each ends before its "\n", which belongs to it) and, once known,
// how many lines each takes in full.
class ParagraphIndex
{
public:
    ParagraphIndex(const QString &text, qreal width)
        : m_text(text)
        , m_width(width)
    {
        for (qsizetype i = text.indexOf(QLatin1Char('\n')); i >= 0;
             i = text.indexOf(QLatin1Char('\n'), i + 1))
            m_breaks.push_back(i);
        m_lines.assign(m_breaks.size() + 1, kUncounted);
    }

    const QString &text() const { return m_text; }
    qreal width() const { return m_width; }
    qsizetype count() const { return qsizetype(m_lines.size()); }
    // The paragraph holding position at.
    qsizetype paragraphOf(qsizetype at) const
    {
        return std::lower_bound(m_breaks.begin(), m_breaks.end(), at) - m_breaks.begin();
    }
    qsizetype start(qsizetype k) const { return k == 0 ? 0 : m_breaks[k - 1] + 1; }
    qsizetype end(qsizetype k) const
    {
        return k < qsizetype(m_breaks.size()) ? m_breaks[k] : m_text.size();
    }
    QStringView view(qsizetype from, qsizetype to) const
    {
        return QStringView(m_text).sliced(from, to - from);
    }

    int &lines(qsizetype k) { return m_lines[k]; }
    // Where the lines of paragraph k start, when it was counted up front.
    const std::vector<int> &lineStarts(qsizetype k) const { return m_lineStarts[k]; }
    bool countedUpFront() const { return !m_lineStarts.empty(); }

    // Counts every paragraph up front on the worker threads, in chunks with a measurer of their
    // own: the same measurement, so the same answers, only sooner. Worth it, and possible, for
    // a long text and a measurer that can be copied.
    void countInParallel(const ReaderTextMeasurer &measurer)
    {
        constexpr qsizetype minParagraphs = 256;
        constexpr qsizetype chunkParagraphs = 64;
        if (count() < minParagraphs || QThreadPool::globalInstance()->maxThreadCount() < 2 ||
            !measurer.clone())
            return;
        m_lineStarts.resize(m_lines.size());
        QList<std::pair<qsizetype, qsizetype>> chunks;
        for (qsizetype k = 0; k < count(); k += chunkParagraphs)
            chunks.append({k, qMin(count(), k + chunkParagraphs)});
        QtConcurrent::blockingMap(chunks, [&](const std::pair<qsizetype, qsizetype> &chunk) {
            const std::unique_ptr<ReaderTextMeasurer> own = measurer.clone();
            for (qsizetype k = chunk.first; k < chunk.second; ++k)
                m_lines[k] =
                    own->paragraphLineStarts(view(start(k), end(k)), m_width, m_lineStarts[k]);
        });
    }

private:
    const QString &m_text;
    qreal m_width;
    std::vector<qsizetype> m_breaks;
    std::vector<int> m_lines;
    std::vector<std::vector<int>> m_lineStarts;
};

// Measures candidates from what is already known: a paragraph wholly inside a candidate is laid
// out once for the whole text, the piece a page starts with once per page, and only the
// paragraph a candidate ends in afresh, no further than the lines still free. Gives exactly the
// answers of a fresh measurement of every candidate. One per thread: once the index is counted
// up front, it only reads it.
class CandidateMeasure
{
public:
    CandidateMeasure(ParagraphIndex &index, ReaderTextMeasurer &measurer)
        : m_index(index)
        , m_measurer(measurer)
    {}

    // Does T[from, to) fit in maxLines lines?
    bool fits(qsizetype from, qsizetype to, int maxLines)
    {
        if (maxLines <= 0)
            return false;
        if (from != m_pageStart) {
            m_pageStart = from;
            m_firstLines = kUncounted;
        }
        const qsizetype end = measuredEnd(m_index.text(), from, to);
        const qsizetype first = m_index.paragraphOf(from);
        const qsizetype last = m_index.paragraphOf(end);
        if (first == last)
            return piece(first, from, end, maxLines) <= maxLines;
        qint64 lines = firstPieceLines(first, from);
        for (qsizetype k = first + 1; k < last && lines < maxLines; ++k)
            lines += paragraphLines(k);
        // The last piece takes at least one line.
        if (lines + 1 > maxLines)
            return false;
        return lines + piece(last, m_index.start(last), end, int(maxLines - lines)) <= maxLines;
    }

private:
    int measure(qsizetype from, qsizetype to, int stopAfter)
    {
        return m_measurer.paragraphLines(m_index.view(from, to), m_index.width(), stopAfter);
    }

    int paragraphLines(qsizetype k)
    {
        int &lines = m_index.lines(k);
        if (lines == kUncounted)
            lines = measure(m_index.start(k), m_index.end(k), kNoStop);
        return lines;
    }

    int firstPieceLines(qsizetype k, qsizetype from)
    {
        if (from == m_index.start(k))
            return paragraphLines(k);
        if (m_firstLines == kUncounted)
            m_firstLines = measure(from, m_index.end(k), kNoStop);
        return m_firstLines;
    }

    // The lines of T[from, to) inside paragraph k: exact up to maxLines, more beyond.
    int piece(qsizetype k, qsizetype from, qsizetype to, int maxLines)
    {
        if (to == m_index.end(k))
            return firstPieceLines(k, from);
        return measure(from, to, maxLines);
    }

    ParagraphIndex &m_index;
    ReaderTextMeasurer &m_measurer;
    qsizetype m_pageStart = -1;
    int m_firstLines = kUncounted;
};

// Guesses the answers of CandidateMeasure from where each paragraph's lines start when it is laid
// out whole, taking every line of a piece to be a line of its paragraph's layout. Nothing is
// laid out; a guess is only ever a starting point that the real measurement checks.
class GuessMeasure
{
public:
    explicit GuessMeasure(const ParagraphIndex &index)
        : m_index(index)
    {}

    bool fits(qsizetype from, qsizetype to, int maxLines) const
    {
        const qsizetype end = measuredEnd(m_index.text(), from, to);
        const qsizetype first = m_index.paragraphOf(from);
        const qsizetype last = m_index.paragraphOf(end);
        if (first == last)
            return span(first, from, end) <= maxLines;
        qint64 lines = span(first, from, m_index.end(first));
        for (qsizetype k = first + 1; k <= last && lines <= maxLines; ++k)
            lines += span(k, m_index.start(k), k == last ? end : m_index.end(k));
        return lines <= maxLines;
    }

private:
    // The line of paragraph k's layout that position at (relative to the paragraph) falls in.
    qsizetype lineAt(qsizetype k, qsizetype at) const
    {
        const std::vector<int> &starts = m_index.lineStarts(k);
        return std::max<qsizetype>(0, std::upper_bound(starts.begin(), starts.end(), at) -
                                          starts.begin() - 1);
    }
    qint64 span(qsizetype k, qsizetype from, qsizetype to) const
    {
        const qsizetype start = m_index.start(k);
        if (to <= from)
            return 1;
        return lineAt(k, to - 1 - start) - lineAt(k, from - start) + 1;
    }

    const ParagraphIndex &m_index;
};

// The cut of a long text on the worker threads. The page starts are guessed and every guessed
// page is cut by the real bisection at once; where a guess was a little off (the piece before a
// punctuation mark may fill a line further than its whole paragraph's layout does), the pages
// starting where such real cuts ended are cut at once too. The pages are then read off from the
// start, each from the bisection at its real start; where that start was never cut, the guesses
// went astray, and they begin afresh from it, as far ahead as the last ones held. So the pages
// are exactly those of cutting one after another.
template <typename FitsWith>
QStringList cutGuessedPagesInParallel(ParagraphIndex &index, ReaderTextMeasurer &measurer,
                                      qint64 estimate, FitsWith &&fitsWith)
{
    constexpr qsizetype chunkPages = 8;
    constexpr int followRounds = 2;
    const QString &text = index.text();
    const GuessMeasure guess(index);
    // Where the real bisection ends the page starting at a start.
    std::unordered_map<qsizetype, qsizetype> endOf;

    // Cuts the pages starting at starts on the worker threads; gives their ends.
    const auto cutAll = [&](const std::vector<qsizetype> &starts) {
        std::vector<qsizetype> ends(starts.size());
        QList<std::pair<qsizetype, qsizetype>> chunks;
        for (qsizetype j = 0; j < qsizetype(starts.size()); j += chunkPages)
            chunks.append({j, std::min(qsizetype(starts.size()), j + chunkPages)});
        QtConcurrent::blockingMap(chunks, [&](const std::pair<qsizetype, qsizetype> &chunk) {
            const std::unique_ptr<ReaderTextMeasurer> own = measurer.clone();
            CandidateMeasure measure(index, *own);
            for (qsizetype j = chunk.first; j < chunk.second; ++j)
                ends[j] = pageEnd(text, starts[j], estimate, fitsWith(measure));
        });
        for (size_t j = 0; j < starts.size(); ++j)
            endOf.emplace(starts[j], ends[j]);
        return ends;
    };
    // Cuts up to pages guessed pages from the real start from on, then a few rounds of the
    // pages following the real ends just found.
    const auto cutAhead = [&](qsizetype from, qsizetype pages) {
        std::vector<qsizetype> starts;
        for (qsizetype d = from, n = 0; d < text.size() && n < pages;
             d = pageEnd(text, d, estimate, fitsWith(guess)), ++n) {
            if (!endOf.count(d))
                starts.push_back(d);
        }
        for (int round = 0; round <= followRounds && !starts.empty(); ++round) {
            const std::vector<qsizetype> ends = cutAll(starts);
            starts.clear();
            for (const qsizetype end : ends) {
                if (end < text.size() && !endOf.count(end))
                    starts.push_back(end);
            }
            std::sort(starts.begin(), starts.end());
            starts.erase(std::unique(starts.begin(), starts.end()), starts.end());
        }
    };

    // The first guesses reach to the end of the text, later ones twice as far as the last held.
    // Guesses that keep going astray are not worth their work: beyond the first ones and two
    // more cuts for every page read off, a page whose start was never cut is cut here alone.
    CandidateMeasure measure(index, measurer);
    qsizetype held = 0;
    qsizetype read = 0;
    qsizetype firstCuts = -1;
    return collectPages(text, [&](qsizetype d) {
        ++read;
        auto known = endOf.find(d);
        if (known == endOf.end()) {
            if (firstCuts >= 0 && qsizetype(endOf.size()) > firstCuts + 2 * read)
                return pageEnd(text, d, estimate, fitsWith(measure));
            cutAhead(d, firstCuts < 0 ? text.size() : std::max(2 * chunkPages, 2 * held));
            if (firstCuts < 0)
                firstCuts = qsizetype(endOf.size());
            known = endOf.find(d);
            held = 0;
        }
        ++held;
        return known->second;
    });
}

// The height of T[from, to) measured afresh: every paragraph laid out in full.
qreal freshHeight(const QString &text, qsizetype from, qsizetype to, ReaderTextMeasurer &measurer,
                  qreal width)
{
    const QStringView candidate =
        QStringView(text).sliced(from, measuredEnd(text, from, to) - from);
    qint64 lines = 0;
    for (const QStringView paragraph : candidate.split(QLatin1Char('\n')))
        lines += measurer.paragraphLines(paragraph, width, kNoStop);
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
    const qreal estimate =
        std::floor(size.width() / (probeWidth / kProbe.size()) * (size.height() / probeHeight));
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
    // The bisection's question put to a measure, with the first page's lines or the others'.
    const auto fitsWith = [&](auto &measure) {
        return [&measure, firstLines, otherLines](qsizetype from, qsizetype to, bool firstPage) {
            return measure.fits(from, to, firstPage ? firstLines : otherLines);
        };
    };
    ParagraphIndex index(text, size.width());
    index.countInParallel(measurer);
    if (index.countedUpFront())
        return cutGuessedPagesInParallel(index, measurer, estimate, fitsWith);
    CandidateMeasure measure(index, measurer);
    return bisect(text, estimate, fitsWith(measure));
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
    ReaderTextPainter layout(style);
    return splitReaderPageBeans(book, article, layout, size, firstPageReserve);
}
