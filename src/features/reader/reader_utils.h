#pragma once

#include "core/database/tb_book/book.h"
#include "features/reader/reader_page_bean.h"

#include <QList>
#include <QSizeF>
#include <QString>

class ReaderTextMeasurer;
struct ReaderTextStyle;

// Cutting an article's text into pages.
class ReaderUtils
{
public:
    // The line whose average character width the estimate uses (21 characters).
    static constexpr QStringView kProbe = u"一二三四五六七八九十abcde012345";
    // The largest estimate; anything larger (an infinite one among them) is cut to it.
    static constexpr qint64 kMaxEstimate = qint64(1) << 30;

    // The text area of a page in a window of windowSize with a navigation bar navBarHeight
    // high: width - 40 by height - 70 - navBarHeight, plus half of one line's extra leading
    // (fontSize x (lineHeight - 1) / 2), which may reach into the bottom margin.
    static QSizeF pageArea(QSizeF windowSize, qreal navBarHeight, qreal fontSize, qreal lineHeight);

    // About how many characters fill a page of size: the characters of the probe's average
    // width that fit a line times the lines that fit the height, rounded down. Never negative;
    // a size or probe that would give infinity gives kMaxEstimate, one that gives no number 0.
    static qint64 estimateCharsPerPage(QSizeF size, ReaderTextMeasurer &measurer);

    // The pages of text: each the longest piece that the bisection bounded by the estimate
    // finds to fit size (the first page firstPageReserve less high); see the source for the
    // exact rules. Joined, the pages give text back exactly; an empty text gives one empty
    // page; a page never ends inside a surrogate pair.
    static QStringList splitPageTexts(const QString &text, ReaderTextMeasurer &measurer,
                                      QSizeF size, qreal firstPageReserve);
    // The same pages found by measuring every candidate afresh: slow, the reference that the
    // cut above must always equal.
    static QStringList splitPageTextsLiteral(const QString &text, ReaderTextMeasurer &measurer,
                                             QSizeF size, qreal firstPageReserve);

    static QList<ReaderPageBean> splitReaderPageBeans(const Book &book, const Article &article,
                                                      ReaderTextMeasurer &measurer, QSizeF size,
                                                      qreal firstPageReserve);
    static QList<ReaderPageBean> splitReaderPageBeans(const Book &book, const Article &article,
                                                      const ReaderTextStyle &style, QSizeF size,
                                                      qreal firstPageReserve);
};
