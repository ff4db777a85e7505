#include "core/document/qv_text_editing_controller.h"

#include "core/utils/text_patch.h"

#include <algorithm>

namespace {
constexpr std::size_t maxUndoSteps = 200;
} // namespace

std::pair<int, int> QvTextEditingController::commonEnds(const QString &a, const QString &b)
{
    const auto [prefix, suffix] = TextPatch::commonEnds(a, b);
    return {int(prefix), int(suffix)};
}

QvTextSelection QvTextEditingController::clampSelection(QvTextSelection s, int length)
{
    if (!s.isValid())
        return {};
    return {qBound(0, s.base, length), qBound(0, s.extent, length)};
}

QvTextEditingController::QvTextEditingController(const QString &text, QObject *parent)
    : QObject(parent)
    , m_text(canonical(text))
{}

QvTextEditingController::~QvTextEditingController() = default;

QString QvTextEditingController::canonical(const QString &text)
{
    QString out = text;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        if (u == 0x2029 || u == 0xFDD0 || u == 0xFDD1)
            c = u'\n';
    }
    return out;
}

void QvTextEditingController::setText(const QString &text)
{
    setValue(text, {});
}

void QvTextEditingController::setValue(const QString &text, QvTextSelection selection)
{
    const QString next = canonical(text);
    const auto [prefix, suffix] = commonEnds(m_text, next);
    const int removed = m_text.size() - prefix - suffix;
    const int added = next.size() - prefix - suffix;
    replaceFromOutside(prefix, removed, next.mid(prefix, added),
                       clampSelection(selection, next.size()));
}

void QvTextEditingController::setSelection(QvTextSelection selection)
{
    selection = clampSelection(selection, m_text.size());
    if (selection == m_selection)
        return;
    m_selection = selection;
    Q_EMIT selectionSet();
    notify();
}

void QvTextEditingController::replace(int start, int length, const QString &text,
                                      std::optional<QvTextSelection> selection)
{
    start = qBound(0, start, int(m_text.size()));
    length = qBound(0, length, int(m_text.size()) - start);
    const QString inserted = canonical(text);
    const int end = start + int(inserted.size());
    const int newLength = int(m_text.size()) - length + int(inserted.size());
    replaceFromOutside(
        start, length, inserted,
        clampSelection(selection.value_or(QvTextSelection::collapsed(end)), newLength));
}

void QvTextEditingController::replaceFromOutside(int start, int removed, const QString &inserted,
                                                 QvTextSelection selection)
{
    // A composition cannot survive its text being replaced under it.
    m_composingOffset = -1;
    m_composingText.clear();
    if (removed > 0 || !inserted.isEmpty()) {
        applyEdit(start, removed, inserted);
        Q_EMIT textReplaced(start, removed, int(inserted.size()));
    }
    m_selection = selection;
    Q_EMIT selectionSet();
    notify();
}

void QvTextEditingController::applyEdit(int start, int removed, const QString &inserted)
{
    const int length = int(m_text.size());
    if (!m_pending) {
        m_pending = true;
        m_pendStart = start;
        m_pendOld = m_text.mid(start, removed);
        m_pendSuffix = length - (start + removed);
    } else {
        // Merge with the region changed since the old value: what the edit removes outside that
        // region is still the old value's text.
        const int regionEnd = length - m_pendSuffix;
        const int newStart = qMin(m_pendStart, start);
        const int newEnd = qMax(regionEnd, start + removed);
        QString old;
        if (newStart < m_pendStart)
            old += QStringView(m_text).mid(newStart, m_pendStart - newStart);
        old += m_pendOld;
        if (newEnd > regionEnd)
            old += QStringView(m_text).mid(regionEnd, newEnd - regionEnd);
        m_pendOld = std::move(old);
        m_pendStart = newStart;
        m_pendSuffix = length - newEnd;
    }
    m_text.replace(start, removed, inserted);
    ++m_revision;
    if (m_matchesDirty || m_findText.isEmpty() || m_composingOffset >= 0)
        invalidateMatches();
    else
        updateMatchesAround(start, removed, int(inserted.size()));
}

void QvTextEditingController::updateMatchesAround(int start, int removed, int added)
{
    // The matches are the leftmost, non-overlapping occurrences. Those wholly before the edit
    // stay as they are; the scan resumes where the last of them ends (an occurrence may start
    // before the edit and reach into it). Past the edit it stops at the first occurrence that
    // was a match before, shifted: from there on the text and the scan are the same as before.
    const qsizetype n = m_findText.size();
    const int delta = added - removed;
    const int oldEditEnd = start + removed;
    const int newEditEnd = start + added;
    auto kept = std::partition_point(m_matches.begin(), m_matches.end(),
                                     [start](const FindBean &m) { return m.end <= start; });
    const auto tail = std::partition_point(
        kept, m_matches.end(), [oldEditEnd](const FindBean &m) { return m.start < oldEditEnd; });
    const qsizetype keptCount = kept - m_matches.begin();
    const qsizetype tailIndex = tail - m_matches.begin();
    qsizetype syncIndex = m_matches.size();
    QList<FindBean> found;
    qsizetype at = keptCount == 0 ? 0 : m_matches[keptCount - 1].end;
    const QStringView text(m_text);
    while ((at = text.indexOf(m_findText, at)) >= 0) {
        if (at >= newEditEnd) {
            const int oldStart = int(at) - delta;
            const auto same = std::lower_bound(
                m_matches.cbegin() + tailIndex, m_matches.cend(), oldStart,
                [](const FindBean &m, int position) { return m.start < position; });
            if (same != m_matches.cend() && same->start == oldStart) {
                syncIndex = same - m_matches.cbegin();
                break;
            }
        }
        found.append({int(at), int(at + n)});
        at += n;
    }
    // Replace the matches between the kept ones and the first unchanged one, then shift the rest.
    m_matches.remove(keptCount, syncIndex - keptCount);
    m_matches.insert(keptCount, found.size(), FindBean{});
    std::copy(found.cbegin(), found.cend(), m_matches.begin() + keptCount);
    if (delta != 0) {
        for (auto it = m_matches.begin() + keptCount + found.size(); it != m_matches.end(); ++it) {
            it->start += delta;
            it->end += delta;
        }
    }
}

void QvTextEditingController::fieldSetComposing(int offset, const QString &text)
{
    const int next = text.isEmpty() ? -1 : offset;
    // The matches depend only on where the composition splits the text; the input method
    // reports every preedit change and caret move, which mostly leave that place alone.
    if (next != m_composingOffset)
        invalidateMatches();
    m_composingOffset = next;
    m_composingText = text;
}

void QvTextEditingController::notify()
{
    Q_EMIT valueChanged();
}

void QvTextEditingController::resetOldValue()
{
    m_hasOldValue = true;
    m_pending = false;
    m_pendOld.clear();
    m_oldSelection = m_selection;
}

bool QvTextEditingController::commitChange()
{
    bool changed = false;
    if (m_pending) {
        const int end = int(m_text.size()) - m_pendSuffix;
        const QString inserted = m_text.mid(m_pendStart, end - m_pendStart);
        changed = inserted != m_pendOld;
        if (changed) {
            m_lastChange =
                Step{m_pendStart, std::move(m_pendOld), inserted, m_oldSelection, m_selection};
        }
        if (changed && m_undoEnabled) {
            std::deque<Step> &target = m_historyMode == HistoryMode::Undoing ? m_redo : m_undo;
            if (m_historyMode == HistoryMode::Normal)
                m_redo.clear();
            target.push_back(m_lastChange);
            if (target.size() > maxUndoSteps)
                target.pop_front();
        }
        m_pending = false;
        m_pendOld.clear();
    }
    m_hasOldValue = true;
    m_oldSelection = m_selection;
    return changed;
}

void QvTextEditingController::applyStep(const Step &step, bool reverse)
{
    if (reverse)
        replaceFromOutside(step.start, int(step.inserted.size()), step.removed,
                           step.selectionBefore);
    else
        replaceFromOutside(step.start, int(step.removed.size()), step.inserted,
                           step.selectionAfter);
    // Without a field listening nobody committed the step: do it here so history stays whole.
    if (m_pending)
        commitChange();
}

void QvTextEditingController::undo()
{
    if (m_undo.empty() || isComposing())
        return;
    const Step step = m_undo.back();
    m_undo.pop_back();
    m_historyMode = HistoryMode::Undoing;
    applyStep(step, true);
    m_historyMode = HistoryMode::Normal;
}

void QvTextEditingController::redo()
{
    if (m_redo.empty() || isComposing())
        return;
    const Step step = m_redo.back();
    m_redo.pop_back();
    m_historyMode = HistoryMode::Redoing;
    // The redo stack holds the steps undo made: redoing is undoing them.
    applyStep(step, true);
    m_historyMode = HistoryMode::Normal;
}

void QvTextEditingController::clearHistory()
{
    m_undo.clear();
    m_redo.clear();
}

void QvTextEditingController::setUndoEnabled(bool enabled)
{
    m_undoEnabled = enabled;
    if (!enabled)
        clearHistory();
}

void QvTextEditingController::find(const QString &text)
{
    m_findText = text;
    m_findIndex = -1;
    invalidateMatches();
    notify();
}

void QvTextEditingController::setFindIndex(int index)
{
    m_findIndex = index;
    notify();
}

const QList<FindBean> &QvTextEditingController::matches() const
{
    if (!m_matchesDirty)
        return m_matches;
    m_matchesDirty = false;
    m_matches.clear();
    if (m_findText.isEmpty())
        return m_matches;
    const qsizetype n = m_findText.size();
    // An open composition sits between two characters of the text; nothing is found across it.
    const int split = isComposing() ? qBound(0, m_composingOffset, int(m_text.size())) : -1;
    auto scan = [&](qsizetype from, qsizetype to) {
        const QStringView stretch = QStringView(m_text).mid(from, to - from);
        qsizetype at = 0;
        while ((at = stretch.indexOf(m_findText, at)) >= 0) {
            m_matches.append({int(from + at), int(from + at + n)});
            at += n;
        }
    };
    if (split < 0) {
        scan(0, m_text.size());
    } else {
        scan(0, split);
        scan(split, m_text.size());
    }
    return m_matches;
}
