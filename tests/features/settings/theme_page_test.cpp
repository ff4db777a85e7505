#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "core/utils/controller_registry.h"
#include "features/lock/lock_fixture.h"
#include "features/main/main_page_desktop.h"
#include "features/main/main_page_logic.h"
#include "features/settings/theme/theme_color_item.h"
#include "features/settings/theme/theme_help_icon.h"
#include "features/settings/theme/theme_mode_option.h"
#include "features/settings/theme/theme_page.h"
#include "widgets/navigator/navigator.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_dialog/qv_dialog_title_bar_desktop.h"
#include "widgets/qv_item/qv_item_tick_slider.h"
#include "widgets/qv_slider/qv_slider.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_title_bar/qv_title_bar_icon_menu.h"

#include <QEnterEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace {
class ThemePageTest : public LockFixture
{
protected:
    void SetUp() override
    {
        LockFixture::SetUp();
        MainPageLogic::setStartupTasksForTest(MainPageLogic::StartupTasks{});
    }
    void TearDown() override
    {
        LockFixture::TearDown();
        ControllerRegistry::clear();
        MainPageLogic::setStartupTasksForTest(std::nullopt);
    }

    // The main window, then the dialog through the header's "外观" button.
    ThemePage *openFromHeader()
    {
        MainPageDesktop::start();
        TestUtils::drainEvents();
        for (QvTitleBarIconMenu *button : window->findChildren<QvTitleBarIconMenu *>()) {
            if (button->toolTip() == QStringLiteral("外观"))
                tap(button);
        }
        return qobject_cast<ThemePage *>(top()->content());
    }

    static QStringList checkedModes(const ThemePage *page)
    {
        QStringList checked;
        for (const ThemeModeOption *option : page->modeOptions()) {
            if (option->isChecked())
                checked << option->label();
        }
        return checked;
    }

    void dragSliderTo(QvSlider *slider, qreal fromX, qreal toX, int steps)
    {
        const int y = slider->height() / 2;
        QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(qRound(fromX), y));
        for (int i = 1; i <= steps; ++i) {
            const qreal x = fromX + (toX - fromX) * i / steps;
            QMouseEvent move(QEvent::MouseMove, QPointF(x, y), slider->mapToGlobal(QPointF(x, y)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(slider, &move);
        }
        QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(qRound(toX), y));
        TestUtils::drainEvents();
    }
};
} // namespace

TEST_F(ThemePageTest, TheHeaderOpensItAndATapOutsideClosesIt)
{
    ThemePage *page = openFromHeader();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->width(), 700);
    EXPECT_TRUE(textsOf(page).contains(QStringLiteral("应用外观")));
    for (const char *label : {"深色模式", "文字缩放", "主题色"})
        EXPECT_TRUE(textsOf(page).contains(QString::fromUtf8(label))) << label;
    QTest::mouseClick(top()->host(), Qt::LeftButton, {}, QPoint(3, 3));
    TestUtils::drainEvents();
    EXPECT_TRUE(qobject_cast<MainPageDesktop *>(top()->content()));
}

TEST_F(ThemePageTest, AThemeModeTapStoresItAndTheWholeWindowFollows)
{
    ThemePage *page = openFromHeader();
    ASSERT_TRUE(page);
    ASSERT_EQ(page->modeOptions().size(), 3);
    EXPECT_EQ(checkedModes(page), strs({"跟随系统"}));
    auto *main = navigator()->routes().first()->content();
    EXPECT_FALSE(QvThemeUtils::getColors(main).isDark);

    struct Case
    {
        int option;
        const char *stored;
        const char *checked;
        bool dark;
    };
    const Case cases[] = {
        {2, "dark", "深色", true},
        {1, "light", "浅色", false},
        {2, "dark", "深色", true},
        {0, "system", "跟随系统", false}, // the test desktop is light
    };
    for (const Case &c : cases) {
        tap(page->modeOptions()[c.option]);
        EXPECT_EQ(KvStore::getString(QStringLiteral("themeMode"), {}),
                  QString::fromLatin1(c.stored));
        EXPECT_EQ(checkedModes(page), strs({c.checked}));
        EXPECT_EQ(QvThemeUtils::getColors(main).isDark, c.dark) << c.stored;
        EXPECT_EQ(QvThemeUtils::getColors(page).isDark, c.dark) << c.stored;
    }
}

TEST_F(ThemePageTest, TheSliderStoresEveryStepWhileDraggingWithinItsRange)
{
    ThemePage *page = openFromHeader();
    ASSERT_TRUE(page);
    QvItemTickSlider *ticks = page->scaleSlider();
    QvSlider *slider = ticks->slider();
    EXPECT_DOUBLE_EQ(slider->minimum(), 0.9);
    EXPECT_DOUBLE_EQ(slider->maximum(), 1.3);
    EXPECT_EQ(ticks->currentIndex(), 2);

    QStringList stored;
    Settings::textScaler().observable().watch(page, [&] {
        stored << QString::number(
            KvStore::getDouble(QStringLiteral("TextScalerSettings_scale"), 0));
    });
    const QRectF track = slider->trackRect();
    dragSliderTo(slider, slider->xOf(1.0), track.right() + 40, 16);
    EXPECT_EQ(stored, strs({"1.05", "1.1", "1.15", "1.2", "1.25", "1.3"}));
    EXPECT_EQ(ticks->currentIndex(), 8);
    EXPECT_EQ(ticks->labelColor(8), QvThemeUtils::getColors(page).theme);

    stored.clear();
    dragSliderTo(slider, slider->xOf(1.3), track.left() - 40, 16);
    EXPECT_EQ(stored.size(), 8);
    EXPECT_EQ(stored.last(), QStringLiteral("0.9"));
    EXPECT_EQ(ticks->currentIndex(), 0);

    // A text of the window beneath rescales with the setting.
    auto *main = navigator()->routes().first()->content();
    QvText *title = main->findChild<QvText *>();
    ASSERT_TRUE(title);
    const qreal small = title->effectiveFontSize();
    Settings::textScaler().setScale(1.3);
    EXPECT_GT(title->effectiveFontSize(), small);
    EXPECT_EQ(ticks->currentIndex(), 8);
}

TEST(ThemeScaleTest, AStoredScaleOutsideTheRangeReadsBackClamped)
{
    await(KvStore::init());
    KvStore::putDouble(QStringLiteral("TextScalerSettings_scale"), 2.5);
    EXPECT_DOUBLE_EQ(Settings::textScaler().getScale(), 1.3);
    KvStore::putDouble(QStringLiteral("TextScalerSettings_scale"), 0.2);
    EXPECT_DOUBLE_EQ(TextScalerSettings().getScale(), 0.9);
}

TEST_F(ThemePageTest, TheHelpOpensAtOnceOnHoverWithItsTwoLines)
{
    ThemePage *page = openFromHeader();
    ASSERT_TRUE(page);
    ThemeHelpIcon *help = page->helpIcon();
    EXPECT_FALSE(help->tip());
    QEnterEvent enter(QPointF(3, 3), help->mapTo(window.get(), QPointF(3, 3)),
                      help->mapToGlobal(QPointF(3, 3)));
    QApplication::sendEvent(help, &enter);
    ASSERT_TRUE(help->tip());
    EXPECT_TRUE(help->tip()->isVisible());
    EXPECT_EQ(help->tip()->text(),
              QStringLiteral("- 仅影响页面外观的字体大小，不影响编辑器标题和正文字体大小\n"
                             "- 如需调整编辑器字体大小，请在编辑器的字体设置中进行配置"));
    EXPECT_LE(help->tip()->width(), 500);
    // It lies inside the dialog, not over the dimmed background beside it.
    const QRect dialog(page->mapTo(window.get(), QPoint(0, 0)), page->size());
    const QRect tip(help->tip()->mapTo(window.get(), QPoint(0, 0)), help->tip()->size());
    EXPECT_TRUE(dialog.contains(tip))
        << tip.x() << "," << tip.width() << " in " << dialog.x() << "," << dialog.width();
    // A click does nothing; leaving hides it.
    tap(help);
    EXPECT_EQ(top()->content(), page);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(help, &leave);
    EXPECT_FALSE(help->tip());
}

// The dialog grows and shrinks with a live text-scale change: its rows are never squeezed and
// its body never needs scrolling while the window has room.
TEST_F(ThemePageTest, TheDialogFollowsALiveTextScaleChange)
{
    window->resize(1050, 900);
    ThemePage *page = openFromHeader();
    ASSERT_TRUE(page);
    QWidget *modeRow = page->findChild<QWidget *>(QStringLiteral("深色模式"));
    ASSERT_TRUE(modeRow);
    int previous = page->height();
    for (const double scale : {1.3, 0.9, 1.0}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        Settings::textScaler().setScale(scale);
        TestUtils::drainEvents();
        EXPECT_EQ(page->height(), page->heightForWidth(page->width()));
        EXPECT_NE(page->height(), previous);
        previous = page->height();
        EXPECT_EQ(page->scrollArea()->verticalScrollBar()->maximum(), 0);
        EXPECT_GE(modeRow->height(), qvHeightAt(modeRow, modeRow->width()));
        // The title "应用外观" is laid out again too, whole inside its bar.
        auto *bar = qobject_cast<QvDialogTitleBarDesktop *>(page->header());
        ASSERT_TRUE(bar);
        QvText *title = bar->titleText();
        EXPECT_EQ(title->height(), title->heightForWidth(title->width()));
        EXPECT_TRUE(bar->rect().contains(title->geometry()));
    }
}

TEST_F(ThemePageTest, TheColourGridShowsThe32PalettesAndATapLeavesDarkMode)
{
    ThemePage *page = openFromHeader();
    ASSERT_TRUE(page);
    const QList<ThemeColorItem *> &items = page->colorItems();
    ASSERT_EQ(items.size(), 32);
    const QList<QvBaseTheme> &themes = QvThemeUtils::themes();
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i]->name(), themes[i].name);
        EXPECT_EQ(items[i]->swatch(), themes[i].titleBarBg);
    }
    // Eight to a row, in list order.
    EXPECT_EQ(items[7]->y(), items[0]->y());
    EXPECT_GT(items[8]->y(), items[0]->y());
    EXPECT_LT(items[0]->x(), items[1]->x());

    tap(page->modeOptions()[2]);
    ASSERT_TRUE(QvThemeUtils::getColors(page).isDark);
    tap(items[5]);
    EXPECT_EQ(KvStore::getString(QStringLiteral("appTheme"), {}), themes[5].name);
    EXPECT_EQ(KvStore::getString(QStringLiteral("themeMode"), {}), QStringLiteral("light"));
    EXPECT_FALSE(QvThemeUtils::getColors(page).isDark);
    EXPECT_EQ(QvThemeUtils::getColors(page).titleBarBg, themes[5].titleBarBg);
    tap(items[5]);
    EXPECT_EQ(KvStore::getString(QStringLiteral("appTheme"), {}), themes[5].name);
}
