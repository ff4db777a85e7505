#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <utility>

// A change of a text as a few replaced ranges, so that a history of changes holds what changed
// and not whole texts. Edits stand in ascending order of `start`, do not overlap, and their
// positions count UTF-16 units of the text before the change.
class TextPatch
{
public:
    struct Edit
    {
        int start = 0;
        QString removed;
        QString inserted;
        bool operator==(const Edit &) const = default;
    };
    // One replaced range, ready to be applied in one step.
    struct Range
    {
        int start = 0;
        int length = 0;
        QString text;
    };

    TextPatch() = default;
    static TextPatch single(int start, QString removed, QString inserted);
    // The edits that turn before into after, line by line where the lines still match, so a
    // change spread over a long text (indenting every paragraph) holds only the small edits.
    // Falls back to one range over the differing middle.
    static TextPatch diff(const QString &before, const QString &after);
    // Length of the common prefix of a and b and, within what remains, of their common suffix:
    // the smallest replaced range that turns a into b.
    static std::pair<qsizetype, qsizetype> commonEnds(QStringView a, QStringView b);

    // Carries an edit into a newer text: edited is old with one edit of the writer's, newer is
    // old as changed elsewhere meanwhile. The writer's edit is made on newer instead, at the
    // same place when the newer change left that place alone, else right after the newer
    // change, removing nothing of it: no character of either side is lost. caret is the end of
    // the carried edit.
    struct Carried
    {
        QString text;
        int caret = 0;
    };
    static Carried carryEdit(const QString &old, const QString &edited, const QString &newer);

    // The same edits at positions moved by offset (a patch of a part of a longer text).
    TextPatch shifted(int offset) const;

    const QList<Edit> &edits() const { return m_edits; }
    bool isEmpty() const { return m_edits.isEmpty(); }
    // The units the patch holds (removed plus inserted), what it costs to keep.
    qsizetype heldSize() const;

    // Applied to the text before the change: the one range of it to replace to get the text
    // after. Reverted on the text after: the range of it to replace to get the text before.
    Range forward(const QString &before) const;
    Range backward(const QString &after) const;

private:
    QList<Edit> m_edits;
};
