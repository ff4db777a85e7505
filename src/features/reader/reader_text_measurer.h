#pragma once

#include <QStringView>
#include <QtGlobal>
#include <memory>
#include <vector>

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
