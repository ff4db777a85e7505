#include "core/utils/span_utils.h"

QList<SpanPiece> SpanUtils::redKey(const QString &key, const QString &text)
{
    QList<SpanPiece> pieces;
    if (key.isEmpty()) {
        pieces.append({text, false});
        return pieces;
    }
    qsizetype from = 0;
    for (qsizetype at; (at = text.indexOf(key, from)) >= 0; from = at + key.size()) {
        pieces.append({text.mid(from, at - from), false});
        pieces.append({key, true});
    }
    pieces.append({text.mid(from), false});
    return pieces;
}
