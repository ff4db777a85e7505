#pragma once

#include "core/enums/editor_title_bar_type.h"

#include <QList>
#include <QString>

// How the editor title bar fits its entries into the width it is offered. Pure: widths in,
// shown and overflowing entries out.
namespace EditorTitleFit {

// The left gap before the first entry.
inline constexpr qreal kLeadingGap = 6;
// Kept free for the overflow button and its margin once anything overflows.
inline constexpr qreal kOverflowReserve = 34;
inline constexpr qreal kDividerWidth = 7;
inline constexpr qreal kSyncBaseWidth = 50;

struct Entry
{
    qreal width = 0;
    bool isDivider = false;
};

struct Result
{
    // Indices of the shown entries, in order; never ending in a separator.
    QList<int> shown;
    // The width the last shown entry is cut to, when the fit cut it; else negative.
    qreal cutWidth = -1;
    // Indices from the cut on, separators included; empty when everything fits.
    QList<int> overflow;
};

// A label's width by style: "short" labels have fewer than four characters. In onlyIcon the
// width ignores the text scale.
qreal labelWidth(EditorTitleBarType style, const QString &label, qreal textScale);
qreal dividerWidth();
qreal syncWidth(qreal textScale);

Result fit(const QList<Entry> &entries, qreal width);

} // namespace EditorTitleFit
