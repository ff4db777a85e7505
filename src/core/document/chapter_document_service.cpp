#include "core/document/chapter_document_service.h"

#include "core/database/tb_article/article_helper.h"
#include "core/utils/app_utils.h"
#include "core/utils/async_utils.h"

#include <QCoroSignal>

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
                                                                            SaveKind kind,
                                                                            QString value)
{
    const WriteResult result = kind == SaveKind::Text
                                   ? co_await ArticleHelper::updateText(articleId, value)
                                   : co_await ArticleHelper::updateTitle(articleId, value);
    if (result == WriteResult::Gone)
        co_return std::nullopt;
    co_return co_await ArticleHelper::queryById(articleId);
}

void ChapterDocumentService::save(const QString &articleId, SaveKind kind, const QString &value)
{
    Queue &queue = m_queues[articleId];
    queue.jobs.push_back(Job{kind, value});
    if (!queue.running) {
        queue.running = true;
        unawaited(drain(articleId));
    }
}

QCoro::Task<> ChapterDocumentService::drain(QString articleId)
{
    // The service lives as long as the process, so no guard is needed after a co_await.
    for (;;) {
        auto it = m_queues.find(articleId);
        if (it == m_queues.end() || it->jobs.empty())
            break;
        const Job job = it->jobs.front();
        std::optional<Article> row;
        try {
            QCoro::Task<std::optional<Article>> step = m_storeStep(articleId, job.kind, job.value);
            row = co_await std::move(step);
        } catch (...) {
            // A failed save is logged and the queue goes on: a later save carries the whole
            // text again.
            reportUnhandledError(std::current_exception());
        }
        it = m_queues.find(articleId);
        it->jobs.pop_front();
        const bool latest = it->jobs.empty();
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
    return it == m_queues.cend() ? 0 : int(it->jobs.size());
}

int ChapterDocumentService::pendingCount() const
{
    int count = 0;
    for (const Queue &queue : m_queues)
        count += int(queue.jobs.size());
    return count;
}

std::optional<QString> ChapterDocumentService::latestQueued(const QString &articleId,
                                                           SaveKind kind) const
{
    const auto it = m_queues.constFind(articleId);
    if (it == m_queues.cend())
        return std::nullopt;
    for (auto job = it->jobs.crbegin(); job != it->jobs.crend(); ++job)
        if (job->kind == kind)
            return job->value;
    return std::nullopt;
}

void ChapterDocumentService::attachView(const QString &articleId, QObject *context,
                                        ExternalSink sink)
{
    detachView(articleId, m_views.value(articleId).context);
    View view{context, std::move(sink), {}};
    view.destroyed = connect(context, &QObject::destroyed, this,
                             [this, articleId, context] { detachView(articleId, context); });
    m_views.insert(articleId, std::move(view));
}

void ChapterDocumentService::detachView(const QString &articleId, const QObject *context)
{
    const auto it = m_views.find(articleId);
    if (it == m_views.end() || it->context != context)
        return;
    disconnect(it->destroyed);
    m_views.erase(it);
}

bool ChapterDocumentService::hasView(const QString &articleId) const
{
    return m_views.contains(articleId);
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
