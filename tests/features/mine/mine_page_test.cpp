#include "core/database/events.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/utils/controller_registry.h"
#include "features/lock/lock_utils.h"
#include "features/main/main_page_desktop.h"
#include "features/main/main_page_logic.h"
#include "features/mine/mine_page.h"
#include "features/mine/mine_page_header.h"
#include "features/mine/mine_page_item.h"
#include "features/mine/mine_page_logic.h"
#include "features/mine/phone_pages_fixture.h"
#include "widgets/qv_container.h"
#include "widgets/qv_image.h"
#include "widgets/qv_page_view.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_switch.h"

namespace {
class MinePageTest : public PhonePagesFixture
{
protected:
    void TearDown() override
    {
        MinePageLogic::setUserPageStarter({});
        SettingUtils::lockPassword().setValue(QString());
        PhonePagesFixture::TearDown();
        ControllerRegistry::clear();
        MainPageLogic::setStartupTasksForTest(std::nullopt);
    }

    MinePage *open(QSize size = kPhone)
    {
        return push<MinePage>([] { return new MinePage; }, size);
    }

    // Two books, one of them deleted; three chapters of the live book and one of the gone.
    void fillLibrary()
    {
        const Book kept = addBook(QStringLiteral("长夜"));
        addChapter(kept, 1000, 900);
        addChapter(kept, 200, 150);
        addChapter(kept, 30, 20);
        const Book gone = addBook(QStringLiteral("旧稿"));
        addChapter(gone, 5000, 5000);
        await(BookHelper::remove(gone));
        addBook(QStringLiteral("短篇"));
    }

    static QStringList counts(const MinePage *page) { return page->header()->countTexts(); }
};
} // namespace

TEST_F(MinePageTest, TheCountsAreReadAtOnceAndFollowTheWordsOnlySetting)
{
    fillLibrary();
    MinePage *page = open();
    EXPECT_EQ(page->header()->countLabels(), strs({"作品数", "章节数", "总字数"}));
    EXPECT_EQ(counts(page), strs({"2", "3", "1230"}));

    SettingUtils::isOnlyTextMode().setValue(true);
    await(page->logic()->initStat());
    EXPECT_EQ(counts(page), strs({"2", "3", "1070"}));
}

TEST_F(MinePageTest, OnlyASuccessfulSyncRereadsTheCounts)
{
    MinePage *page = open();
    EXPECT_TRUE(page->logic()->isListening());
    EXPECT_EQ(counts(page), strs({"0", "0", "0"}));

    // Writes that announce themselves (a new book, a new chapter) leave the counts alone.
    const Book book = *await(BookHelper::insert(QStringLiteral("长夜"), QStringLiteral("作者"),
                                                QString(), QString(), true, true, QString()));
    addChapter(book, 40, 40);
    EventBusUtils::eventBus().fire(EventArticleAdd{});
    settle();
    EXPECT_EQ(counts(page), strs({"0", "0", "0"}));

    EventBusUtils::eventBus().fire(EventSyncSuccess{});
    settle();
    EXPECT_EQ(counts(page), strs({"1", "1", "40"}));

    page->logic()->cancelEventBus();
    EXPECT_FALSE(page->logic()->isListening());
    addBook(QStringLiteral("短篇"));
    EventBusUtils::eventBus().fire(EventSyncSuccess{});
    settle();
    EXPECT_EQ(counts(page), strs({"1", "1", "40"}));
}

TEST_F(MinePageTest, TheMainWindowKeepsAHiddenMinePageToldOnlyByPageTwo)
{
    MainPageLogic::setStartupTasksForTest(MainPageLogic::StartupTasks{});
    openWindow([] { return new MainPageDesktop; });
    auto *main = window->findChild<MainPageDesktop *>();
    ASSERT_TRUE(main);
    MinePage *mine = main->logic()->minePage();
    ASSERT_TRUE(mine);
    EXPECT_FALSE(mine->isVisible());
    EXPECT_FALSE(mine->parent()) << "never placed in the desktop window";
    EXPECT_FALSE(window->findChild<MinePage *>());
    EXPECT_TRUE(mine->logic()->isListening());

    addBook(QStringLiteral("长夜"));
    for (int index : {MainPageLogic::kFind, MainPageLogic::kUser, MainPageLogic::kHome}) {
        await(main->logic()->jumpToPage(index));
        settle();
        EXPECT_EQ(counts(mine), strs({"0", "0", "0"})) << index;
    }
    await(main->logic()->jumpToPage(MainPageLogic::kRecycle));
    settle();
    EXPECT_EQ(counts(mine), strs({"1", "0", "0"}));
    EXPECT_EQ(main->logic()->minePage(), mine) << "made once with the controller";
}

TEST_F(MinePageTest, RowsIconsAndTheSignedOutUserAtBothSizes)
{
    struct Row
    {
        const char *label;
        const char *word;
    };
    const Row rows[] = {{"应用外观", "theme"}, {"深色模式", "night"}, {"屏幕方向", "landscape"},
                        {"应用锁", "lock"},    {"同步备份", "sync"},  {"好评鼓励", "praise"},
                        {"关于我们", "about"}};
    for (QSize size : {kPhone, kDesktop}) {
        SCOPED_TRACE(size.width());
        MinePage *page = open(size);
        ASSERT_EQ(page->items().size(), 7);
        for (int i = 0; i < 7; ++i) {
            const MinePageItem *item = page->items()[i];
            const QString word = QString::fromUtf8(rows[i].word);
            EXPECT_EQ(item->label(), QString::fromUtf8(rows[i].label));
            EXPECT_EQ(item->lowerIcon()->assetPath(), QStringLiteral("assets/icons/ic_mine_item_") +
                                                          word + QStringLiteral("_1.png"));
            EXPECT_EQ(item->upperIcon()->assetPath(), QStringLiteral("assets/icons/ic_mine_item_") +
                                                          word + QStringLiteral("_2.png"));
            EXPECT_TRUE(item->lowerIcon()->isValidAsset()) << rows[i].word;
            EXPECT_TRUE(item->upperIcon()->isValidAsset()) << rows[i].word;
        }
        // The lock row ends in the switch, every other row in the chevron.
        EXPECT_TRUE(qobject_cast<QvSwitch *>(page->item(QStringLiteral("应用锁"))->trailing()));
        EXPECT_TRUE(qobject_cast<QvSvg *>(page->item(QStringLiteral("关于我们"))->trailing()));
        // The two cards: the look and lock rows above the sync, rating and about rows.
        const int lockBottom = page->item(QStringLiteral("应用锁"))->mapTo(page, QPoint(0, 0)).y();
        const int syncTop = page->item(QStringLiteral("同步备份"))->mapTo(page, QPoint(0, 0)).y();
        EXPECT_GT(syncTop - lockBottom, MinePageItem::kHeight);

        MinePageHeader *header = page->header();
        EXPECT_EQ(header->nickName()->text(), QStringLiteral("点击此处登录"));
        EXPECT_EQ(header->avatar()->source(),
                  QStringLiteral("assets/images/img_avatar_default.png"));
        EXPECT_EQ(header->upperBackground()->source(),
                  QStringLiteral("assets/images/img_mine_top_bg_1.png"));
        EXPECT_EQ(header->lowerBackground()->source(),
                  QStringLiteral("assets/images/img_mine_top_bg_2.png"));
        EXPECT_EQ(header->upperBackground()->state(), QvImage::State::Shown);
        EXPECT_EQ(header->lowerBackground()->state(), QvImage::State::Shown);
        expectNothingClipped(page);
        window.reset();
    }
}

TEST_F(MinePageTest, TheUserRowFollowsTheUserAndOpensLoginOrTheUserPage)
{
    int userPages = 0;
    MinePageLogic::setUserPageStarter([&] { ++userPages; });
    MinePage *page = open();
    click(page->header()->userRow());
    EXPECT_EQ(topRouteName(), QStringLiteral("LoginPage"));
    EXPECT_EQ(userPages, 0);
    window->navigator()->currentRoute()->close();
    settle();

    UserUtils::user().set(User{.nickName = QStringLiteral("夜行者"), .avatar = QString()});
    settle();
    EXPECT_EQ(page->header()->nickName()->text(), QStringLiteral("夜行者"));
    EXPECT_EQ(page->header()->avatar()->source(),
              QStringLiteral("assets/images/img_avatar_default.png"));
    click(page->header()->userRow());
    EXPECT_EQ(userPages, 1);
    EXPECT_EQ(topRouteName(), QStringLiteral("MinePage"));

    UserUtils::user().set(User{.nickName = QStringLiteral("夜行者"),
                               .avatar = QStringLiteral("https://cdn.example.com/a.png")});
    settle();
    EXPECT_EQ(page->header()->avatar()->source(), QStringLiteral("https://cdn.example.com/a.png"));
}

TEST_F(MinePageTest, EachRowOpensItsPage)
{
    struct Case
    {
        const char *label;
        const char *route; // "" when nothing opens
    };
    const Case cases[] = {{"应用外观", "ThemePage"},
                          {"深色模式", "DarkModePage"},
                          {"屏幕方向", "ScreenOrientationPage"},
                          {"同步备份", "BackupPage"},
                          {"好评鼓励", ""},
                          {"关于我们", "AboutPage"}};
    MinePage *page = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        click(page->item(QString::fromUtf8(c.label)));
        if (!*c.route) {
            EXPECT_EQ(topRouteName(), QStringLiteral("MinePage")) << "no store page on the desktop";
            continue;
        }
        EXPECT_EQ(topRouteName(), QString::fromUtf8(c.route));
        window->navigator()->currentRoute()->close();
        settle();
    }
    click(page->header()->countsRow());
    EXPECT_EQ(topRouteName(), QStringLiteral("StatPage"));
}

TEST_F(MinePageTest, TheLockSwitchOpensTheDialogsAndShowsOnlyTheStoredLock)
{
    MinePage *page = open();
    QvSwitch *lock = page->lockSwitch();
    EXPECT_FALSE(lock->value());
    // The rest of the row takes no taps.
    QTest::mouseClick(page->item(QStringLiteral("应用锁")), Qt::LeftButton, {}, QPoint(60, 26));
    settle();
    EXPECT_EQ(topRouteName(), QStringLiteral("MinePage"));

    click(lock);
    EXPECT_EQ(topRouteName(), QStringLiteral("LockOpenPage"));
    EXPECT_FALSE(lock->value()) << "off until a code is set";
    window->navigator()->currentRoute()->close();
    settle();
    EXPECT_FALSE(lock->value());

    bool done = false;
    await(LockUtils::openLock([](const QString &) {}, [&] { done = true; }, QStringLiteral("1234"),
                              QStringLiteral("1234")));
    ASSERT_TRUE(done);
    settle();
    EXPECT_TRUE(lock->value());
    click(lock);
    EXPECT_EQ(topRouteName(), QStringLiteral("LockClosePage"));
    EXPECT_TRUE(lock->value());
}
