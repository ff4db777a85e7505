#include "core/document/chapter_document_service.h"

#include "core/database/tb_article/article_helper.h"
#include "core/utils/app_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/frame_utils.h"

#include <QCoroSignal>

#include <algorithm>

ChapterDocumentService &ChapterDocumentService::instance()
{
    static ChapterDocumentService *service = [] {
        auto *s = new ChapterDocumentService;
        AppUtils::setChapterFlush([s] { return s->flush(); });
        return s;
    }();
    return *service;
}

ChapterDocumentService::ChapterDocumentService()
    : m_storeStep(&ChapterDocumentService::defaultStoreStep)
{}

void ChapterDocumentService::setStoreStep(StoreStep step)
{
    m_storeStep = step ? std::move(step) : StoreStep(&ChapterDocumentService::defaultStoreStep);
}

QCoro::Task<std::optional<Article>> ChapterDocumentService::defaultStoreStep(QString articleId,
                                                                            Save save)
{
    if (save.kind == SaveKind::Text) {
        // Made apart from the co_await: GCC 12 destroys a temporary argument of a coroutine
        // call twice inside a co_await expression.
        QCoro::Task<std::optional<Article>> write =
            ArticleHelper::saveTextRow(articleId, std::move(save.value), std::move(save.steps));
        co_return co_await std::move(write);
    }
    if (co_await ArticleHelper::updateTitle(articleId, save.value) == WriteResult::Gone)
        co_return std::nullopt;
    co_return co_await ArticleHelper::queryById(articleId);
}

void ChapterDocumentService::save(const QString &articleId, SaveKind kind, const QString &value)
{
    Queue &queue = m_queues[articleId];
    queue.waiting.push_back(Job{kind, value, std::nullopt});
    if (!queue.running) {
        queue.running = true;
        unawaited(drain(articleId));
    }
}

void ChapterDocumentService::saveFromView(const QString &articleId, SaveKind kind, CountStep step)
{
    Queue &queue = m_queues[articleId];
    // The edits that arrive while a save runs wait as one save; a value save of the same kind
    // queued after it keeps its place, so the view's newer edits wait behind it.
    auto last = std::find_if(queue.waiting.rbegin(), queue.waiting.rend(),
                             [kind](const Job &job) { return job.kind == kind; });
    if (last != queue.waiting.rend() && !last->value) {
        if (last->steps)
            last->steps->append(step);
    } else {
        std::optional<QList<CountStep>> steps;
        if (kind == SaveKind::Text)
            steps = QList<CountStep>{step};
        queue.waiting.push_back(Job{kind, std::nullopt, std::move(steps)});
    }
    if (!queue.running) {
        queue.running = true;
        unawaited(drain(articleId));
    }
}

std::optional<QString> ChapterDocumentService::valueOf(const QString &articleId,
                                                       const Job &job) const
{
    if (job.value)
        return job.value;
    const auto view = m_views.constFind(articleId);
    if (view == m_views.cend() || !view->source)
        return std::nullopt;
    return view->source(job.kind);
}

void ChapterDocumentService::resolveWaiting(const QString &articleId)
{
    const auto queue = m_queues.find(articleId);
    if (queue == m_queues.end())
        return;
    for (Job &job : queue->waiting) {
        if (!job.value)
            job.value = valueOf(articleId, job);
    }
    // With no later save of its kind waiting, the view's text is the one in flight.
    std::optional<Job> &running = queue->inFlight;
    if (!running || running->value)
        return;
    const SaveKind kind = running->kind;
    if (std::none_of(queue->waiting.cbegin(), queue->waiting.cend(),
                     [kind](const Job &job) { return job.kind == kind; }))
        running->value = valueOf(articleId, *running);
}

QCoro::Task<> ChapterDocumentService::drain(QString articleId)
{
    // The service lives as long as the process, so no guard is needed after a co_await.
    // A keystroke's save starts once the frame that shows the key is out: started at once,
    // the store thread's work on a long chapter competes with that very paint and its trip
    // to the window system, and the letter comes late. Keys typed meanwhile join the save.
    if (const auto it = m_queues.constFind(articleId);
        it != m_queues.cend() && !it->waiting.empty() && !it->waiting.front().value)
        co_await FrameUtils::afterNextFrame();
    for (;;) {
        auto it = m_queues.find(articleId);
        if (it == m_queues.end() || it->waiting.empty())
            break;
        Job job = std::move(it->waiting.front());
        it->waiting.pop_front();
        // A view save takes the view's text now, the newest there is.
        std::optional<QString> value = valueOf(articleId, job);
        std::optional<Article> row;
        if (!value) {
            qWarning("A chapter save lost its view before it started; the stored text stays.");
        } else {
            // A view's save in flight keeps no copy of the text: the view gives it while it is
            // attached and leaves it when it detaches. Sharing the view's buffer here would make
            // every key typed during the save copy the whole chapter to change it.
            it->inFlight = Job{job.kind, job.value, std::nullopt};
            try {
                Save save{job.kind, std::move(*value), std::move(job.steps)};
                QCoro::Task<std::optional<Article>> step = m_storeStep(articleId, std::move(save));
                row = co_await std::move(step);
            } catch (...) {
                // A failed save is logged and the queue goes on: a later save carries the whole
                // text again.
                reportUnhandledError(std::current_exception());
            }
        }
        it = m_queues.find(articleId);
        it->inFlight.reset();
        const bool latest = it->waiting.empty();
        if (latest) {
            it->running = false;
            m_queues.erase(it);
        }
        if (row && latest)
            Q_EMIT saved(articleId, job.kind, *row);
        if (latest)
            break;
    }
    if (m_queues.isEmpty())
        Q_EMIT drained();
}

QCoro::Task<> ChapterDocumentService::flush()
{
    while (!m_queues.isEmpty())
        co_await qCoro(this, &ChapterDocumentService::drained);
}

int ChapterDocumentService::pendingCount(const QString &articleId) const
{
    const auto it = m_queues.constFind(articleId);
    return it == m_queues.cend() ? 0 : int(it->waiting.size()) + (it->inFlight ? 1 : 0);
}

int ChapterDocumentService::pendingCount() const
{
    int count = 0;
    for (const Queue &queue : m_queues)
        count += int(queue.waiting.size()) + (queue.inFlight ? 1 : 0);
    return count;
}

std::optional<QString> ChapterDocumentService::latestQueued(const QString &articleId,
                                                           SaveKind kind) const
{
    const auto it = m_queues.constFind(articleId);
    if (it == m_queues.cend())
        return std::nullopt;
    for (auto job = it->waiting.crbegin(); job != it->waiting.crend(); ++job)
        if (job->kind == kind)
            return valueOf(articleId, *job);
    if (it->inFlight && it->inFlight->kind == kind)
        return valueOf(articleId, *it->inFlight);
    return std::nullopt;
}

void ChapterDocumentService::attachView(const QString &articleId, QObject *context,
                                        ExternalSink sink, ValueSource source)
{
    detachView(articleId, m_views.value(articleId).context);
    View view{context, std::move(sink), std::move(source), {}};
    // A view destroyed without detaching can no longer give its text: its waiting saves are
    // skipped (the stored text stays), never written empty.
    view.destroyed = connect(context, &QObject::destroyed, this, [this, articleId, context] {
        const auto it = m_views.find(articleId);
        if (it != m_views.end() && it->context == context)
            it->source = {};
        detachView(articleId, context);
    });
    m_views.insert(articleId, std::move(view));
}

void ChapterDocumentService::detachView(const QString &articleId, const QObject *context)
{
    const auto it = m_views.find(articleId);
    if (it == m_views.end() || it->context != context)
        return;
    resolveWaiting(articleId);
    disconnect(it->destroyed);
    m_views.erase(it);
}

bool ChapterDocumentService::hasView(const QString &articleId) const
{
    return m_views.contains(articleId);
}

bool ChapterDocumentService::isView(const QString &articleId, const QObject *context) const
{
    const auto it = m_views.constFind(articleId);
    return it != m_views.cend() && it->context == context;
}

void ChapterDocumentService::applyExternal(const QString &articleId, const External &change)
{
    const auto it = m_views.constFind(articleId);
    if (it != m_views.cend()) {
        const ExternalSink sink = it->sink;
        sink(change);
        return;
    }
    if (change.name)
        saveTitle(articleId, *change.name);
    if (change.text)
        saveText(articleId, *change.text);
}
