#include "features/book/book_logic.h"

#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/event/events.h"
#include "core/setting/kv_store.h"
#include "core/setting/quick_words_setting.h"
#include "core/sync/clock_wait.h"
#include "core/utils/async_utils.h"
#include "core/utils/coro_guard.h"
#include "core/utils/debounce_utils.h"
#include "core/utils/font_utils.h"
#include "core/utils/string_utils.h"
#include "features/book/book_tab_controller.h"
#include "features/book/catalog/catalog_logic.h"
#include "features/book/live_record.h"
#include "features/book/tab_list_rules.h"
#include "features/book/tag_logic_access.h"
#include "features/start/ui_report.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_popup/qv_popup_view.h"

#include <QKeyEvent>

namespace {
const QString refreshBookKey = QStringLiteral("bookLogicRefreshBook");
constexpr qint64 refreshBookDelayMs = 5000;
constexpr qint64 restoreScrollDelayMs = 100;

} // namespace

BookLogic::BookLogic(const Book &value, QObject *parent)
    : Controller(parent)
    , book(value)
{
    m_tabController = new BookTabController(0, 0, this);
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

QuickWordsSetting &BookLogic::quickWords()
{
    if (!m_quickWords)
        m_quickWords = std::make_unique<QuickWordsSetting>(book.get().id);
    return *m_quickWords;
}

void BookLogic::onInitState()
{
    const CoroGuard alive(this);
    unawaitedCall([this, alive]() -> QCoro::Task<> {
        QStringList fonts = co_await FontSettingUtils::loadFontList();
        if (alive)
            fontList.set(std::move(fonts));
    });
    unawaited(refreshBook());
    unawaited(refreshCatalogNodes());
    unawaited(refreshRelateNodes());
    initEventBus();
}

void BookLogic::onDispose()
{
    const QList<TagLogic *> tabs = tagLogics.get();
    if (!tabs.isEmpty() || curTagLogic.get()) {
        curTagLogic.set(nullptr);
        tagLogics.update([](QList<TagLogic *> &list) { list.clear(); });
        for (TagLogic *tab : tabs)
            TagLogicAccess::dispose(tab);
    }
    if (m_tabController) {
        m_tabController->disconnect(this);
        m_tabController->deleteLater();
        m_tabController = nullptr;
    }
    m_eventSubscription.cancel();
    disconnect(m_documentRemoved);
    DebounceUtils::cancel(refreshBookKey);
}

void BookLogic::onClose()
{
    onDispose();
}

// ---- tabs

TagLogic *BookLogic::tabOf(const QString &articleId) const
{
    for (TagLogic *tab : tagLogics.get()) {
        if (TagLogicAccess::articleId(tab) == articleId)
            return tab;
    }
    return nullptr;
}

void BookLogic::removeTabs(const QList<TagLogic *> &removed)
{
    for (TagLogic *tab : removed)
        TagLogicAccess::dispose(tab);
}

void BookLogic::openTabPage(const Article &article, bool clearOthers)
{
    if (clearOthers && !tagLogics.get().isEmpty()) {
        const QList<TagLogic *> dropped = tagLogics.get();
        tagLogics.update([](QList<TagLogic *> &list) { list.clear(); });
        removeTabs(dropped);
    }
    const QList<TagLogic *> &tabs = tagLogics.get();
    for (int i = 0; i < tabs.size(); ++i) {
        if (TagLogicAccess::articleId(tabs[i]) == article.id) {
            if (m_tabController)
                m_tabController->animateTo(i);
            return;
        }
    }
    TagLogic *tab = TagLogicAccess::create(article, this);
    if (!tab)
        return;
    tagLogics.update([tab](QList<TagLogic *> &list) { list.append(tab); });
    setTabController(int(tagLogics.get().size()) - 1);
}

void BookLogic::setTabController(int index)
{
    if (tagLogics.get().size() > TabListRules::maxTabs) {
        TagLogic *first = tagLogics.get().first();
        tagLogics.update([](QList<TagLogic *> &list) { list.removeFirst(); });
        removeTabs({first});
        --index;
    }
    if (m_tabController) {
        m_tabController->disconnect(this);
        m_tabController->deleteLater();
    }
    const QList<TagLogic *> &tabs = tagLogics.get();
    m_tabController = new BookTabController(int(tabs.size()), std::max(index, 0), this);
    connect(m_tabController, &BookTabController::ticked, this, &BookLogic::followSelection);
    if (!tabs.isEmpty()) {
        TagLogic *current = tabs[m_tabController->index()];
        curTagLogic.set(current);
        TagLogicAccess::onShow(current);
    } else {
        curTagLogic.set(nullptr);
    }
    recordLastOpenStatus();
}

void BookLogic::followSelection()
{
    const QList<TagLogic *> &tabs = tagLogics.get();
    if (!m_tabController || tabs.isEmpty())
        return;
    const int selected = m_tabController->selectedIndex();
    if (selected < 0 || selected >= tabs.size())
        return;
    TagLogic *next = tabs[selected];
    if (next != curTagLogic.get()) {
        if (TagLogic *old = curTagLogic.get())
            TagLogicAccess::onHide(old);
        curTagLogic.set(next);
        TagLogicAccess::onShow(next);
    }
    recordLastOpenStatus();
}

void BookLogic::closeTabPage(const Article &article)
{
    const QList<TagLogic *> &tabs = tagLogics.get();
    int removed = -1;
    for (int i = 0; i < tabs.size(); ++i) {
        if (TagLogicAccess::articleId(tabs[i]) == article.id) {
            removed = i;
            break;
        }
    }
    if (removed < 0)
        return;
    const int current = m_tabController ? m_tabController->index() : 0;
    TagLogic *tab = tabs[removed];
    tagLogics.update([removed](QList<TagLogic *> &list) { list.removeAt(removed); });
    removeTabs({tab});
    setTabController(TabListRules::indexAfterClose(current, removed));
}

void BookLogic::closeAllTabPage()
{
    const QList<TagLogic *> dropped = tagLogics.get();
    tagLogics.update([](QList<TagLogic *> &list) { list.clear(); });
    removeTabs(dropped);
    setTabController(0);
}

void BookLogic::closeOtherTabPage(const Article &article)
{
    QList<TagLogic *> kept;
    QList<TagLogic *> dropped;
    for (TagLogic *tab : tagLogics.get())
        (TagLogicAccess::articleId(tab) == article.id ? kept : dropped).append(tab);
    tagLogics.update([&kept](QList<TagLogic *> &list) { list = kept; });
    removeTabs(dropped);
    setTabController(0);
}

void BookLogic::sortTagViews(int from, int to)
{
    tagLogics.update([from, to](QList<TagLogic *> &list) { TabListRules::moveTab(list, from, to); });
    setTabController(int(tagLogics.get().indexOf(curTagLogic.get())));
}

void BookLogic::recordLastOpenStatus()
{
    QStringList ids;
    for (TagLogic *tab : tagLogics.get())
        ids.append(TagLogicAccess::articleId(tab));
    const QString bookId = book.get().id;
    KvStore::putString(TabListRules::tabIdsKey(bookId), TabListRules::joinIds(ids));
    TagLogic *current = curTagLogic.get();
    KvStore::putString(TabListRules::currentTabIdKey(bookId),
                       current ? TagLogicAccess::articleId(current) : QString());
    if (UiReport::enabled())
        UiReport::line(QStringLiteral("open tabs %1; current %2")
                           .arg(ids.join(u','),
                                current ? TagLogicAccess::articleId(current) : QString()));
}

QCoro::Task<> BookLogic::recoverLastOpenStatus()
{
    const CoroGuard alive(this);
    const QString bookId = book.get().id;
    const QStringList ids =
        TabListRules::splitIds(KvStore::getString(TabListRules::tabIdsKey(bookId), {}));
    bool restored = false;
    for (const QString &id : ids) {
        const std::optional<Article> article = LiveRecord::live(co_await ArticleHelper::queryById(id));
        if (!alive)
            co_return;
        if (!article || article->bookId != bookId)
            continue;
        if (TagLogic *tab = TagLogicAccess::create(*article, this)) {
            tagLogics.update([tab](QList<TagLogic *> &list) { list.append(tab); });
            restored = true;
        }
    }
    if (!restored)
        co_return;
    const QString currentId =
        KvStore::getString(TabListRules::currentTabIdKey(bookId), {});
    const QList<TagLogic *> &tabs = tagLogics.get();
    int index = 0;
    for (int i = 0; i < tabs.size(); ++i) {
        if (TagLogicAccess::articleId(tabs[i]) == currentId) {
            index = i;
            break;
        }
    }
    setTabController(index);
    co_await clockWait(restoreScrollDelayMs);
    if (!alive)
        co_return;
    if (TagLogic *current = curTagLogic.get())
        co_await editorCatalogLogic().animateToNode(TagLogicAccess::articleId(current));
}

// ---- catalog data

QCoro::Task<> BookLogic::refreshBook()
{
    const CoroGuard alive(this);
    const std::optional<Book> stored = LiveRecord::live(co_await BookHelper::queryById(book.get().id));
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
        replaceNodes(catalogNodes,
                     BookHelper::catalogNodesOf(rows, BookHelper::getExpandNodeIds(catalogNodes.get()),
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
    disconnect(m_documentRemoved);
    m_documentRemoved = connect(&ChapterDocumentService::instance(), &ChapterDocumentService::removed,
                                this, [this](const QString &articleId, const Article &row) {
                                    if (tabOf(articleId))
                                        closeRemovedTab(row);
                                });
}

void BookLogic::closeRemovedTab(const Article &row)
{
    closeTabPage(row);
    auto *dialog = new QvMessageDialog(QStringLiteral("未找到文章"),
                                       QStringLiteral("文章\"") + StringUtils::isolated(row.name)
                                           + QStringLiteral("\"未找到"),
                                       QStringLiteral("知道了"));
    unawaited(dialog->show());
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
        co_await closeGoneTabs();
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
    if (!alive)
        co_return;
    const QList<TagLogic *> tabs = tagLogics.get();
    for (TagLogic *tab : tabs) {
        if (tagLogics.get().contains(tab) && TagLogicAccess::articleId(tab) == event.article.id)
            closeTabPage(event.article);
    }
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

QCoro::Task<> BookLogic::closeGoneTabs()
{
    const CoroGuard alive(this);
    const QList<TagLogic *> tabs = tagLogics.get();
    for (TagLogic *tab : tabs) {
        if (!alive)
            co_return;
        if (!tagLogics.get().contains(tab))
            continue;
        const Article held = TagLogicAccess::article(tab);
        const std::optional<Article> stored = LiveRecord::live(co_await ArticleHelper::queryById(held.id));
        if (alive && !stored && tagLogics.get().contains(tab))
            closeTabPage(held);
    }
}

// ---- keys

bool BookLogic::keyHandler(const QKeyEvent &event)
{
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat())
        return false;
    const bool control = event.modifiers().testFlag(Qt::ControlModifier);
    if (control && event.key() == Qt::Key_F) {
        findBarLogic.replaceMode.set(false);
        findBarLogic.show();
    } else if (control && event.key() == Qt::Key_R) {
        findBarLogic.replaceMode.set(true);
        findBarLogic.show();
    } else if (event.key() == Qt::Key_Escape) {
        if (findBarLogic.visible.get() && QvPopupView::shownCount() == 0)
            findBarLogic.hide();
    }
    return false;
}
