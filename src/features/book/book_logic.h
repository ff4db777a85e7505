#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_book/book.h"
#include "core/database/tb_book/qv_node.h"
#include "core/event/event_bus.h"
#include "core/utils/controller_registry.h"
#include "core/utils/observable.h"
#include "features/book/catalog/catalog_scene.h"
#include "features/editor/editor_workspace.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <memory>
#include <optional>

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
class TagLogic;

// The controller of one open book: its catalog data, kept current by the library events, and the
// volume new and moved chapters default to. It makes the editor's workspace of the book (its
// chapter tabs, find bar and panels) and closes the tabs of chapters it learns are gone. Registered
// in the controller registry while the book's window is open; the catalog, its menus and dialogs,
// the search page, the editor and the reader find it there.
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

    // Made on first use.
    CatalogLogic &bookCatalogLogic();
    CatalogLogic &editorCatalogLogic();
    CatalogLogic &readerCatalogLogic();
    CatalogLogic &catalogLogic(CatalogScene scene);
    // The editor's own state of the book: its chapter tabs, the find bar, the side panels.
    EditorWorkspace &workspace() const { return *m_workspace; }

    // Life: the window runs onInitState after registering, onDispose when it closes.
    void onInitState();
    void onDispose();
    void onClose() override;

    // The tabs of the last session come back, then the editor's catalog shows the current one.
    QCoro::Task<> recoverLastOpenStatus();

    // Catalog data, re-read from the store.
    QCoro::Task<> refreshBook();
    QCoro::Task<> refreshCatalogNodes();
    QCoro::Task<> refreshRelateNodes();
    std::optional<QvNode> getNode(const QString &id) const;

    void initEventBus();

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
    void onArticleUpdate(const Article &article);
    static void replaceNodes(Observable<QList<QvNode>> &target, QList<QvNode> nodes);
    bool isOwn(const QString &bookId) const { return bookId == book.get().id; }

    EditorWorkspace *m_workspace = nullptr;
    std::unique_ptr<CatalogLogic> m_catalogLogics[3];
    EventSubscription m_eventSubscription;
};
