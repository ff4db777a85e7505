#pragma once

#include <QString>
#include <QtGlobal>

// The day's running inputs of the articles on the UI thread, as the latest committed saves left
// them. A value counts at once for every reader here, but reaches the key-value store at most
// once a second (the newest value wins): a write there goes through to its file, and a save on
// every pause in typing must not pay for one each time. A pending value is written at once when
// the library closes or is emptied.
//
// UI thread only.
class RunningInputWriter final
{
public:
    RunningInputWriter() = delete;

    static constexpr qint64 kWriteIntervalMs = 1000;

    // The pending value, else the stored one, else defaultValue.
    static qint64 value(const QString &key, qint64 defaultValue);
    // Takes a committed save's value; the store gets it with the next write.
    static void put(const QString &key, qint64 value);
    // Writes every pending value now.
    static void flush();
};
