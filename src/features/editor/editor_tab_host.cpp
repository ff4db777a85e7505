#include "features/editor/editor_tab_host.h"

#include "core/utils/string_utils.h"
#include "features/book/book_tab_controller.h"
#include "features/book/tag_logic_access.h"
#include "features/editor/editor_workspace.h"
#include "features/editor/tag_page/tag_page_factory.h"

#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

EditorTabHost::EditorTabHost(EditorWorkspace *tabs, QWidget *parent)
    : QWidget(parent)
    , m_workspace(tabs)
    , m_bar(new QTabBar(this))
    , m_stack(new QStackedWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_bar->setTabsClosable(true);
    m_bar->setExpanding(false);
    m_bar->setDocumentMode(true);
    m_bar->setElideMode(Qt::ElideRight);
    m_bar->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_bar);
    layout->addWidget(m_stack, 1);

    connect(m_bar, &QTabBar::tabBarClicked, this, [this](int index) {
        if (m_workspace && index >= 0 && m_workspace->tabController())
            m_workspace->tabController()->animateTo(index);
    });
    connect(m_bar, &QTabBar::tabCloseRequested, this, [this](int index) {
        if (!m_workspace || index < 0 || index >= m_workspace->tagLogics.get().size())
            return;
        m_workspace->closeTabPage(TagLogicAccess::article(m_workspace->tagLogics.get()[index]));
    });
    tabs->tagLogics.watch(this, [this] { syncTabs(); });
    tabs->curTagLogic.watch(this, [this] { syncCurrent(); });
    syncTabs();
}

QWidget *EditorTabHost::currentPage() const
{
    return m_stack->currentWidget();
}

void EditorTabHost::syncTabs()
{
    if (!m_workspace)
        return;
    const QList<TagLogic *> tabs = m_workspace->tagLogics.get();
    // Pages of closed tabs go with their tabs.
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (!tabs.contains(it.key())) {
            if (it.value())
                it.value()->deleteLater();
            it = m_pages.erase(it);
        } else {
            ++it;
        }
    }
    m_syncing = true;
    while (m_bar->count() > 0)
        m_bar->removeTab(0);
    for (TagLogic *tab : tabs) {
        QPointer<QWidget> &page = m_pages[tab];
        if (!page) {
            page = TagPageFactory::make(tab, m_stack);
            m_stack->addWidget(page);
        }
        m_bar->addTab(StringUtils::isolated(TagLogicAccess::article(tab).name));
    }
    m_syncing = false;
    syncCurrent();
}

void EditorTabHost::syncCurrent()
{
    if (!m_workspace)
        return;
    TagLogic *current = m_workspace->curTagLogic.get();
    const int index = int(m_workspace->tagLogics.get().indexOf(current));
    if (index >= 0 && index < m_bar->count())
        m_bar->setCurrentIndex(index);
    if (QWidget *page = m_pages.value(current))
        m_stack->setCurrentWidget(page);
}
