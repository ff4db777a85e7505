#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <deque>
#include <optional>
#include <utility>

// A selection of a text field: base is where it was started (the anchor), extent where the caret
// is. Offsets are UTF-16 code units; -1 means "no selection" (the field shows no caret).
struct QvTextSelection
{
    int base = -1;
    int extent = -1;

    static QvTextSelection collapsed(int offset) { return {offset, offset}; }
    int start() const { return qMin(base, extent); }
    int end() const { return qMax(base, extent); }
    bool isValid() const { return base >= 0 && extent >= 0; }
    bool isCollapsed() const { return base == extent; }
    bool operator==(const QvTextSelection &) const = default;
};

// One occurrence of the find text: [start, end) in UTF-16 code units of the controller's text.
struct FindBean
{
    int start = 0;
    int end = 0;
    bool operator==(const FindBean &) const = default;
};

class QvTextField;

// One committed change of a controller's text: [start, start + removed.size()) of the text
// before it became inserted. Enough to undo or redo it without a copy of the whole text.
struct QvTextChange
{
    int start = 0;
    QString removed;
    QString inserted;
    QvTextSelection selectionBefore;
    QvTextSelection selectionAfter;
};

// The text, selection and input-method composition of one text field, with find highlighting
// and the field's undo history.
//
// The text is kept exactly as given: "\r\n", U+00A0, U+2028 and emoji come back unchanged, so
// an unedited chapter is never rewritten by opening it. The only characters that cannot be held
// are the ones the text layout itself turns into paragraph breaks (U+2029, U+FDD0, U+FDD1); they
// become "\n" when text enters the controller. Typed and pasted line breaks are "\n".
//
// The composition (the IME preedit) is not part of the text: while it is open the controller
// only knows where it sits and what it shows; the text changes when the input method commits.
//
// Every change of the value emits valueChanged() once. Edits are applied as the smallest
// replaced range, so a field showing a long chapter never reloads its whole document.
class QvTextEditingController final : public QObject
{
    Q_OBJECT
public:
    explicit QvTextEditingController(const QString &text = {}, QObject *parent = nullptr);
    ~QvTextEditingController() override;

    const QString &text() const { return m_text; }
    QvTextSelection selection() const { return m_selection; }

    // Replaces the text; the selection becomes invalid and any composition is dropped. Only the
    // differing middle of the text is replaced.
    void setText(const QString &text);
    // Replaces text and selection in one change (the selection is clamped to the new text).
    void setValue(const QString &text, QvTextSelection selection);
    void setSelection(QvTextSelection selection);
    // Replaces [start, start + length) by text and puts the selection after the inserted text,
    // unless a selection is given. One change.
    void replace(int start, int length, const QString &text,
                 std::optional<QvTextSelection> selection = std::nullopt);
    void clear() { setText({}); }

    // True while an input-method composition is open in the field showing this controller.
    bool isComposing() const { return !m_composingText.isEmpty(); }
    // Where the composition sits in the text (-1 when none) and what it shows.
    int composingOffset() const { return isComposing() ? m_composingOffset : -1; }
    const QString &composingText() const { return m_composingText; }

    // Find highlighting.
    const QString &findText() const { return m_findText; }
    int currentFindIndex() const { return m_findIndex; }
    void find(const QString &text);
    void setFindIndex(int index);
    // Every occurrence of the find text, left to right, without overlaps, numbered from 0. The
    // text before and after an open composition are searched apart. Valid after any change.
    const QList<FindBean> &matches() const;

    // Undo history of the field (Qt's own undo is off). A step is one reported change: one typed
    // character, one input-method commit, one paste, one moved text. Holds the newest 200 steps.
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    void undo();
    void redo();
    void clearHistory();
    // Off for fields whose owner keeps its own history (the editor's chapter tab).
    void setUndoEnabled(bool enabled);
    bool isUndoEnabled() const { return m_undoEnabled; }

    // The last value a field reported as a change: adopting a field sets it to the current value.
    // commitChange() moves it to the current value and answers whether the text differed; the
    // field calls it whenever no composition is open.
    void resetOldValue();
    bool commitChange();
    bool hasOldValue() const { return m_hasOldValue; }
    // The change the last commitChange() that answered true reported, as its replaced range:
    // owners that keep their own history record it instead of whole values.
    const QvTextChange &lastChange() const { return m_lastChange; }

    // Grows with every edit of the text; equal revisions mean the same text.
    quint64 revision() const { return m_revision; }

    // Text entering the controller from outside: only the characters the layout would turn into
    // paragraph breaks are changed (to "\n").
    static QString canonical(const QString &text);

Q_SIGNALS:
    // The value changed (text, selection, composition or find state).
    void valueChanged();
    // [start, start + removed) was replaced by added characters that came from outside the field
    // (a program, undo, a moved text); the field mirrors the edit in its document.
    void textReplaced(int start, int removed, int added);
    // The selection was set from outside the field.
    void selectionSet();

private:
    friend class QvTextField;
    using Step = QvTextChange;

    // Applies an edit to m_text and records it in the pending region. No signals.
    void applyEdit(int start, int removed, const QString &inserted);
    // Edits and state changes made by the field itself (already in its document).
    void fieldEdit(int start, int removed, const QString &inserted)
    {
        applyEdit(start, removed, inserted);
    }
    void fieldSetSelection(QvTextSelection selection) { m_selection = selection; }
    void fieldSetComposing(int offset, const QString &text);
    void notify();
    void replaceFromOutside(int start, int removed, const QString &inserted,
                            QvTextSelection selection);
    void applyStep(const Step &step, bool reverse);
    void invalidateMatches() { m_matchesDirty = true; }
    // Brings valid matches up to date after [start, start + removed) of the text was replaced by
    // added characters, scanning only around the edit.
    void updateMatchesAround(int start, int removed, int added);
    // Length of the common prefix of a and b and, within what remains, of the common suffix:
    // the smallest replaced range that turns a into b.
    static std::pair<int, int> commonEnds(const QString &a, const QString &b);
    // An invalid selection stays invalid; a valid one is held inside [0, length].
    static QvTextSelection clampSelection(QvTextSelection s, int length);

    QString m_text;
    quint64 m_revision = 0;
    QvTextSelection m_selection;
    int m_composingOffset = -1;
    QString m_composingText;

    QString m_findText;
    int m_findIndex = -1;
    mutable QList<FindBean> m_matches;
    mutable bool m_matchesDirty = true;

    // The change since the old value as one replaced region: [m_pendStart, |text| - m_pendSuffix)
    // of the current text replaced m_pendOld of the old value's text.
    bool m_hasOldValue = false;
    bool m_pending = false;
    int m_pendStart = 0;
    int m_pendSuffix = 0;
    QString m_pendOld;
    QvTextSelection m_oldSelection;

    QvTextChange m_lastChange;
    std::deque<Step> m_undo;
    std::deque<Step> m_redo;
    bool m_undoEnabled = true;
    enum class HistoryMode { Normal, Undoing, Redoing } m_historyMode = HistoryMode::Normal;
};
