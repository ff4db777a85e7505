#include "features/editor/editor_page_desktop.h"

#include "core/database/tb_article/article_helper.h"
#include "core/setting/setting_editor_bar.h"
#include "core/sync/clock_wait.h"
#include "core/utils/async_utils.h"
#include "core/utils/coro_guard.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/catalog_view.h"
#include "features/book/live_record.h"
#include "features/book/tag_logic_access.h"
#include "features/editor/editor_tab_host.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_dialog/hardware_keyboard.h"
#include "widgets/qv_title_bar/qv_title_bar.h"

#include <QHBoxLayout>

namespace {
QvPage::Options pageOptions(const Book &book)
{
    QvPage::Options options;
    QvTitleBar::Options bar;
    bar.title = book.name;
    bar.showBack = true;
    options.topBar = new QvTitleBar(bar);
    return options;
}
} // namespace

EditorPageDesktop::EditorPageDesktop(Book book, QWidget *parent)
    : QvPage(new QWidget, pageOptions(book), parent)
    , m_book(std::move(book))
{
    setObjectName(routeName);
}

EditorPageDesktop::~EditorPageDesktop()
{
    closeWorkspace();
}

void EditorPageDesktop::start(const Book &book, const QString &articleId, const QString &searchKey)
{
    auto *page = new EditorPageDesktop(book);
    NavigatorUtils::pushPage(page, routeName);
    page->startWorkspace(articleId, searchKey);
}

void EditorPageDesktop::startWorkspace(const QString &articleId, const QString &searchKey)
{
    // A previous window of a book that was not closed cleanly leaves no stale controller.
    ControllerRegistry::dispose<BookLogic>({}, true);
    m_bookLogic = ControllerRegistry::put(std::make_unique<BookLogic>(m_book));
    buildLayout();
    m_bookLogic->onInitState();
    unawaited(m_bookLogic->recoverLastOpenStatus());
    if (!articleId.isEmpty() && !searchKey.isEmpty())
        unawaited(openSearchArticle(articleId, searchKey));
    const QPointer<BookLogic> logic = m_bookLogic;
    m_keyHandlerId = HardwareKeyboard::instance().addHandler(this, [logic](const QKeyEvent &event) {
        return logic ? logic->keyHandler(event) : false;
    });
}

void EditorPageDesktop::closeWorkspace()
{
    if (m_bookLogic) {
        m_bookLogic->onDispose();
        m_bookLogic->findBarLogic.hide();
    }
    if (m_keyHandlerId != 0) {
        HardwareKeyboard::instance().removeHandler(m_keyHandlerId);
        m_keyHandlerId = 0;
    }
    if (m_bookLogic && ControllerRegistry::find<BookLogic>() == m_bookLogic)
        ControllerRegistry::dispose<BookLogic>({}, true);
}

QCoro::Task<> EditorPageDesktop::openSearchArticle(QString articleId, QString searchKey)
{
    const CoroGuard alive(this);
    const std::optional<Article> article =
        LiveRecord::live(co_await ArticleHelper::queryById(articleId));
    if (!alive || !article)
        co_return;
    co_await clockWait(searchOpenDelayMs);
    if (!alive || !m_bookLogic)
        co_return;
    m_bookLogic->openTabPage(*article, false);
    TagLogic *current = m_bookLogic->curTagLogic.get();
    if (!current)
        co_return;
    m_bookLogic->findBarLogic.show();
    m_bookLogic->findBarLogic.findController.setText(searchKey);
    TagLogicAccess::find(current, searchKey);
}

void EditorPageDesktop::buildLayout()
{
    auto *row = new QHBoxLayout(body());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_catalog = new CatalogView(&m_bookLogic->editorCatalogLogic(), false, body());
    m_catalog->setFixedWidth(int(SettingEditorBar::getLeftAreaWidth()));
    row->addWidget(m_catalog);
    m_tabHost = new EditorTabHost(m_bookLogic, body());
    row->addWidget(m_tabHost, 1);
    m_bookLogic->isShowCatalog.watch(m_catalog, [this] {
        m_catalog->setVisible(m_bookLogic && m_bookLogic->isShowCatalog.get());
    });
}
