#pragma once

#include <QStringList>

// The search page's history of keys, newest first, in the key-value entry
// "historyTypeSearch" as ";key1;key2...".
class HistoryUtils final
{
public:
    HistoryUtils() = delete;

    static QStringList getList();
    // Puts key first and drops its earlier occurrence; an empty key changes nothing.
    static void add(const QString &key);
    static void clear();
};
