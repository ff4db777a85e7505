#include "features/book/catalog/catalog_view.h"

#include "core/utils/async_utils.h"
#include "features/book/book_logic.h"
#include "features/book/book_tab_controller.h"
#include "features/book/catalog/catalog_context_menu.h"
#include "features/book/catalog/catalog_logic.h"
#include "features/book/catalog/catalog_reader.h"
#include "features/book/catalog/catalog_tab_bar.h"
#include "features/book/catalog/group_list.h"
#include "features/book/catalog/group_list_logic.h"
#include "features/book/tag_logic_access.h"

#include <QContextMenuEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

CatalogView::CatalogView(CatalogLogic *logic, bool isDialog, QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_isDialog(isDialog)
{
    setObjectName(QStringLiteral("CatalogView"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_tabBar = new CatalogTabBar(logic, this);
    layout->addWidget(m_tabBar);
    m_pages = new QStackedWidget(this);
    m_catalogList = new GroupList(&logic->catalogListLogic(), m_pages);
    m_relateList = new GroupList(&logic->relateListLogic(), m_pages);
    // Both lists stay alive while the other tab shows, so each keeps its scroll position.
    m_pages->addWidget(m_catalogList);
    m_pages->addWidget(m_relateList);
    layout->addWidget(m_pages, 1);
    logic->tabIndex.watch(this, [this] { m_pages->setCurrentIndex(m_logic->tabIndex.get()); });
    m_pages->setCurrentIndex(logic->tabIndex.get());
}

QSize CatalogView::sizeHint() const
{
    if (m_isDialog && parentWidget())
        return QSize(parentWidget()->width(), int(window()->height() * 0.7));
    return QWidget::sizeHint();
}

void CatalogView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_openedOnce)
        return;
    m_openedOnce = true;
    // After the first frame, so the list has its height when it scrolls.
    QTimer::singleShot(0, this, [this] { scrollToCurrentOnOpen(); });
}

void CatalogView::scrollToCurrentOnOpen()
{
    if (!m_logic || !m_logic->bookLogic())
        return;
    switch (m_logic->scene()) {
    case CatalogScene::readerPage:
        if (CatalogReader *reader = CatalogReader::find()) {
            if (const std::optional<Article> article = reader->curArticle())
                unawaited(m_logic->animateToNode(article->id));
        }
        break;
    case CatalogScene::editorPage:
        if (TagLogic *tab = m_logic->bookLogic()->workspace().curTagLogic.get())
            unawaited(m_logic->animateToNode(TagLogicAccess::articleId(tab)));
        break;
    case CatalogScene::bookPage:
        break;
    }
}

void CatalogView::contextMenuEvent(QContextMenuEvent *event)
{
    if (!m_logic || !m_logic->bookLogic() || m_logic->scene() == CatalogScene::readerPage)
        return;
    CatalogContextMenu::show(this, event->globalPos(), m_logic->bookLogic(),
                             m_logic->tabIndex.get() != 0);
}
