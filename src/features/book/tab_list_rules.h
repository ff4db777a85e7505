#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <algorithm>

// The index arithmetic of the open-tab list, apart from the tabs themselves.
namespace TabListRules {

// At most this many tabs stay open; the leftmost goes first.
inline constexpr int maxTabs = 10;

// The index selected after closing the tab at `removed` while `current` was selected: the
// selection moves left when it was at or after the closed tab, never below the first tab.
inline int indexAfterClose(int current, int removed)
{
    return std::max(current >= removed ? current - 1 : current, 0);
}

// Where a dragged tab lands: removed from `from`, then inserted at to - 1 when it moved right.
inline int insertIndexAfterMove(int from, int to)
{
    return from < to ? to - 1 : to;
}

template <typename T> void moveTab(QList<T> &tabs, int from, int to)
{
    if (from < 0 || from >= tabs.size())
        return;
    T tab = tabs.takeAt(from);
    tabs.insert(std::clamp(insertIndexAfterMove(from, to), 0, int(tabs.size())), tab);
}

// The ids stored under "spKeyTagPageIds_v2_": comma-joined, empty parts skipped on reading,
// repeats kept.
inline QString joinIds(const QStringList &ids)
{
    return ids.join(QLatin1Char(','));
}

inline QStringList splitIds(const QString &stored)
{
    return stored.split(QLatin1Char(','), Qt::SkipEmptyParts);
}

inline QString tabIdsKey(const QString &bookId)
{
    return QStringLiteral("spKeyTagPageIds_v2_") + bookId;
}

inline QString currentTabIdKey(const QString &bookId)
{
    return QStringLiteral("spKeyTagPageCurId_v2_") + bookId;
}

} // namespace TabListRules
