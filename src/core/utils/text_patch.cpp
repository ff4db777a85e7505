#include "core/utils/text_patch.h"

#include <QStringView>
#include <cstring>

TextPatch TextPatch::single(int start, QString removed, QString inserted)
{
    TextPatch patch;
    if (!removed.isEmpty() || !inserted.isEmpty())
        patch.m_edits.append(Edit{start, std::move(removed), std::move(inserted)});
    return patch;
}

std::pair<qsizetype, qsizetype> TextPatch::commonEnds(QStringView a, QStringView b)
{
    const qsizetype limit = qMin(a.size(), b.size());
    const char16_t *x = a.utf16();
    const char16_t *y = b.utf16();
    // Whole blocks first: the text field compares a chapter of a million characters with
    // itself less one key at every key, and memcmp runs through a block many times faster
    // than a loop over characters.
    constexpr qsizetype block = 256;
    constexpr size_t blockBytes = block * sizeof(char16_t);
    qsizetype prefix = 0;
    while (prefix + block <= limit && std::memcmp(x + prefix, y + prefix, blockBytes) == 0)
        prefix += block;
    while (prefix < limit && x[prefix] == y[prefix])
        ++prefix;
    qsizetype suffix = 0;
    const qsizetype rest = limit - prefix;
    while (suffix + block <= rest && std::memcmp(x + a.size() - suffix - block,
                                                 y + b.size() - suffix - block, blockBytes) == 0)
        suffix += block;
    while (suffix < rest && x[a.size() - 1 - suffix] == y[b.size() - 1 - suffix])
        ++suffix;
    return {prefix, suffix};
}

namespace {
bool isSpaceLike(QChar c)
{
    return c.isSpace() || c == u'\uFEFF';
}

// The line without any whitespace: what tidying keeps of it.
QString lineKey(QStringView line)
{
    QString key;
    key.reserve(line.size());
    for (QChar c : line)
        if (!isSpaceLike(c))
            key += c;
    return key;
}

// Lines with their "\n" (the last one may have none).
QList<QStringView> splitKeepingBreaks(QStringView text)
{
    QList<QStringView> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = text.indexOf(u'\n', start);
        const qsizetype stop = end < 0 ? text.size() : end + 1;
        lines.append(text.mid(start, stop - start));
        start = stop;
    }
    return lines;
}

void appendEdit(QList<TextPatch::Edit> &edits, int start, QStringView removed, QStringView inserted)
{
    if (removed.isEmpty() && inserted.isEmpty())
        return;
    edits.append({start, removed.toString(), inserted.toString()});
}
} // namespace

TextPatch TextPatch::diff(const QString &before, const QString &after)
{
    const auto [prefix, suffix] = commonEnds(before, after);
    const QStringView a = QStringView(before).mid(prefix, before.size() - prefix - suffix);
    const QStringView b = QStringView(after).mid(prefix, after.size() - prefix - suffix);
    if (a.isEmpty() && b.isEmpty())
        return {};
    TextPatch whole = single(int(prefix), a.toString(), b.toString());
    // Small changes and changes inside one line are best kept as they are.
    constexpr qsizetype sparseFrom = 4096;
    if (a.size() + b.size() < sparseFrom || !a.contains(u'\n'))
        return whole;

    // Lines that still hold the same words are paired; blank lines between them may come and
    // go. Each pair gives the small edit inside its line.
    const QList<QStringView> oldLines = splitKeepingBreaks(a);
    const QList<QStringView> newLines = splitKeepingBreaks(b);
    QList<Edit> edits;
    qsizetype i = 0, j = 0;
    qsizetype at = prefix; // offset in before of oldLines[i]
    while (i < oldLines.size() || j < newLines.size()) {
        // The blank lines on either side, up to the next pair.
        const qsizetype gapStart = at;
        qsizetype oldGap = 0;
        qsizetype i0 = i, j0 = j;
        while (i < oldLines.size() && lineKey(oldLines[i]).isEmpty())
            oldGap += oldLines[i++].size();
        qsizetype newGapSize = 0;
        while (j < newLines.size() && lineKey(newLines[j]).isEmpty())
            newGapSize += newLines[j++].size();
        if (oldGap || newGapSize) {
            QString removed, inserted;
            for (qsizetype k = i0; k < i; ++k)
                removed += oldLines[k];
            for (qsizetype k = j0; k < j; ++k)
                inserted += newLines[k];
            if (removed != inserted)
                edits.append({int(gapStart), removed, inserted});
            at += oldGap;
        }
        if (i >= oldLines.size() || j >= newLines.size()) {
            if (i < oldLines.size() || j < newLines.size())
                return whole; // words added or removed: no pairing
            break;
        }
        if (lineKey(oldLines[i]) != lineKey(newLines[j]))
            return whole;
        const auto [p, s] = commonEnds(oldLines[i], newLines[j]);
        const QStringView o = oldLines[i].mid(p, oldLines[i].size() - p - s);
        const QStringView n = newLines[j].mid(p, newLines[j].size() - p - s);
        appendEdit(edits, int(at + p), o, n);
        at += oldLines[i].size();
        ++i;
        ++j;
    }
    TextPatch sparse;
    sparse.m_edits = std::move(edits);
    return sparse.heldSize() < whole.heldSize() ? sparse : whole;
}

TextPatch TextPatch::shifted(int offset) const
{
    TextPatch moved = *this;
    for (Edit &edit : moved.m_edits)
        edit.start += offset;
    return moved;
}

qsizetype TextPatch::heldSize() const
{
    qsizetype size = 0;
    for (const Edit &edit : m_edits)
        size += edit.removed.size() + edit.inserted.size();
    return size;
}

TextPatch::Range TextPatch::forward(const QString &before) const
{
    if (m_edits.isEmpty())
        return {};
    const int start = m_edits.first().start;
    const int end = m_edits.last().start + int(m_edits.last().removed.size());
    if (m_edits.size() == 1)
        return {start, end - start, m_edits.first().inserted};
    QString text;
    int at = start;
    for (const Edit &edit : m_edits) {
        text += QStringView(before).mid(at, edit.start - at);
        text += edit.inserted;
        at = edit.start + int(edit.removed.size());
    }
    return {start, end - start, text};
}

TextPatch::Range TextPatch::backward(const QString &after) const
{
    if (m_edits.isEmpty())
        return {};
    // Positions in the text after: each edit moves the ones behind it by its growth.
    const int start = m_edits.first().start;
    int shift = 0;
    QString text;
    int at = start; // in the text after
    for (const Edit &edit : m_edits) {
        const int startAfter = edit.start + shift;
        text += QStringView(after).mid(at, startAfter - at);
        text += edit.removed;
        at = startAfter + int(edit.inserted.size());
        shift += int(edit.inserted.size()) - int(edit.removed.size());
    }
    return {start, at - start, text};
}

TextPatch::Carried TextPatch::carryEdit(const QString &old, const QString &edited,
                                        const QString &newer)
{
    // The writer's edit replaced old[start, removedEnd) by inserted.
    const auto [start, editTail] = commonEnds(old, edited);
    const qsizetype removedEnd = old.size() - editTail;
    const QString inserted = edited.mid(start, edited.size() - editTail - start);
    // The newer text replaced old[newStart, newEnd).
    const auto [newStart, newTail] = commonEnds(old, newer);
    const qsizetype newEnd = old.size() - newTail;

    qsizetype at = 0;
    qsizetype removed = 0;
    if (removedEnd <= newStart) {
        at = start;
        removed = removedEnd - start;
    } else if (start >= newEnd) {
        at = start + (newer.size() - old.size());
        removed = removedEnd - start;
    } else {
        at = newer.size() - newTail;
    }
    return {newer.left(at) + inserted + newer.mid(at + removed), int(at + inserted.size())};
}
