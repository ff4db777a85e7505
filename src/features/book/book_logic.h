#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_book/book.h"
#include "core/database/tb_book/qv_node.h"
#include "core/event/event_bus.h"
#include "core/utils/controller_registry.h"
#include "core/utils/observable.h"
#include "features/book/catalog/catalog_scene.h"
#include "features/editor/modules/find_replace/find_bar_logic.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class BookTabController;
struct EventArticleAdd;
struct EventArticleDelete;
struct EventArticleSort;
struct EventArticleUpdate;
struct EventBookUpdate;
struct EventMoveToVolume;
struct EventSyncSuccess;
struct EventVolumeAdd;
struct EventVolumeDelete;
struct EventVolumeSort;
struct EventVolumeUpdate;
class CatalogLogic;
class QKeyEvent;
class QuickWordsSetting;
class TagLogic;

// The controller of one open book: its catalog data, its open chapter tabs (at most 10, the
// current one, the selection among them), the volume new and moved chapters default to and the
// book's find bar. Registered in the controller registry while the book's window is open; the
// catalog, its menus and dialogs, the search page, the editor and the reader find it there.
class BookLogic final : public Controller
{
    Q_OBJECT
public:
    explicit BookLogic(const Book &book, QObject *parent = nullptr);
    ~BookLogic() override;

    // The registered controller of the open book, or nullptr.
    static BookLogic *find();

    Observable<Book> book;
    // One folder per volume (volume order) with its chapters, then the chapters without volume.
    Observable<QList<QvNode>> catalogNodes;
    Observable<QList<QvNode>> relateNodes;
    // The volume the new-chapter and move-chapter dialogs preselect ("" = no volume).
    Observable<QString> curVolumeId;
    // The current tab, or nullptr when none is open.
    Observable<TagLogic *> curTagLogic{nullptr};
    // The open tabs in display order, owned by this controller.
    Observable<QList<TagLogic *>> tagLogics;
    Observable<bool> isShowQuickWords{false};
    Observable<bool> isShowCatalog{true};
    Observable<QStringList> fontList;
    FindBarLogic findBarLogic;

    // Made on first use.
    CatalogLogic &bookCatalogLogic();
    CatalogLogic &editorCatalogLogic();
    CatalogLogic &readerCatalogLogic();
    CatalogLogic &catalogLogic(CatalogScene scene);
    QuickWordsSetting &quickWords();
    BookTabController *tabController() const { return m_tabController; }

    // Life: the window runs onInitState after registering, onDispose when it closes.
    void onInitState();
    void onDispose();
    void onClose() override;

    // Tabs.
    void openTabPage(const Article &article, bool clearOthers);
    void closeTabPage(const Article &article);
    void closeAllTabPage();
    void closeOtherTabPage(const Article &article);
    void sortTagViews(int from, int to);
    void setTabController(int index);
    void recordLastOpenStatus();
    QCoro::Task<> recoverLastOpenStatus();
    // The tab showing that article, or nullptr.
    TagLogic *tabOf(const QString &articleId) const;

    // Catalog data, re-read from the store.
    QCoro::Task<> refreshBook();
    QCoro::Task<> refreshCatalogNodes();
    QCoro::Task<> refreshRelateNodes();
    std::optional<QvNode> getNode(const QString &id) const;

    // Events and keys.
    void initEventBus();
    // Ctrl+F / Ctrl+R show the find bar (replace off / on), Escape hides it when no popup view
    // is open; key-downs only. Never consumes the key.
    bool keyHandler(const QKeyEvent &event);

private:
    // One handler per library event the book follows.
    void onEvent(const EventArticleUpdate &event);
    QCoro::Task<> onEvent(EventVolumeAdd event);
    QCoro::Task<> onEvent(EventVolumeUpdate event);
    QCoro::Task<> onEvent(EventVolumeDelete event);
    QCoro::Task<> onEvent(EventVolumeSort event);
    QCoro::Task<> onEvent(EventArticleAdd event);
    QCoro::Task<> onEvent(EventArticleDelete event);
    QCoro::Task<> onEvent(EventArticleSort event);
    QCoro::Task<> onEvent(EventMoveToVolume event);
    QCoro::Task<> onEvent(EventBookUpdate event);
    QCoro::Task<> onEvent(EventSyncSuccess event);
    QCoro::Task<> scrollTo(QString id);
    // The book's row and catalog read again, then every catalog scrolls to id.
    QCoro::Task<> refreshCatalogThenScroll(QString id);
    void closeRemovedTab(const Article &row);
    QCoro::Task<> closeGoneTabs();
    void onArticleUpdate(const Article &article);
    static void replaceNodes(Observable<QList<QvNode>> &target, QList<QvNode> nodes);
    void followSelection();
    void removeTabs(const QList<TagLogic *> &removed);
    bool isOwn(const QString &bookId) const { return bookId == book.get().id; }

    BookTabController *m_tabController = nullptr;
    std::unique_ptr<CatalogLogic> m_catalogLogics[3];
    std::unique_ptr<QuickWordsSetting> m_quickWords;
    EventSubscription m_eventSubscription;
    QMetaObject::Connection m_documentRemoved;
};
