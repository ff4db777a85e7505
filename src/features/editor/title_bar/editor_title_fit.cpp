#include "features/editor/title_bar/editor_title_fit.h"

namespace EditorTitleFit {

qreal labelWidth(EditorTitleBarType style, const QString &label, qreal textScale)
{
    const bool isShort = label.size() < 4;
    switch (style) {
    case EditorTitleBarType::labelAndIcon:
        return (isShort ? 50 : 58) * textScale;
    case EditorTitleBarType::onlyIcon:
        return 52;
    case EditorTitleBarType::onlyLabel:
        return (isShort ? 52 : 66) * textScale;
    }
    return 52;
}

qreal dividerWidth()
{
    return kDividerWidth;
}

qreal syncWidth(qreal textScale)
{
    return kSyncBaseWidth * textScale;
}

Result fit(const QList<Entry> &entries, qreal width)
{
    Result result;
    qreal total = 0;
    for (const Entry &entry : entries)
        total += entry.width;
    if (total <= width - kLeadingGap) {
        for (int i = 0; i < entries.size(); ++i)
            result.shown << i;
        return result;
    }

    const qreal available = width - kLeadingGap - kOverflowReserve;
    qreal used = 0;
    int cut = entries.size();
    for (int i = 0; i < entries.size(); ++i) {
        const Entry &entry = entries[i];
        if (used + entry.width <= available) {
            used += entry.width;
            continue;
        }
        const qreal rest = available - used;
        if (!entry.isDivider && rest >= entry.width * 2 / 3) {
            result.cutWidth = rest;
            cut = i + 1;
        } else {
            cut = i;
        }
        break;
    }
    for (int i = 0; i < cut; ++i)
        result.shown << i;
    // A cut entry is never a separator, so trimming never removes it.
    while (!result.shown.isEmpty() && entries[result.shown.last()].isDivider)
        result.shown.removeLast();
    for (int i = cut; i < entries.size(); ++i)
        result.overflow << i;
    return result;
}

} // namespace EditorTitleFit
