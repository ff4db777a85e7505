#include "features/editor/editor_page_desktop.h"

#include "core/database/tb_article/article_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/utils/async_utils.h"
#include "core/utils/clock_wait.h"
#include "core/utils/coro_guard.h"
#include "core/utils/toast_utils.h"
#include "features/book/book_logic.h"
#include "features/book/live_record.h"
#include "features/book/tag_logic_access.h"
#include "features/editor/editor_tab_host.h"
#include "features/editor/modules/bg/editor_bg.h"
#include "features/editor/modules/bottom_bar/editor_bottom_bar.h"
#include "features/editor/modules/find_replace/find_replace_bar.h"
#include "features/editor/modules/quick_input_bar/quick_input_bar.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/tag_page/editor_tab_bar.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/title_bar/editor_title_bar.h"
#include "features/editor/widgets/save_failure_notice.h"
#include "features/editor/window/editor_border_line.h"
#include "features/editor/window/editor_window_strip.h"
#include "features/editor/window/editor_working_row.h"
#include "features/search/search_page.h"
#include "features/start/ui_report.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_dialog/hardware_keyboard.h"
#include "widgets/qv_text.h"

#include <QAbstractScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
QList<QPointer<EditorPageDesktop>> &openPages()
{
    static QList<QPointer<EditorPageDesktop>> pages;
    return pages;
}

} // namespace

EditorPageDesktop::EditorPageDesktop(Book book, QWidget *parent)
    : QvPage(new QWidget, QvPage::Options{}, parent)
    , m_book(std::move(book))
{
    setObjectName(routeName);
    openPages() << this;
}

EditorPageDesktop::~EditorPageDesktop()
{
    openPages().removeAll(this);
    closeWorkspace();
    UiReport::line(QStringLiteral("editor window closed"));
}

void EditorPageDesktop::start(const Book &book, const QString &articleId, const QString &searchKey)
{
    auto *page = new EditorPageDesktop(book);
    NavigatorUtils::pushPage(page, routeName);
    page->startWorkspace(articleId, searchKey);
}

QCoro::Task<> EditorPageDesktop::closeOf(QString bookId)
{
    // The open chapters' queued saves reach the store before their tabs go. Saves that keep
    // failing stay with their documents, which try again; the exit asks about them.
    if (!co_await ChapterDocumentService::instance().flush())
        ToastUtils::showLong(ChapterDocumentService::instance().failureNotice().get() +
                             QStringLiteral("，将自动重试"));
    for (const QPointer<EditorPageDesktop> &page : QList(openPages())) {
        if (page && page->book().id == bookId)
            NavigatorUtils::close(page);
    }
}

CatalogView *EditorPageDesktop::catalogView() const
{
    return m_row ? m_row->catalogView() : nullptr;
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
        return logic ? logic->workspace().keyHandler(event) : false;
    });
}

void EditorPageDesktop::closeWorkspace()
{
    if (m_bookLogic) {
        // Hidden first: clearing the find field finds "" on the current tab, which the
        // dispose below deletes.
        m_bookLogic->workspace().findBarLogic.hide();
        m_bookLogic->onDispose();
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
    m_bookLogic->workspace().openTabPage(*article, false);
    TagLogic *current = m_bookLogic->workspace().curTagLogic.get();
    if (!current)
        co_return;
    m_bookLogic->workspace().findBarLogic.show();
    m_bookLogic->workspace().findBarLogic.findController.setText(searchKey);
    TagLogicAccess::find(current, searchKey);
}

void EditorPageDesktop::buildLayout()
{
    // The bottom layer under every bar: it fills the body and shows through translucent bars.
    m_bg = new EditorBg(body());
    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_strip = new EditorWindowStrip(m_bookLogic);
    column->addWidget(m_strip);
    EditorTitleBar::WindowActions actions;
    const QString bookId = m_book.id;
    actions.closeEditor = [bookId] {
        unawaited(closeOf(bookId));
    };
    const QPointer<BookLogic> logic = m_bookLogic;
    actions.search = [logic] {
        if (logic)
            SearchPage::startWithBook(logic->book.get());
    };
    m_titleBar = new EditorTitleBar(&m_bookLogic->workspace(), actions);
    column->addWidget(m_titleBar);
    column->addWidget(new EditorBorderLine(Qt::Horizontal));

    auto *centre = new QWidget;
    centre->setObjectName(QStringLiteral("editorCentre"));
    auto *centreColumn = new QVBoxLayout(centre);
    centreColumn->setContentsMargins(0, 0, 0, 0);
    centreColumn->setSpacing(0);
    m_tabBar = new EditorTabBar(m_bookLogic, centre);
    centreColumn->addWidget(m_tabBar);
    centreColumn->addWidget(new SaveFailureNotice(centre));
    m_findBar = new FindReplaceBar(&m_bookLogic->workspace(), centre);
    centreColumn->addWidget(m_findBar);
    m_pages = new QStackedWidget;
    m_tabHost = new EditorTabHost(&m_bookLogic->workspace());
    // The strip above replaces the host's own bar.
    m_tabHost->tabBar()->hide();
    m_pages->addWidget(m_tabHost);
    auto *empty = new QvText(QStringLiteral("未打开章节或相关"));
    empty->setObjectName(QStringLiteral("editorEmptyHint"));
    empty->setFontSize(14);
    // In the editor text colour of the theme and mode in force, at 80 %.
    auto hintColour = [empty] {
        QColor hint = QColor::fromRgba(EditorThemeUtils::getEditorFontColor());
        hint.setAlphaF(hint.alphaF() * 0.8);
        empty->setColor(hint);
    };
    hintColour();
    EditorThemeUtils::watch(empty, hintColour);
    empty->setTextAlign(Qt::AlignCenter);
    // In the middle of the empty centre: the text itself is drawn from its top.
    auto *emptyBox = new QWidget;
    auto *emptyColumn = new QVBoxLayout(emptyBox);
    emptyColumn->addStretch(1);
    emptyColumn->addWidget(empty);
    emptyColumn->addStretch(1);
    m_empty = emptyBox;
    m_emptyHint = empty;
    m_pages->addWidget(m_empty);
    centreColumn->addWidget(m_pages, 1);
    // It shows itself only while a soft keyboard is up, so on a desktop it takes no room.
    m_quickInputBar = new QuickInputBar(&m_bookLogic->workspace(), centre);
    centreColumn->addWidget(m_quickInputBar);

    m_row = new EditorWorkingRow(m_bookLogic, centre);
    column->addWidget(m_row, 1);
    column->addWidget(new EditorBorderLine(Qt::Horizontal));
    m_bottomBar = new EditorBottomBar(m_bookLogic);
    column->addWidget(m_bottomBar);

    m_bookLogic->workspace().tagLogics.watch(this, [this] { refreshCentre(); });
    refreshCentre();
}

void EditorPageDesktop::refreshCentre()
{
    const bool anyTab = m_bookLogic && !m_bookLogic->workspace().tagLogics.get().isEmpty();
    m_pages->setCurrentWidget(anyTab ? static_cast<QWidget *>(m_tabHost) : m_empty);
}
