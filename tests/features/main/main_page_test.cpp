#include "core/setting/kv_store.h"
#include "core/setting/settings.h"
#include "core/setting/text_scaler_settings.h"
#include "core/utils/controller_registry.h"
#include "features/find/find_page_desktop.h"
#include "features/home/home_page_desktop.h"
#include "features/main/main_header.h"
#include "features/main/main_page_desktop.h"
#include "features/main/main_page_logic.h"
#include "features/main/main_pending_page.h"
#include "features/main/main_rail_item.h"
#include "features/main/main_user_item.h"
#include "features/recycle/recycle_page_desktop.h"
#include "features/settings/setting_page_desktop.h"
#include "features/user/user_page_desktop.h"
#include "support/test_utils.h"
#include "widgets/qv_page_view.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
class MainPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        await(KvStore::init());
        MainPageLogic::StartupTasks tasks;
        auto record = [this](const char *name) {
            return [this, name] {
                ran << QString::fromUtf8(name);
            };
        };
        tasks.autoBackup = record("autoBackup");
        tasks.recordToday = record("recordToday");
        tasks.deleteExpiredRecycle = record("deleteExpired");
        tasks.syncInit = record("syncInit");
        tasks.lockCheck = record("lockCheck");
        tasks.checkClock = record("checkClock");
        tasks.requestConfig = record("requestConfig");
        tasks.checkUpdate = record("checkUpdate");
        MainPageLogic::setStartupTasksForTest(tasks);
    }
    void TearDown() override
    {
        page.reset();
        ControllerRegistry::clear();
        MainPageLogic::setStartupTasksForTest(std::nullopt);
    }

    MainPageDesktop *open(QSize size = {1050, 720})
    {
        page = std::make_unique<MainPageDesktop>();
        page->resize(size);
        page->show();
        TestUtils::drainEvents();
        return page.get();
    }

    void tap(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        TestUtils::drainEvents();
    }

    QStringList ran;
    std::unique_ptr<MainPageDesktop> page;
};
} // namespace

TEST_F(MainPageTest, StartUpTasksRunOnceInOrderPerViewTree)
{
    open();
    const QStringList order{QStringLiteral("autoBackup"),    QStringLiteral("recordToday"),
                            QStringLiteral("deleteExpired"), QStringLiteral("syncInit"),
                            QStringLiteral("checkClock"),    QStringLiteral("requestConfig"),
                            QStringLiteral("checkUpdate"),   QStringLiteral("lockCheck")};
    EXPECT_EQ(ran, order);

    // A new main window finds the registered controller: nothing runs again, and the current
    // page survives.
    MainPageLogic *logic = page->logic();
    await(logic->jumpToPage(2));
    page.reset();
    open();
    EXPECT_EQ(page->logic(), logic);
    EXPECT_EQ(ran, order);
    EXPECT_EQ(page->header()->title(), QStringLiteral("回收站"));
    EXPECT_EQ(page->pageView()->pageCount(), 5);

    // The restart of the view tree drops it; the next window runs the tasks again.
    page.reset();
    ControllerRegistry::clear();
    ran.clear();
    open();
    EXPECT_EQ(ran, order);
}

TEST_F(MainPageTest, RailWidthFollowsTheWindowWidth)
{
    open(QSize(499, 600));
    EXPECT_EQ(page->rail()->width(), 120);
    page->resize(500, 600);
    TestUtils::drainEvents();
    EXPECT_EQ(page->rail()->width(), 180);
    page->resize(499, 600);
    TestUtils::drainEvents();
    EXPECT_EQ(page->rail()->width(), 120);
}

TEST_F(MainPageTest, EachPageHasItsTitleAndPillButtons)
{
    open();
    struct Case
    {
        int index;
        QString title;
        QStringList pills;
        int selectedRailItem; // -1: none
        bool userSelected;
    };
    const Case cases[] = {
        {0,
         QStringLiteral("首页"),
         {QStringLiteral("新建作品"), QStringLiteral("新建分组")},
         0,
         false},
        {1, QStringLiteral("发现"), {}, 1, false},
        {2, QStringLiteral("回收站"), {QStringLiteral("清空回收站")}, 2, false},
        {3, QStringLiteral("用户信息"), {}, -1, true},
        {4, QStringLiteral("设置"), {}, -1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.index);
        await(page->logic()->jumpToPage(c.index));
        TestUtils::drainEvents();
        EXPECT_EQ(page->logic()->currentIndex.get(), c.index);
        EXPECT_EQ(page->pageView()->lastReportedPage(), c.index);
        EXPECT_EQ(page->header()->title(), c.title);
        EXPECT_EQ(page->header()->pillTexts(), c.pills);
        for (int i = 0; i < page->railItems().size(); ++i)
            EXPECT_EQ(page->railItems()[i]->isSelected(), i == c.selectedRailItem);
        EXPECT_EQ(page->userItem()->isSelected(), c.userSelected);
        QWidget *shown = page->pageView()->pageWidget(c.index);
        if (c.index == MainPageLogic::kSetting) {
            EXPECT_NE(qobject_cast<SettingPageDesktop *>(shown), nullptr);
            continue;
        }
        if (c.index == MainPageLogic::kFind) {
            EXPECT_NE(qobject_cast<FindPageDesktop *>(shown), nullptr);
            continue;
        }
        if (c.index == MainPageLogic::kUser) {
            EXPECT_NE(qobject_cast<UserPageDesktop *>(shown), nullptr);
            continue;
        }
        if (c.index == MainPageLogic::kRecycle) {
            EXPECT_NE(qobject_cast<RecyclePageDesktop *>(shown), nullptr);
            continue;
        }
        if (c.index == MainPageLogic::kHome) {
            // The first page is the shelf itself.
            EXPECT_NE(qobject_cast<HomePageDesktop *>(shown), nullptr);
            continue;
        }
        auto *frame = qobject_cast<MainPendingPage *>(shown);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->title(), c.title);
    }
}

TEST_F(MainPageTest, RailItemsSwitchPagesAndTheSignedOutUserItemDoesNot)
{
    open();
    const QList<MainRailItem *> items = page->railItems();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->label(), QStringLiteral("首页"));
    EXPECT_EQ(items[1]->label(), QStringLiteral("发现"));
    EXPECT_EQ(items[2]->label(), QStringLiteral("回收站"));
    tap(items[2]);
    EXPECT_EQ(page->logic()->currentIndex.get(), 2);
    EXPECT_EQ(page->header()->title(), QStringLiteral("回收站"));

    EXPECT_EQ(page->userItem()->nameText(), MainUserItem::signedOutText);
    EXPECT_EQ(page->userItem()->avatarSource(), MainUserItem::defaultAvatar);
    tap(page->userItem());
    EXPECT_EQ(page->logic()->currentIndex.get(), 2);
}

// The rail's labels and the user's name follow the text scale, live, like the header's title.
TEST_F(MainPageTest, TheRailsLabelsFollowTheTextScale)
{
    open();
    struct Case
    {
        double scale;
        int label; // 15.5 x 0.95 px at the scale, rounded
        int name;  // 13 px at the scale, rounded
    };
    for (const Case c : {Case{1.3, 19, 17}, Case{0.9, 13, 12}, Case{1.0, 15, 13}}) {
        SCOPED_TRACE(c.scale);
        Settings::textScaler().setScale(c.scale);
        TestUtils::drainEvents();
        for (MainRailItem *item : page->railItems())
            EXPECT_EQ(item->labelFont().pixelSize(), c.label);
        EXPECT_EQ(page->userItem()->nameFont().pixelSize(), c.name);
        EXPECT_EQ(page->userItem()->nameLines(), QStringList{MainUserItem::signedOutText});
    }
}

// "未登录" stays on one line in the narrow rail (120 px) and the wide one (180 px).
TEST_F(MainPageTest, SignedOutTextFitsOneLineInEitherRail)
{
    for (const int windowWidth : {280, 499, 500, 1050}) {
        SCOPED_TRACE(windowWidth);
        page.reset();
        open(QSize(windowWidth, 600));
        EXPECT_EQ(page->userItem()->nameLines(), QStringList{QStringLiteral("未登录")});
        EXPECT_GT(page->userItem()->nameRect().width(), 0);
    }
}

// Before its first frame the window holds only the page on screen; a page shown sooner is built
// before anything paints it, and the rest follow the frame. The start-up tasks wait for the
// frame too, or for kStartupTasksLatestMs when none comes.
TEST_F(MainPageTest, PagesNotOnScreenAndTheStartUpTasksWaitForTheFirstFrame)
{
    page = std::make_unique<MainPageDesktop>();
    page->resize(1050, 720);
    QvPageView *view = page->pageView();
    EXPECT_NE(qobject_cast<HomePageDesktop *>(view->pageWidget(MainPageLogic::kHome)), nullptr);
    for (int i = MainPageLogic::kFind; i < MainPageLogic::kPageCount; ++i)
        EXPECT_EQ(view->pageWidget(i), nullptr) << i;
    EXPECT_TRUE(ran.isEmpty());

    await(page->logic()->jumpToPage(MainPageLogic::kSetting));
    EXPECT_NE(qobject_cast<SettingPageDesktop *>(view->pageWidget(MainPageLogic::kSetting)),
              nullptr);

    page->show();
    TestUtils::drainEvents();
    EXPECT_EQ(ran.size(), 8);
    EXPECT_EQ(view->pageWidget(MainPageLogic::kSetting)->geometry(), view->rect());
    EXPECT_NE(qobject_cast<FindPageDesktop *>(view->pageWidget(MainPageLogic::kFind)), nullptr);
    EXPECT_NE(qobject_cast<RecyclePageDesktop *>(view->pageWidget(MainPageLogic::kRecycle)),
              nullptr);
    EXPECT_NE(qobject_cast<UserPageDesktop *>(view->pageWidget(MainPageLogic::kUser)), nullptr);

    // A window that never paints still starts them.
    page.reset();
    ControllerRegistry::clear();
    ran.clear();
    page = std::make_unique<MainPageDesktop>();
    TestUtils::drainEvents();
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ran.size() == 8; },
                                MainPageLogic::kStartupTasksLatestMs + 5000));
}
