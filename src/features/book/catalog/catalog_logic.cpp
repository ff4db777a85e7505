#include "features/book/catalog/catalog_logic.h"

#include "core/database/tb_article/article_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/clock_wait.h"
#include "core/utils/coro_guard.h"
#include "features/book/book_logic.h"
#include "features/book/book_tab_controller.h"
#include "features/book/catalog/catalog_view.h"
#include "features/book/catalog/group_list_logic.h"
#include "widgets/dialog/dialog_utils.h"

#include <cmath>

namespace {
constexpr qint64 tabSwitchWaitMs = 100;
}

CatalogLogic::CatalogLogic(BookLogic *bookLogic, CatalogScene scene, QObject *parent)
    : QObject(parent)
    , m_bookLogic(bookLogic)
    , m_scene(scene)
    , m_tabController(new BookTabController(2, 0, this))
{
    connect(m_tabController, &BookTabController::ticked, this,
            [this] { tabIndex.set(int(std::lround(m_tabController->value()))); });
}

CatalogLogic::~CatalogLogic() = default;

GroupListLogic &CatalogLogic::catalogListLogic()
{
    if (!m_catalogList)
        m_catalogList = std::make_unique<GroupListLogic>(m_bookLogic, m_scene, false);
    return *m_catalogList;
}

GroupListLogic &CatalogLogic::relateListLogic()
{
    if (!m_relateList)
        m_relateList = std::make_unique<GroupListLogic>(m_bookLogic, m_scene, true);
    return *m_relateList;
}

QCoro::Task<> CatalogLogic::switchTab(int index)
{
    if (tabIndex.get() == index)
        co_return;
    m_tabController->animateTo(index);
    co_await clockWait(tabSwitchWaitMs);
}

QCoro::Task<> CatalogLogic::animateToNode(QString id)
{
    if (!m_bookLogic)
        co_return;
    const std::optional<QvNode> node = m_bookLogic->getNode(id);
    if (!node)
        co_return;
    const CoroGuard alive(this);
    const SimpleArticle *article = node->article();
    const bool isRelate = article && article->type == ArticleHelper::relateType();
    if (!node->isFolder && !article)
        co_return;
    co_await switchTab(isRelate ? 1 : 0);
    if (!alive)
        co_return;
    (isRelate ? relateListLogic() : catalogListLogic()).animateToNode(id, true);
}

void CatalogLogic::showDialog()
{
    auto *view = new CatalogView(this, true);
    unawaited(DialogUtils::showBottomDialog(view, QColor::fromRgba(0x60000000), 250, 200, 10, {},
                                            m_scene == CatalogScene::readerPage, true));
}
