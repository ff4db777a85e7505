#include "core/document/chapter_document.h"

#include "core/database/base/db_error.h"
#include "core/document/chapter_document_service.h"
#include "core/utils/async_utils.h"
#include "core/utils/clock.h"
#include "core/utils/coro_guard.h"
#include "core/utils/frame_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/text_patch.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {
// The stack is made with the limit 50 and, like the change stack it stands for, keeps one
// change more than its limit.
constexpr int undoKept = 50 + 1;
constexpr qint64 firstRetryMs = 1000;
constexpr qint64 longestRetryMs = 30000;

// Where offset of before lands in after, when after differs from before in one middle range:
// before the range it stays, behind it it moves with the range's growth, inside it goes to the
// range's end.
int mapOffset(int offset, const QString &before, const QString &after)
{
    if (offset < 0)
        return offset;
    const auto [head, tail] = TextPatch::commonEnds(before, after);
    if (offset <= head)
        return offset;
    if (offset >= before.size() - tail)
        return int(offset + after.size() - before.size());
    return int(after.size() - tail);
}
} // namespace

ChapterDocument::ChapterDocument(const Article &row, QObject *parent)
    : QObject(parent)
    , m_id(row.id)
    , m_row(row)
    , m_undo(undoKept)
{
    for (QvTextEditingController *controller : {&m_title, &m_text}) {
        controller->setUndoEnabled(false);
        controller->setText(controller == &m_title ? row.name : row.text);
        controller->resetOldValue();
    }
    // Connected before any view's field, so the road runs first and whatever shows the
    // controllers sees the change already committed.
    connect(&m_title, &QvTextEditingController::valueChanged, this,
            [this] { onControllerValue(true); });
    connect(&m_text, &QvTextEditingController::valueChanged, this,
            [this] { onControllerValue(false); });
}

ChapterDocument::~ChapterDocument() = default;

int ChapterDocument::pendingCount() const
{
    return (m_inFlight ? 1 : 0) + (m_titleWaiting || m_textWaiting ? 1 : 0);
}

qint64 ChapterDocument::retryDelayMs(int failures)
{
    qint64 delay = firstRetryMs;
    for (int i = 1; i < failures && delay < longestRetryMs; ++i)
        delay *= 2;
    return std::min(delay, longestRetryMs);
}

void ChapterDocument::onControllerValue(bool isTitle)
{
    QvTextEditingController &controller = field(isTitle);
    if (controller.isComposing())
        return;
    if (controller.commitChange()) {
        recordUndo(isTitle);
        const CountStep step = isTitle || m_rebasing
                                   ? CountStep{}
                                   : countStepOf(controller.text(), controller.lastChange());
        queueSave(isTitle, step);
        Q_EMIT committed(isTitle, m_applying > 0);
    }
    applyDeferredSoon();
}

void ChapterDocument::recordUndo(bool isTitle)
{
    QvTextEditingController &controller = field(isTitle);
    if (m_undo.busy() || controller.isComposing())
        return;
    const QvTextChange &change = controller.lastChange();
    // A change spread over the whole chapter (tidying, a replace-all) keeps only its small
    // edits, so fifty of them never hold fifty copies of the chapter.
    TextPatch patch = TextPatch::single(change.start, change.removed, change.inserted);
    if (change.removed.size() + change.inserted.size() > 4096)
        patch = TextPatch::diff(change.removed, change.inserted).shifted(change.start);
    const QvTextSelection before = change.selectionBefore;
    const QvTextSelection after = change.selectionAfter;
    const QPointer<ChapterDocument> self(this);
    // Adding runs the forward action at once, on a value that is already new: that first run
    // only moves the focus, and not for a change from elsewhere (a rename from the catalog
    // leaves the focus where the writer is).
    auto forward = [self, isTitle, patch, after, first = std::make_shared<bool>(true),
                    quiet = m_applying > 0] {
        if (!self)
            return;
        const bool firstRun = std::exchange(*first, false);
        if (!firstRun) {
            QvTextEditingController &target = self->field(isTitle);
            const TextPatch::Range range = patch.forward(target.text());
            target.replace(range.start, range.length, range.text, after);
        }
        if (!firstRun || !quiet)
            Q_EMIT self->stepApplied(isTitle);
    };
    auto backward = [self, isTitle, patch, before] {
        if (!self)
            return;
        QvTextEditingController &target = self->field(isTitle);
        const TextPatch::Range range = patch.backward(target.text());
        target.replace(range.start, range.length, range.text, before);
        Q_EMIT self->stepApplied(isTitle);
    };
    m_undo.add(std::move(forward), std::move(backward));
}

ChapterDocument::CountStep ChapterDocument::countStepOf(const QString &text,
                                                        const QvTextChange &change)
{
    // A word is a run of letters and digits, so the counts change only inside the replaced
    // range and at its two edges: counting the range with one unchanged character on each
    // side, before and after the edit, gives the whole text's change.
    const qsizetype start = qBound(qsizetype(0), qsizetype(change.start), text.size());
    const qsizetype end = qBound<qsizetype>(start, start + change.inserted.size(), text.size());
    const QStringView before = start > 0 ? QStringView(text).mid(start - 1, 1) : QStringView();
    const QStringView after = end < text.size() ? QStringView(text).mid(end, 1) : QStringView();
    const WordsBean removed =
        StringUtils::_countWords(before.toString() + change.removed + after.toString());
    const WordsBean inserted =
        StringUtils::_countWords(before.toString() + change.inserted + after.toString());
    return {inserted.words - removed.words,
            inserted.words + inserted.symbols - removed.words - removed.symbols};
}

void ChapterDocument::queueSave(bool isTitle, CountStep step)
{
    if (m_removed)
        return;
    (isTitle ? m_titleWaiting : m_textWaiting) = true;
    if (!isTitle)
        m_steps.append(step);
    if (m_running)
        return;
    // A save that failed is tried again at once on the next edit.
    m_retry.reset();
    unawaited(drive(true));
    Q_EMIT stateChanged();
}

void ChapterDocument::retryNow()
{
    if (m_running || m_removed || !(m_titleWaiting || m_textWaiting))
        return;
    m_retry.reset();
    unawaited(drive(false));
}

QCoro::Task<> ChapterDocument::drive(bool afterFrame)
{
    const CoroGuard alive(this);
    m_running = true;
    // A keystroke's save starts once the frame that shows the key is out: started at once, the
    // store thread's work on a long chapter competes with that very paint and the letter comes
    // late. Keys typed meanwhile join the save.
    if (afterFrame) {
        co_await FrameUtils::afterNextFrame();
        if (!alive)
            co_return;
    }
    using Outcome = ArticleHelper::DocumentAnswer::Outcome;
    while (!m_removed && !m_deferred && (m_titleWaiting || m_textWaiting)) {
        ArticleHelper::DocumentSave save;
        save.baseUpdateTime = m_row.updateTime;
        const bool hasName = std::exchange(m_titleWaiting, false);
        const bool hasText = std::exchange(m_textWaiting, false);
        const QList<CountStep> steps = std::exchange(m_steps, {});
        if (hasName)
            save.name = m_title.text();
        if (hasText) {
            save.text = m_text.text();
            save.steps = steps;
        }
        m_inFlight = true;
        std::optional<ArticleHelper::DocumentAnswer> answer;
        QString failure;
        try {
            // The save holds the only extra reference to the text and the store lets go of it
            // at once: a key typed meanwhile changes the text in place.
            // Made apart from the co_await: GCC 12 destroys an aggregate argument of a
            // coroutine call twice inside a co_await statement.
            QCoro::Task<ArticleHelper::DocumentAnswer> storing =
                ChapterDocumentService::instance().store(m_id, std::move(save));
            answer = co_await std::move(storing);
        } catch (...) {
            failure = DbError::writerReason(std::current_exception());
            reportUnhandledError(std::current_exception());
        }
        if (!alive)
            co_return;
        m_inFlight = false;
        if (!answer) {
            restore(hasName, hasText, steps);
            fail(failure);
            break;
        }
        switch (answer->outcome) {
        case Outcome::Saved: {
            const QString baseText = m_row.text;
            m_row = *answer->row;
            if (!hasText)
                m_row.text = baseText;
            if (!m_failure.isEmpty()) {
                m_failure.clear();
                m_failures = 0;
            }
            if (!m_titleWaiting && !m_textWaiting)
                Q_EMIT saved(hasText);
            break;
        }
        case Outcome::Refused:
            restore(hasName, hasText, steps);
            carryInto(*answer->row);
            break;
        case Outcome::Gone:
            markRemoved();
            break;
        }
    }
    m_running = false;
    Q_EMIT stateChanged();
}

void ChapterDocument::restore(bool hadName, bool hadText, const QList<CountStep> &steps)
{
    m_titleWaiting = m_titleWaiting || hadName;
    m_textWaiting = m_textWaiting || hadText;
    // Older than the edits made meanwhile: they go first.
    m_steps = steps + m_steps;
}

void ChapterDocument::fail(const QString &reason)
{
    m_failure = reason.isEmpty() ? QStringLiteral("未知错误") : reason;
    ++m_failures;
    m_retry = Clock::current().start(retryDelayMs(m_failures), false, this, [this] { retryNow(); });
}

void ChapterDocument::rebase(const Article &newer)
{
    if (m_removed || newer.updateTime == m_row.updateTime)
        return;
    carryInto(newer);
}

void ChapterDocument::carryInto(const Article &newer)
{
    ++m_applying;
    m_rebasing = true;
    bool deferred = false;
    for (const bool isTitle : {true, false}) {
        QString &base = isTitle ? m_row.name : m_row.text;
        const QString &arrived = isTitle ? newer.name : newer.text;
        QvTextEditingController &controller = field(isTitle);
        if (controller.isComposing()) {
            // Replacing a field mid-composition would throw the composition away: this field
            // waits for its end, and the saves wait with it (the store would refuse them).
            deferred = true;
            continue;
        }
        const QString current = controller.text();
        // Already the same on both sides (nothing typed, or the same change made twice).
        QString carried = arrived;
        if (current != base && current != arrived)
            carried = TextPatch::carryEdit(base, current, arrived).text;
        if (carried != current)
            setField(isTitle, carried);
        base = arrived;
    }
    m_rebasing = false;
    --m_applying;
    if (deferred) {
        m_deferred = newer;
        return;
    }
    m_row = newer;
    // Saved is what differs from the newer row: the edits carried into it.
    m_titleWaiting = m_title.text() != newer.name;
    m_textWaiting = m_text.text() != newer.text;
    if (!m_textWaiting)
        m_steps.clear();
    if ((m_titleWaiting || m_textWaiting) && !m_running) {
        m_retry.reset();
        unawaited(drive(false));
    }
    Q_EMIT stateChanged();
}

void ChapterDocument::setField(bool isTitle, const QString &value)
{
    QvTextEditingController &controller = field(isTitle);
    const QString current = controller.text();
    const QvTextSelection selection = controller.selection();
    controller.setValue(value, {mapOffset(selection.base, current, value),
                                mapOffset(selection.extent, current, value)});
}

void ChapterDocument::applyEdit(const std::optional<QString> &name,
                                const std::optional<QString> &text)
{
    if (m_removed)
        return;
    ++m_applying;
    for (const bool isTitle : {true, false}) {
        const std::optional<QString> &value = isTitle ? name : text;
        if (!value)
            continue;
        if (field(isTitle).isComposing())
            (isTitle ? m_deferredName : m_deferredText) = value;
        else if (*value != field(isTitle).text())
            setField(isTitle, *value);
    }
    --m_applying;
}

void ChapterDocument::applyDeferredSoon()
{
    if (!m_deferred && !m_deferredName && !m_deferredText)
        return;
    if (m_title.isComposing() || m_text.isComposing())
        return;
    // After the commit that ended the composition has taken the road.
    QTimer::singleShot(0, this, [this] {
        if (m_title.isComposing() || m_text.isComposing())
            return;
        settleNow();
    });
}

void ChapterDocument::settleNow()
{
    if (!m_deferred && !m_deferredName && !m_deferredText)
        return;
    // A composition still open is dropped: the exit does not wait for the input method.
    for (QvTextEditingController *controller : {&m_title, &m_text}) {
        if (controller->isComposing())
            controller->setValue(controller->text(), controller->selection());
    }
    if (std::optional<Article> newer = std::exchange(m_deferred, std::nullopt))
        carryInto(*newer);
    const std::optional<QString> name = std::exchange(m_deferredName, std::nullopt);
    const std::optional<QString> text = std::exchange(m_deferredText, std::nullopt);
    if (name || text)
        applyEdit(name, text);
}

void ChapterDocument::markRemoved()
{
    if (m_removed)
        return;
    discard();
    Q_EMIT removed();
}

void ChapterDocument::discard()
{
    m_removed = true;
    m_titleWaiting = false;
    m_textWaiting = false;
    m_steps.clear();
    m_retry.reset();
    m_failure.clear();
    m_deferred.reset();
    m_deferredName.reset();
    m_deferredText.reset();
    Q_EMIT stateChanged();
}
