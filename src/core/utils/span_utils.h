#pragma once

#include <QList>
#include <QString>

// A run of text that is either plain or an occurrence of a searched key (shown in red).
struct SpanPiece
{
    QString text;
    bool isKey = false;

    bool operator==(const SpanPiece &) const = default;
};

class SpanUtils
{
public:
    // text split at every exact occurrence of key: plain, key, plain, ..., plain. With n
    // occurrences there are n + 1 plain pieces (empty where two keys meet or at the ends) and
    // n key pieces between them. An empty key marks nothing.
    static QList<SpanPiece> redKey(const QString &key, const QString &text);

    static constexpr unsigned keyColor = 0xFFFF0000;
};
