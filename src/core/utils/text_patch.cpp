#include "core/utils/text_patch.h"

#include <QStringView>

TextPatch TextPatch::single(int start, QString removed, QString inserted)
{
    TextPatch patch;
    if (!removed.isEmpty() || !inserted.isEmpty())
        patch.m_edits.append(Edit{start, std::move(removed), std::move(inserted)});
    return patch;
}

namespace {
// Common prefix and, inside what remains, common suffix of a and b.
std::pair<qsizetype, qsizetype> commonEnds(QStringView a, QStringView b)
{
    const qsizetype limit = qMin(a.size(), b.size());
    qsizetype prefix = 0;
    while (prefix < limit && a[prefix] == b[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < limit - prefix && a[a.size() - 1 - suffix] == b[b.size() - 1 - suffix])
        ++suffix;
    return {prefix, suffix};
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
    return whole;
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
