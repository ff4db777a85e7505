#pragma once

#include "core/utils/observable.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/catalog_scene.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <memory>
class BookTabController;
class GroupListLogic;

// The catalog of one scene of the open book: its two tabs ("目录", "相关") and their lists.
class CatalogLogic final : public QObject
{
    Q_OBJECT
public:
    CatalogLogic(BookLogic *bookLogic, CatalogScene scene, QObject *parent = nullptr);
    ~CatalogLogic() override;

    BookLogic *bookLogic() const { return m_bookLogic; }
    CatalogScene scene() const { return m_scene; }
    // 0 "目录", 1 "相关"; follows the tab controller, also during a swipe.
    Observable<int> tabIndex{0};
    BookTabController *tabController() const { return m_tabController; }

    GroupListLogic &catalogListLogic();
    GroupListLogic &relateListLogic();

    // Brings the node into view, switching tabs first (and waiting 100 ms) when needed.
    QCoro::Task<> animateToNode(QString id);
    // Shows the catalog as a bottom sheet (dark in the reader scene).
    void showDialog();

private:
    QCoro::Task<> switchTab(int index);

    QPointer<BookLogic> m_bookLogic;
    CatalogScene m_scene;
    BookTabController *m_tabController;
    std::unique_ptr<GroupListLogic> m_catalogList;
    std::unique_ptr<GroupListLogic> m_relateList;
};
