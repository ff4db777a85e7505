#include "features/main/main_page_desktop.h"

#include "core/user/user_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/controller_registry.h"
#include "features/lock/lock_cover.h"
#include "features/login/login_page.h"
#include "features/main/main_header.h"
#include "features/main/main_header_lead.h"
#include "features/main/main_page_logic.h"
#include "features/main/main_pill_button.h"
#include "features/main/main_rail_item.h"
#include "features/main/main_user_item.h"
#include "features/start/ui_report.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_page_view.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

namespace {
MainPageLogic *registerLogic()
{
    // Permanent: it lives until the view tree restarts; a second window reuses it and runs
    // nothing again.
    return ControllerRegistry::put(std::make_unique<MainPageLogic>(), true);
}

} // namespace

MainPageDesktop::MainPageDesktop(QWidget *parent)
    : MainPageDesktop(registerLogic(), parent)
{}

QvPage::Options MainPageDesktop::pageOptions(MainPageLogic *logic)
{
    QvPage::Options options;
    options.topBar = new MainHeader(logic);
    options.resizeForKeyboard = false;
    options.backPressExits = true;
    return options;
}

MainPageDesktop::MainPageDesktop(MainPageLogic *logic, QWidget *parent)
    : QvPage(new QWidget, pageOptions(logic), parent)
    , m_logic(logic)
{
    setObjectName(routeName);
    m_header = findChild<MainHeader *>();

    auto *row = new QHBoxLayout(body());
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_rail = new QWidget;
    m_rail->setObjectName(QStringLiteral("rail"));
    auto *column = new QVBoxLayout(m_rail);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(4);
    struct Entry
    {
        int index;
        const char *label;
        const char *icon1;
        const char *icon2;
    };
    const Entry entries[] = {
        {MainPageLogic::kHome, "首页", "assets/svgs/main_home_1.svg",
         "assets/svgs/main_home_2.svg"},
        {MainPageLogic::kFind, "发现", "assets/svgs/main_find_1.svg",
         "assets/svgs/main_find_2.svg"},
        {MainPageLogic::kRecycle, "回收站", "assets/svgs/main_recycle_1.svg",
         "assets/svgs/main_recycle_2.svg"},
    };
    for (const Entry &entry : entries) {
        const int index = entry.index;
        auto *item =
            new MainRailItem(QString::fromUtf8(entry.label), QString::fromUtf8(entry.icon1),
                             QString::fromUtf8(entry.icon2), [this, index] {
                                 if (m_logic)
                                     unawaited(m_logic->jumpToPage(index));
                             });
        m_items.append(item);
        column->addWidget(item);
    }
    column->addStretch(1);
    m_user = new MainUserItem([this] {
        unawaited(UserUtils::refreshUser());
        if (UserUtils::hasLogin()) {
            if (m_logic)
                unawaited(m_logic->jumpToPage(MainPageLogic::kUser));
        } else {
            LoginPage::start();
        }
    });
    column->addWidget(m_user);
    row->addWidget(m_rail);

    if (m_logic) {
        // Only the page on screen is built now; the others follow the first frame (or come
        // when first shown, should that be sooner).
        QList<QWidget *> pages;
        for (int i = 0; i < MainPageLogic::kPageCount; ++i) {
            pages.append(i == m_logic->currentIndex.get() ? m_logic->desktopPage(i)
                                                          : m_logic->builtDesktopPage(i));
        }
        m_pageView = new QvPageView(pages, m_logic->pageController, [this](int index) {
            // Before anything paints the page now in view.
            buildPage(index);
            if (m_logic)
                m_logic->onPageChanged(index);
        });
        row->addWidget(m_pageView, 1);
        // A rebuilt window shows the page the controller kept.
        if (m_logic->currentIndex.get() != m_logic->pageController.initialPage())
            m_logic->pageController.jumpToPage(m_logic->currentIndex.get());
        m_logic->currentIndex.watch(this, [this] { updateSelection(); });
    }
    updateSelection();
    updateRailWidth();
    // Until the lock screen is pushed (after this step of the event loop) nothing of the
    // library may show. The cover is then all the first frame shows, and this page is not
    // painted under it: the start-up tasks, the lock check among them, go on at once.
    if (LockCover::coverIfLocked(this)) {
        QTimer::singleShot(0, this, [logic = m_logic] {
            if (logic)
                logic->afterFirstFrame();
        });
    }
}

MainPageDesktop::~MainPageDesktop()
{
    // The pages belong to the controller, which outlives this window: take them back before
    // the page view would delete them with itself.
    if (m_logic) {
        for (int i = 0; i < MainPageLogic::kPageCount; ++i) {
            if (QWidget *page = m_logic->builtDesktopPage(i)) {
                page->hide();
                page->setParent(nullptr);
            }
        }
    }
}

void MainPageDesktop::start()
{
    NavigatorUtils::startPageRemoveAll(new MainPageDesktop(), routeName);
}

int MainPageDesktop::railWidthFor(int windowWidth)
{
    return windowWidth >= kWideFrom ? kRailWide : kRailNarrow;
}

void MainPageDesktop::buildPage(int index)
{
    if (m_logic && m_pageView && !m_pageView->pageWidget(index))
        m_pageView->setPageWidget(index, m_logic->desktopPage(index));
}

void MainPageDesktop::buildNextPage()
{
    for (int i = 0; i < MainPageLogic::kPageCount; ++i) {
        if (m_pageView && !m_pageView->pageWidget(i)) {
            buildPage(i);
            // One page a turn, so that input and the shelf's first data are not held up.
            QTimer::singleShot(0, this, [this] { buildNextPage(); });
            return;
        }
    }
}

void MainPageDesktop::updateSelection()
{
    const int current = m_logic ? m_logic->currentIndex.get() : 0;
    for (int i = 0; i < m_items.size(); ++i)
        m_items[i]->setSelected(i == current);
    m_user->setSelected(current == MainPageLogic::kUser);
}

void MainPageDesktop::updateRailWidth()
{
    m_rail->setFixedWidth(railWidthFor(window()->width()));
}

void MainPageDesktop::resizeEvent(QResizeEvent *event)
{
    QvPage::resizeEvent(event);
    updateRailWidth();
}

void MainPageDesktop::paintEvent(QPaintEvent *event)
{
    QvPage::paintEvent(event);
    if (!m_painted) {
        m_painted = true;
        // What this frame does not show comes after it, in this order: the start-up tasks, the
        // hidden phone "mine" page (sooner when page 2 first shows), the pages not on screen.
        QTimer::singleShot(0, this, [logic = m_logic] {
            if (logic)
                logic->afterFirstFrame();
        });
        QTimer::singleShot(0, this, [logic = m_logic] {
            if (logic)
                logic->minePage();
        });
        QTimer::singleShot(0, this, [this] { buildNextPage(); });
        if (UiReport::enabled()) {
            UiReport::line(
                QStringLiteral("main window painted %1").arg(QDateTime::currentMSecsSinceEpoch()));
            // After this paint, when the window buttons are laid out where they are shown.
            QTimer::singleShot(0, this, [this] {
                UiReport::position(QStringLiteral("close button"), m_header->closeButton());
                UiReport::position(QStringLiteral("user button"), m_user);
                for (QWidget *pill : m_header->lead()->pills()) {
                    if (static_cast<MainPillButton *>(pill)->text() == QStringLiteral("新建作品"))
                        UiReport::position(QStringLiteral("new book button"), pill);
                }
                for (MainRailItem *item : std::as_const(m_items))
                    UiReport::position(QStringLiteral("rail ") + item->label(), item);
            });
        }
    }
}
