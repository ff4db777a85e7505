#pragma once

#include <QHash>
#include <QString>
#include <optional>

// The day's running inputs of the articles as this run's committed saves left them, by key.
// Only the store thread touches it: two saves issued back to back must see each other's
// additions even before the UI thread has written the first one to the key-value store. A
// value enters only once its save's transaction committed, so a save that rolled back never
// counts.
class RunningInputCache final
{
public:
    RunningInputCache() = delete;

    static std::optional<qint64> value(const QString &key);
    static void remember(const QString &key, qint64 value);
    // Forgets every value (the library was emptied).
    static void clear();

private:
    static QHash<QString, qint64> &values();
};
