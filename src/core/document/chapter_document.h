#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_article/article_helper.h"
#include "core/document/qv_text_editing_controller.h"
#include "core/utils/undo_utils.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class ClockTimer;

// One open chapter (or related note): its title and its text with their controllers, one undo
// stack for both, and the stored row they were last based on. While it is open the document is
// the only writer of the article's name and text; a tab, the phone page and the reader are views
// that show its controllers and send it their keys.
//
// The change road: every committed change of either controller (a key, an input-method commit, a
// paste, undo, redo, a replace, tidying, a restore, a change from elsewhere) is saved; a change
// that was not itself an undo or redo is also one undo step holding the replaced range.
// Composition states are neither.
//
// Saving: one save in flight at a time, started once the frame that shows the edit is out; the
// edits made meanwhile wait as one save that takes the newest values when it starts (so nothing
// copies a long chapter per key), their count steps kept one by one for the day's statistics.
// Every save carries the change time of the row it was made on: when the stored row changed
// since (a sync, a whole-book replace), the store answers with that row instead of writing, and
// the edits made since the base are carried into it and saved again. A save that fails keeps the
// document dirty and is tried again with a growing interval, at once on the next edit.
class ChapterDocument final : public QObject
{
    Q_OBJECT
public:
    using CountStep = ArticleHelper::CountStep;

    explicit ChapterDocument(const Article &row, QObject *parent = nullptr);
    ~ChapterDocument() override;

    const QString &articleId() const { return m_id; }
    // The stored row the document is based on: the one it was opened with or last saved, with
    // its name and text.
    const Article &row() const { return m_row; }
    QvTextEditingController &title() { return m_title; }
    QvTextEditingController &text() { return m_text; }
    QvTextEditingController &field(bool isTitle) { return isTitle ? m_title : m_text; }
    UndoUtils &undoUtils() { return m_undo; }

    // A change from elsewhere that edits the document (a rename in the catalog, a whole-book
    // replace): applied as an edit of the writer's would be, saved and undoable. A field in the
    // middle of an input-method composition takes it when the composition ends.
    void applyEdit(const std::optional<QString> &name, const std::optional<QString> &text);
    // A newer stored row (a sync wrote it): what was typed since the base is carried into it as
    // one edit, undoable; it counts nothing for the day (the arrival is not typing).
    void rebase(const Article &newer);
    // The article was found gone from the store: nothing more is saved.
    void markRemoved();
    // The library is being emptied (signing out): the document saves nothing more and says
    // nothing.
    void discard();

    bool isRemoved() const { return m_removed; }
    // Edits the store has not confirmed yet: waiting, in flight or failed.
    bool isDirty() const { return m_titleWaiting || m_textWaiting || m_inFlight; }
    // A save is on its way or about to start.
    bool isSaving() const { return m_running; }
    // Saves waiting or in flight: at most one of each.
    int pendingCount() const;
    // A newer row or an edit from elsewhere waits for an input-method composition to end.
    bool isWaitingForComposition() const { return m_deferred || m_deferredName || m_deferredText; }
    // Why the last save failed, while the document is dirty because of it; "" otherwise.
    const QString &failure() const { return m_failure; }
    // Tries a failed save again now instead of at its next retry.
    void retryNow();
    // A newer row that waits for a composition to end is carried in now (the composition is
    // dropped): the exit does not wait for the input method.
    void settleNow();

    // The change of the counts an edit made to text (the text after it), from the replaced
    // range alone.
    static CountStep countStepOf(const QString &text, const QvTextChange &change);
    // The interval before the n-th retry of a failed save (n from 1).
    static qint64 retryDelayMs(int failures);

Q_SIGNALS:
    // A committed change took the road. fromElsewhere: it came from applyEdit or rebase, not from
    // a view.
    void committed(bool isTitle, bool fromElsewhere);
    // An undo step of that field ran (added, undone or redone): a view focuses the field.
    void stepApplied(bool isTitle);
    // A save reached the store and nothing newer waits; row() is the stored row after it.
    void saved(bool textSaved);
    // Dirty, saving or the failure changed.
    void stateChanged();
    // The article is gone from the store.
    void removed();

private:
    void onControllerValue(bool isTitle);
    void recordUndo(bool isTitle);
    void queueSave(bool isTitle, CountStep step);
    QCoro::Task<> drive(bool afterFrame);
    // The values, steps and flags of a save that did not reach the store wait again.
    void restore(bool hadName, bool hadText, const QList<CountStep> &steps);
    void carryInto(const Article &newer);
    void setField(bool isTitle, const QString &value);
    // Applies what waited for a composition to end, once it has.
    void applyDeferredSoon();
    void fail(const QString &reason);

    QString m_id;
    Article m_row;
    QvTextEditingController m_title;
    QvTextEditingController m_text;
    UndoUtils m_undo;

    // Edits not yet handed to a save, and the text edits' count steps.
    bool m_titleWaiting = false;
    bool m_textWaiting = false;
    QList<CountStep> m_steps;
    bool m_running = false;
    bool m_inFlight = false;
    bool m_removed = false;
    // > 0 while a change from elsewhere goes on the road; m_rebasing while it is a newer row.
    int m_applying = 0;
    bool m_rebasing = false;
    // Changes that arrived during a composition.
    std::optional<Article> m_deferred;
    std::optional<QString> m_deferredName;
    std::optional<QString> m_deferredText;

    QString m_failure;
    int m_failures = 0;
    std::unique_ptr<ClockTimer> m_retry;
};
