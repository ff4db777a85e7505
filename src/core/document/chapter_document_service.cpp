#include "core/document/chapter_document_service.h"

#include "core/database/app_db.h"
#include "core/database/events.h"
#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_recycle/recycle_helper.h"
#include "core/event/event_bus.h"
#include "core/utils/async_utils.h"
#include "core/utils/hook.h"
#include "core/utils/next_emission.h"

#include <QPointer>
#include <stdexcept>

namespace {
Hook<ChapterDocumentService::UnsavedPrompt>
    g_unsavedPrompt("ChapterDocumentService::unsavedPrompt");
} // namespace

ChapterDocumentService &ChapterDocumentService::instance()
{
    static ChapterDocumentService *service = [] {
        auto *s = new ChapterDocumentService;
        EventBusUtils::eventBus().on<EventSyncSuccess>(s, [s](const EventSyncSuccess &event) {
            unawaitedCall([s, event]() -> QCoro::Task<> {
                QStringList names = event.keptNames;
                QCoro::Task<QStringList> revisited = s->revisit(event.keptIds);
                names += co_await std::move(revisited);
                if (!names.isEmpty())
                    Q_EMIT s->keptInRecycle(names);
            });
        });
        return s;
    }();
    return *service;
}

ChapterDocumentService::ChapterDocumentService()
    : m_storeStep(&ChapterDocumentService::defaultStoreStep)
{}

void ChapterDocumentService::setUnsavedPrompt(UnsavedPrompt prompt)
{
    g_unsavedPrompt.install(std::move(prompt));
}

void ChapterDocumentService::setStoreStep(StoreStep step)
{
    m_storeStep = step ? std::move(step) : StoreStep(&ChapterDocumentService::defaultStoreStep);
}

QCoro::Task<ArticleHelper::DocumentAnswer>
ChapterDocumentService::defaultStoreStep(QString articleId, ArticleHelper::DocumentSave save)
{
    // Made apart from the co_await: GCC 12 destroys a temporary argument of a coroutine call
    // twice inside a co_await expression.
    QCoro::Task<ArticleHelper::DocumentAnswer> write =
        ArticleHelper::saveDocument(std::move(articleId), std::move(save));
    co_return co_await std::move(write);
}

QCoro::Task<ArticleHelper::DocumentAnswer>
ChapterDocumentService::store(QString articleId, ArticleHelper::DocumentSave save)
{
    const StoreStep step = m_storeStep;
    QCoro::Task<ArticleHelper::DocumentAnswer> write = step(std::move(articleId), std::move(save));
    co_return co_await std::move(write);
}

ChapterDocument *ChapterDocumentService::open(const Article &row, const QObject *view)
{
    auto it = m_entries.find(row.id);
    if (it == m_entries.end()) {
        auto *document = new ChapterDocument(row, this);
        const QString id = row.id;
        connect(document, &ChapterDocument::stateChanged, this,
                [this, id] { onDocumentState(id); });
        connect(document, &ChapterDocument::removed, this, [this, document] {
            const Article last = document->row();
            // Words typed after the last save would go with the article: the bin keeps them.
            if (document->text().text() != last.text)
                unawaited(keepRemovedText(last, document->text().text()));
            Q_EMIT removed(last.id, last);
        });
        it = m_entries.insert(id, Entry{document, {}});
    }
    if (view && !it->views.contains(view)) {
        it->views.append(view);
        const QString id = row.id;
        connect(view, &QObject::destroyed, this, [this, id, view] { release(id, view); });
    }
    return it->document;
}

void ChapterDocumentService::release(const QString &articleId, const QObject *view)
{
    const auto it = m_entries.find(articleId);
    if (it == m_entries.end() || !it->views.removeOne(view))
        return;
    disconnect(view, &QObject::destroyed, this, nullptr);
    dropIfUnused(articleId);
}

ChapterDocument *ChapterDocumentService::find(const QString &articleId) const
{
    const auto it = m_entries.constFind(articleId);
    return it == m_entries.cend() ? nullptr : it->document;
}

QList<ChapterDocument *> ChapterDocumentService::documents() const
{
    QList<ChapterDocument *> all;
    for (const Entry &entry : m_entries)
        all.append(entry.document);
    return all;
}

void ChapterDocumentService::dropIfUnused(const QString &articleId)
{
    const auto it = m_entries.find(articleId);
    if (it == m_entries.end() || !it->views.isEmpty())
        return;
    ChapterDocument *document = it->document;
    // Edits the store has not confirmed keep the document: the exit waits for them, and a tab
    // opened again shows them.
    if (!document->isRemoved() && (document->isSaving() || document->isDirty()))
        return;
    m_entries.erase(it);
    document->disconnect(this);
    // Later, not now: its own save or a signal of it may still be on the stack.
    document->deleteLater();
    updateFailureNotice();
    Q_EMIT changed();
}

void ChapterDocumentService::onDocumentState(const QString &articleId)
{
    updateFailureNotice();
    dropIfUnused(articleId);
    Q_EMIT changed();
}

void ChapterDocumentService::updateFailureNotice()
{
    const QList<ChapterDocument *> failed = failedDocuments();
    m_failureNotice.set(
        failed.isEmpty() ? QString() : QStringLiteral("保存失败：") + failed.first()->failure());
}

QList<ChapterDocument *> ChapterDocumentService::failedDocuments() const
{
    QList<ChapterDocument *> failed;
    for (const Entry &entry : m_entries) {
        if (!entry.document->failure().isEmpty())
            failed.append(entry.document);
    }
    return failed;
}

int ChapterDocumentService::pendingCount(const QString &articleId) const
{
    const ChapterDocument *document = find(articleId);
    return document ? document->pendingCount() : 0;
}

int ChapterDocumentService::pendingCount() const
{
    int count = 0;
    for (const Entry &entry : m_entries)
        count += entry.document->pendingCount();
    return count;
}

bool ChapterDocumentService::settled(const ChapterDocument *document) const
{
    // A failed save waits for its retry, a newer row for a composition to end: neither is
    // something a flush can wait out.
    return !document->isSaving() && (!document->isDirty() || !document->failure().isEmpty() ||
                                     document->isWaitingForComposition());
}

QCoro::Task<bool> ChapterDocumentService::flush()
{
    for (;;) {
        const QList<ChapterDocument *> all = documents();
        if (std::all_of(all.cbegin(), all.cend(),
                        [this](const ChapterDocument *d) { return settled(d); }))
            break;
        co_await nextEmission(this, &ChapterDocumentService::changed);
    }
    const QList<ChapterDocument *> all = documents();
    co_return std::none_of(all.cbegin(), all.cend(),
                           [](const ChapterDocument *d) { return d->isDirty(); });
}

QCoro::Task<bool> ChapterDocumentService::flush(QString articleId)
{
    for (;;) {
        const ChapterDocument *document = find(articleId);
        if (!document || settled(document))
            co_return !document || !document->isDirty();
        co_await nextEmission(this, &ChapterDocumentService::changed);
    }
}

QCoro::Task<bool> ChapterDocumentService::rename(QString articleId, QString name)
{
    const QPointer<ChapterDocument> document = find(articleId);
    if (!document) {
        const WriteResult result = co_await ArticleHelper::updateTitle(articleId, name);
        co_return result != WriteResult::Gone;
    }
    document->applyEdit(name, std::nullopt);
    co_await flush(articleId);
    if (!document || document->isRemoved())
        co_return false;
    if (!document->failure().isEmpty())
        throw std::runtime_error(document->failure().toStdString());
    co_return true;
}

QCoro::Task<bool> ChapterDocumentService::flushBeforeExit()
{
    for (ChapterDocument *document : documents())
        document->settleNow();
    for (;;) {
        // A failed save is tried once more before the writer is asked.
        for (ChapterDocument *document : documents())
            document->retryNow();
        if (co_await flush() || !g_unsavedPrompt.get())
            co_return true;
        const QList<ChapterDocument *> unsaved = failedDocuments();
        if (unsaved.isEmpty())
            continue;
        const UnsavedPrompt prompt = g_unsavedPrompt.get();
        QCoro::Task<UnsavedChoice> asked = prompt(unsaved.first()->failure(), unsaved);
        switch (co_await std::move(asked)) {
        case UnsavedChoice::retry:
            continue;
        case UnsavedChoice::keepInFile:
        case UnsavedChoice::quit:
            co_return true;
        case UnsavedChoice::stay:
            co_return false;
        }
    }
}

QCoro::Task<QStringList> ChapterDocumentService::revisit(QStringList keptIds)
{
    // A document with a save on its way learns of a newer row from the store's answer; reading
    // its row now could bring back its own write as if it came from elsewhere.
    QHash<QString, qint64> bases;
    for (const ChapterDocument *document : documents()) {
        if (!document->isSaving() && !document->isRemoved())
            bases.insert(document->articleId(), document->row().updateTime);
    }
    if (bases.isEmpty())
        co_return QStringList();
    // The rows that changed since their documents' bases, or none for a removed one.
    auto job = [bases](DbConnection &db) {
        QHash<QString, std::optional<Article>> changed;
        for (auto it = bases.cbegin(); it != bases.cend(); ++it) {
            std::optional<Article> row = AppDb::articleDao().queryLive(db, it.key());
            if (!row || row->updateTime != it.value())
                changed.insert(it.key(), std::move(row));
        }
        return changed;
    };
    const QHash<QString, std::optional<Article>> changed = co_await AppDb::run(std::move(job));
    QStringList kept;
    for (auto it = changed.cbegin(); it != changed.cend(); ++it) {
        ChapterDocument *document = find(it.key());
        // Saving again or gone meanwhile: its own answer or its views decide.
        if (!document || document->isSaving() || document->isRemoved() ||
            document->row().updateTime != bases.value(it.key()))
            continue;
        if (it.value()) {
            document->rebase(*it.value());
            continue;
        }
        const Article last = document->row();
        const QString text = document->text().text();
        if (text != last.text || !keptIds.contains(last.id)) {
            // Typed since the last save, or open but not kept by the sync: this text is the one
            // the writer last saw, and the bin keeps it.
            kept.append(last.name);
            if (text == last.text)
                unawaited(keepRemovedText(last, text));
        }
        document->markRemoved();
    }
    co_return kept;
}

QCoro::Task<> ChapterDocumentService::keepRemovedText(Article row, QString text)
{
    row.text = std::move(text);
    QCoro::Task<> keeping = RecycleHelper::keep(std::move(row));
    co_await std::move(keeping);
}

void ChapterDocumentService::clear()
{
    const QStringList ids = m_entries.keys();
    for (const QString &id : ids) {
        if (ChapterDocument *document = find(id))
            document->discard();
        dropIfUnused(id);
    }
}
