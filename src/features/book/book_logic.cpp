#include "features/book/book_logic.h"

#include "core/database/events.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/font/font_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/clock_wait.h"
#include "core/utils/coro_guard.h"
#include "core/utils/debounce_utils.h"
#include "features/book/catalog/catalog_logic.h"
#include "features/book/live_record.h"
#include "features/book/tag_logic_access.h"
#include "features/editor/editor_workspace.h"

namespace {
const QString refreshBookKey = QStringLiteral("bookLogicRefreshBook");
constexpr qint64 refreshBookDelayMs = 5000;
constexpr qint64 restoreScrollDelayMs = 100;

} // namespace

BookLogic::BookLogic(const Book &value, QObject *parent)
    : Controller(parent)
    , book(value)
{
    m_workspace = new EditorWorkspace(value.id, this);
}

BookLogic::~BookLogic()
{
    onDispose();
}

BookLogic *BookLogic::find()
{
    return ControllerRegistry::find<BookLogic>();
}

CatalogLogic &BookLogic::catalogLogic(CatalogScene scene)
{
    auto &slot = m_catalogLogics[int(scene)];
    if (!slot)
        slot = std::make_unique<CatalogLogic>(this, scene);
    return *slot;
}

CatalogLogic &BookLogic::bookCatalogLogic()
{
    return catalogLogic(CatalogScene::bookPage);
}

CatalogLogic &BookLogic::editorCatalogLogic()
{
    return catalogLogic(CatalogScene::editorPage);
}

CatalogLogic &BookLogic::readerCatalogLogic()
{
    return catalogLogic(CatalogScene::readerPage);
}

void BookLogic::onInitState()
{
    const CoroGuard alive(this);
    unawaitedCall([this, alive]() -> QCoro::Task<> {
        QStringList fonts = co_await FontSettingUtils::loadFontList();
        if (alive)
            m_workspace->fontList.set(std::move(fonts));
    });
    unawaited(refreshBook());
    unawaited(refreshCatalogNodes());
    unawaited(refreshRelateNodes());
    initEventBus();
}

void BookLogic::onDispose()
{
    m_workspace->dispose();
    m_eventSubscription.cancel();
    DebounceUtils::cancel(refreshBookKey);
}

void BookLogic::onClose()
{
    onDispose();
}

// ---- tabs

QCoro::Task<> BookLogic::recoverLastOpenStatus()
{
    const CoroGuard alive(this);
    const bool restored = co_await m_workspace->recoverLastOpenStatus();
    if (!alive || !restored)
        co_return;
    co_await clockWait(restoreScrollDelayMs);
    if (!alive)
        co_return;
    if (TagLogic *current = m_workspace->curTagLogic.get())
        co_await editorCatalogLogic().animateToNode(TagLogicAccess::articleId(current));
}

// ---- catalog data

QCoro::Task<> BookLogic::refreshBook()
{
    const CoroGuard alive(this);
    const std::optional<Book> stored =
        LiveRecord::live(co_await BookHelper::queryById(book.get().id));
    if (alive && stored)
        book.set(*stored);
}

QCoro::Task<> BookLogic::refreshCatalogNodes()
{
    const CoroGuard alive(this);
    const BookHelper::CatalogRows rows = co_await BookHelper::queryCatalogRows(book.get().id);
    // Built from the tree shown now, not when the read began: a volume opened meanwhile stays
    // open, and the rows of a re-read that overtook this one keep their data.
    if (alive)
        replaceNodes(catalogNodes, BookHelper::catalogNodesOf(
                                       rows, BookHelper::getExpandNodeIds(catalogNodes.get()),
                                       catalogNodes.get()));
}

QCoro::Task<> BookLogic::refreshRelateNodes()
{
    const CoroGuard alive(this);
    const QList<SimpleArticle> notes = co_await BookHelper::queryRelateRows(book.get().id);
    if (alive)
        replaceNodes(relateNodes, BookHelper::relateNodesOf(notes, relateNodes.get()));
}

void BookLogic::replaceNodes(Observable<QList<QvNode>> &target, QList<QvNode> nodes)
{
    // A re-read that found the same rows has already updated the changed ones in place; the
    // lists need no rebuild, which on a long catalog costs the window a frame or more (after
    // every sync, for one).
    if (sameNodes(target.get(), nodes))
        return;
    target.update([&nodes](QList<QvNode> &list) { list = std::move(nodes); });
}

std::optional<QvNode> BookLogic::getNode(const QString &id) const
{
    for (const QvNode &node : catalogNodes.get()) {
        if (node.id == id)
            return node;
        for (const QvNode &child : node.children) {
            if (child.id == id)
                return child;
        }
    }
    for (const QvNode &node : relateNodes.get()) {
        if (node.id == id)
            return node;
    }
    return std::nullopt;
}

// ---- events

void BookLogic::initEventBus()
{
    m_eventSubscription.cancel();
    m_eventSubscription =
        EventBusUtils::eventBus()
            .on<EventArticleUpdate, EventVolumeAdd, EventVolumeUpdate, EventVolumeDelete,
                EventVolumeSort, EventArticleAdd, EventArticleDelete, EventArticleSort,
                EventMoveToVolume, EventBookUpdate, EventSyncSuccess>(
                this, [this](const auto &event) {
                    // The handlers that read the store run as tasks; the keystroke's own event
                    // (an article saved) is handled at once.
                    if constexpr (std::is_void_v<decltype(onEvent(event))>)
                        onEvent(event);
                    else
                        unawaited(onEvent(event));
                });
    // A chapter gone from the store while its tab was open (a sync removed it): the tab closes
    // and says so; its document kept what was typed.
    m_workspace->followDocuments();
}

void BookLogic::onEvent(const EventArticleUpdate &event)
{
    // The keystroke path stays synchronous: no task, no store access.
    if (isOwn(event.article.bookId))
        onArticleUpdate(event.article);
}

void BookLogic::onArticleUpdate(const Article &article)
{
    const std::optional<QvNode> node = getNode(article.id);
    if (node) {
        const SimpleArticle *old = node->article();
        if (old && old->type == ArticleHelper::chapterType()) {
            const qint64 delta = article.getWordsNumBySetting() - old->getWordsNumBySetting();
            if (delta != 0)
                book.update([delta](Book &value) { value.wordsNum += delta; });
        }
    }
    const QPointer<BookLogic> self(this);
    DebounceUtils::delay(
        refreshBookKey,
        [self] {
            if (self)
                unawaited(self->refreshBook());
        },
        refreshBookDelayMs);
    if (node)
        node->data->set(SimpleArticle::from(article));
}

QCoro::Task<> BookLogic::scrollTo(QString id)
{
    for (CatalogScene scene :
         {CatalogScene::bookPage, CatalogScene::editorPage, CatalogScene::readerPage})
        unawaited(catalogLogic(scene).animateToNode(id));
    co_return;
}

QCoro::Task<> BookLogic::refreshCatalogThenScroll(QString id)
{
    const CoroGuard alive(this);
    co_await refreshBook();
    if (alive)
        co_await refreshCatalogNodes();
    if (alive)
        co_await scrollTo(id);
}

QCoro::Task<> BookLogic::onEvent(EventVolumeAdd event)
{
    if (isOwn(event.volume.bookId))
        co_await refreshCatalogThenScroll(event.volume.id);
}

QCoro::Task<> BookLogic::onEvent(EventVolumeUpdate event)
{
    if (isOwn(event.volume.bookId))
        co_await refreshCatalogThenScroll(event.volume.id);
}

QCoro::Task<> BookLogic::onEvent(EventVolumeDelete event)
{
    if (!isOwn(event.bookId))
        co_return;
    const CoroGuard alive(this);
    co_await refreshBook();
    if (alive)
        co_await refreshCatalogNodes();
    // The store deletes a volume's chapters without article events: their tabs go here.
    if (alive)
        co_await m_workspace->closeGoneTabs();
}

QCoro::Task<> BookLogic::onEvent(EventVolumeSort)
{
    co_await refreshCatalogNodes();
}

QCoro::Task<> BookLogic::onEvent(EventArticleAdd event)
{
    if (!isOwn(event.article.bookId))
        co_return;
    const CoroGuard alive(this);
    co_await refreshBook();
    if (!alive)
        co_return;
    if (event.article.type == ArticleHelper::chapterType())
        co_await refreshCatalogNodes();
    else if (event.article.type == ArticleHelper::relateType())
        co_await refreshRelateNodes();
    else
        co_return;
    if (alive)
        co_await scrollTo(event.article.id);
}

QCoro::Task<> BookLogic::onEvent(EventArticleDelete event)
{
    const CoroGuard alive(this);
    if (isOwn(event.article.bookId)) {
        co_await refreshBook();
        if (alive && event.article.type == ArticleHelper::chapterType())
            co_await refreshCatalogNodes();
        else if (alive && event.article.type == ArticleHelper::relateType())
            co_await refreshRelateNodes();
    }
    if (alive)
        m_workspace->closeTabsOf(event.article);
}

QCoro::Task<> BookLogic::onEvent(EventArticleSort event)
{
    if (!isOwn(event.bookId))
        co_return;
    if (event.type == ArticleHelper::chapterType())
        co_await refreshCatalogNodes();
    else if (event.type == ArticleHelper::relateType())
        co_await refreshRelateNodes();
}

QCoro::Task<> BookLogic::onEvent(EventMoveToVolume event)
{
    if (!isOwn(event.article.bookId) || event.article.type != ArticleHelper::chapterType())
        co_return;
    const CoroGuard alive(this);
    co_await refreshCatalogNodes();
    if (!alive)
        co_return;
    if (const std::optional<QvNode> node = getNode(event.article.id)) {
        node->data->set(SimpleArticle::from(event.article));
        co_await scrollTo(event.article.id);
    }
}

QCoro::Task<> BookLogic::onEvent(EventBookUpdate event)
{
    if (isOwn(event.bookId))
        co_await refreshBook();
}

QCoro::Task<> BookLogic::onEvent(EventSyncSuccess)
{
    const CoroGuard alive(this);
    co_await refreshBook();
    if (alive)
        co_await refreshCatalogNodes();
    if (alive)
        co_await refreshRelateNodes();
}
