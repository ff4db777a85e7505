// The reader page in the application window with real mouse clicks: open, the function view a
// tap brings up, its settings panel, and closing by the header.
#include "core/setting/setting_utils.h"
#include "core/utils/path_utils.h"
#include "features/reader/reader_logic.h"
#include "features/reader/reader_page.h"
#include "features/reader/widgets/reader_clock_state.h"
#include "features/reader/widgets/reader_function_view.h"
#include "features/reader/widgets/reader_page_item.h"
#include "features/reader/widgets/reader_page_view.h"
#include "reader_fixture.h"
#include "support/fake_clock.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_item/qv_item_slider.h"

#include <gtest/gtest.h>

namespace {

class ReaderPageTest : public ReaderLibraryFixture
{
protected:
    void SetUp() override
    {
        await(PathUtils::init());
        ReaderLibraryFixture::SetUp();
        DialogUtils::setTransitionsEnabled(false);
        const Volume first = volume("第一卷");
        QString text;
        while (text.size() < 4000)
            text += QStringLiteral(
                "\u3000\u3000雪是在黄昏时分落下来的，一层一层地覆在屋檐和石阶上。\n");
        article = chapter("第一章", first.id, text);
        openBook();
        window = std::make_unique<QvWindow>();
        window->resize(1050, 720);
        window->start([] { return new QWidget; });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    void TearDown() override
    {
        window.reset();
        ReaderLibraryFixture::TearDown();
    }

    ReaderPage *openReader()
    {
        await(ReaderPage::start(article));
        Route *route = window->navigator()->currentRoute();
        EXPECT_EQ(route->name(), QStringLiteral("ReaderPage"));
        auto *page = window->findChild<ReaderPage *>();
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->item(0) != nullptr; }, 5000));
        return page;
    }

    std::unique_ptr<QvWindow> window;
    Article article;
};

TEST_F(ReaderPageTest, ATapShowsTheFunctionViewWithItsPanelFolded)
{
    ReaderPage *page = openReader();
    FakeClock clock;
    ReaderLogic &logic = page->logic();
    QTest::mouseClick(page->pageView(), Qt::LeftButton, {}, QPoint(500, 400));
    EXPECT_FALSE(page->functionView()->isVisible());
    clock.advance(30);
    ASSERT_TRUE(page->functionView()->isVisible());
    EXPECT_FALSE(page->functionView()->settingPanel()->isVisible());
    EXPECT_EQ(page->functionView()->dayNightLabel(), QStringLiteral("日间"));

    // "设置" unfolds the panel; its font-size slider reads the setting.
    QWidget *settings = page->functionView()->action(2);
    QTest::mouseClick(settings, Qt::LeftButton, {}, settings->rect().center());
    EXPECT_TRUE(page->functionView()->settingPanel()->isVisible());
    EXPECT_EQ(page->functionView()->fontSizeSlider()->labelFor(17.5), QStringLiteral("17.5"));
    EXPECT_EQ(page->functionView()->rowSpacingSlider()->labelFor(18), QStringLiteral("18"));

    // "日间" turns the reader's dark mode on; the label follows.
    QWidget *dayNight = page->functionView()->action(1);
    QTest::mouseClick(dayNight, Qt::LeftButton, {}, dayNight->rect().center());
    EXPECT_TRUE(SettingUtils::isReaderDarkMode().getValue());
    EXPECT_EQ(page->functionView()->dayNightLabel(), QStringLiteral("夜间"));
    EXPECT_EQ(page->item(0)->grab().toImage().pixelColor(1040, 300), QColor(0xFF383838));

    // A tap on the clear middle hides it all again.
    QWidget *middle = page->functionView()->childAt(QPoint(500, 200));
    ASSERT_NE(middle, nullptr);
    QTest::mouseClick(middle, Qt::LeftButton, {},
                      middle->mapFrom(page->functionView(), QPoint(500, 200)));
    EXPECT_FALSE(logic.functionViewVisible.get());
    EXPECT_FALSE(page->functionView()->isVisible());
}

TEST_F(ReaderPageTest, TheHeaderClosesTheReaderAndItsClock)
{
    ReaderPage *page = openReader();
    EXPECT_GE(ReaderClockState::clockCount(), 1);
    EXPECT_TRUE(ControllerRegistry::isRegistered<ReaderLogic>());
    const QRect header = page->item(0)->headerGroupRect();
    QTest::mouseClick(page->pageView(), Qt::LeftButton, {}, header.center());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->findChild<ReaderPage *>(); }, 3000));
    EXPECT_FALSE(ControllerRegistry::isRegistered<ReaderLogic>());
    EXPECT_EQ(ReaderClockState::clockCount(), 0);
    EXPECT_FALSE(ReaderClockState::timerRunning());
}

} // namespace
