#include "core/config/app_update_utils.h"
#include "core/setting/kv_store.h"
#include "core/setting/settings.h"
#include "core/setting/text_scaler_settings.h"
#include "core/utils/controller_registry.h"
#include "features/main/main_header.h"
#include "features/main/main_header_lead.h"
#include "features/main/main_page_desktop.h"
#include "features/main/main_page_logic.h"
#include "features/sync/qv_title_bar_sync_menu.h"
#include "support/test_utils.h"
#include "widgets/qv_divider.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_settings.h"
#include "widgets/qv_title_bar/qv_title_bar_icon_menu.h"
#include "widgets/qv_title_bar/qv_windows_control_bar.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
class MainHeaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        await(KvStore::init());
        MainPageLogic::setStartupTasksForTest(MainPageLogic::StartupTasks{});
    }
    void TearDown() override
    {
        page.reset();
        ControllerRegistry::clear();
        MainPageLogic::setStartupTasksForTest(std::nullopt);
        AppUpdateUtils::needUpdateApp().set(false);
    }

    // Grabs of the header land in the test's own home, or where QV_SCREENSHOT_DIR says.
    static QString shotPath(const QString &name)
    {
        const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR", TestUtils::homePath());
        QDir().mkpath(folder);
        return folder + QLatin1Char('/') + name + QStringLiteral(".png");
    }

    std::unique_ptr<MainPageDesktop> page;
};

QRect inHeader(const QWidget *widget, const QWidget *header)
{
    return QRect(widget->mapTo(header, QPoint(0, 0)), widget->size());
}
} // namespace

// At every width the window allows, the right-hand buttons keep their sizes and never overlap,
// and the logos, title and pills on the left give way: the title stays on one line and is cut
// at its end, a pill is shown whole or not at all.
TEST_F(MainHeaderTest, NothingOverlapsOrShrinksAtAnyWindowWidth)
{
    page = std::make_unique<MainPageDesktop>();
    page->resize(1050, 720);
    page->show();
    TestUtils::drainEvents();
    MainHeader *header = page->header();
    MainHeaderLead *lead = header->lead();

    struct Width
    {
        int width;
        int pillsShownOnHome; // -1: not checked
    };
    const Width widths[] = {{280, 0}, {380, -1}, {450, -1}, {530, -1}, {800, 2}, {1050, 2}};
    for (const bool update : {false, true}) {
        AppUpdateUtils::needUpdateApp().set(update);
        for (const int index : {MainPageLogic::kHome, MainPageLogic::kRecycle}) {
            await(page->logic()->jumpToPage(index));
            for (const Width &w : widths) {
                SCOPED_TRACE(testing::Message()
                             << "width " << w.width << " page " << index << " update " << update);
                page->resize(w.width, 720);
                TestUtils::drainEvents();
                ASSERT_EQ(header->width(), w.width);

                QList<QRect> fixed;
                for (auto *icon : header->findChildren<QvTitleBarIconMenu *>()) {
                    if (!icon->isVisible())
                        continue;
                    EXPECT_EQ(icon->size(), QSize(32, 32));
                    fixed << inHeader(icon, header);
                }
                EXPECT_EQ(fixed.size(), update ? 4 : 3);
                auto *sync = header->findChild<QvTitleBarSyncMenu *>();
                ASSERT_NE(sync, nullptr);
                EXPECT_EQ(sync->size(), QSize(32, 32));
                fixed << inHeader(sync, header);
                auto *bar = header->findChild<QvWindowsControlBar *>();
                for (QWidget *button : QList<QWidget *>{
                         bar->minimizeButton(), bar->maximizeButton(), bar->closeButton()}) {
                    EXPECT_EQ(button->size(), QSize(30, 30));
                    fixed << inHeader(button, header);
                }
                auto *divider = header->findChild<QvDivider *>();
                EXPECT_EQ(divider->size(), QSize(1, 16));
                fixed << inHeader(divider, header);

                const QRect leadRect = inHeader(lead, header);
                for (int i = 0; i < fixed.size(); ++i) {
                    EXPECT_TRUE(header->rect().contains(fixed[i])) << i;
                    EXPECT_FALSE(fixed[i].intersects(leadRect)) << i;
                    for (int j = i + 1; j < fixed.size(); ++j)
                        EXPECT_FALSE(fixed[i].intersects(fixed[j])) << i << " " << j;
                }

                // One line, cut at the end of the lead.
                QvText *title = lead->titleText();
                const qreal oneLine = title->heightForWidth(title->sizeHint().width());
                if (title->isVisible()) {
                    EXPECT_EQ(title->height(), oneLine);
                    EXPECT_LE(title->geometry().right(), lead->width() - 1);
                }
                int shown = 0;
                for (QWidget *pill : lead->pills()) {
                    if (!pill->isVisible())
                        continue;
                    ++shown;
                    EXPECT_LE(pill->geometry().right(), lead->width() - 1);
                    EXPECT_FALSE(pill->geometry().intersects(title->geometry()));
                }
                if (index == MainPageLogic::kHome && w.pillsShownOnHome >= 0) {
                    EXPECT_EQ(shown, w.pillsShownOnHome);
                }
                if (w.width >= 800) {
                    EXPECT_EQ(title->width(), title->sizeHint().width());
                }
                if (!update && index == MainPageLogic::kHome)
                    header->grab().save(shotPath(QStringLiteral("header_%1").arg(w.width)));
            }
        }
    }
}

// The window buttons follow the dark palette: their icons are drawn in the palette's title-bar
// text colour, white on the light palettes and 0xFFCCCCCC on the dark one.
TEST_F(MainHeaderTest, WindowButtonsFollowTheDarkPalette)
{
    page = std::make_unique<MainPageDesktop>();
    page->resize(800, 720);
    page->show();
    TestUtils::drainEvents();
    MainHeader *header = page->header();
    auto *bar = header->findChild<QvWindowsControlBar *>();
    auto lightestIn = [&](QWidget *button) {
        const QImage shot = header->grab(inHeader(button, header)).toImage();
        QRgb lightest = 0;
        for (int x = 0; x < shot.width(); ++x)
            for (int y = 0; y < shot.height(); ++y)
                if (qGray(shot.pixel(x, y)) > qGray(lightest))
                    lightest = shot.pixel(x, y);
        return qGray(lightest);
    };
    // Thin anti-aliased strokes come close to their colour without always reaching it.
    EXPECT_GT(lightestIn(bar->closeButton()), 0xE8);
    QvThemeSettings::setThemeMode(QvThemeMode::Dark);
    QvThemeUtils::refresh();
    TestUtils::drainEvents();
    header->grab().save(shotPath(QStringLiteral("header_dark_800")));
    for (QWidget *button :
         QList<QWidget *>{bar->minimizeButton(), bar->maximizeButton(), bar->closeButton()}) {
        const int lightest = lightestIn(button);
        EXPECT_LE(lightest, 0xCC);
        EXPECT_GT(lightest, 0x90);
    }
    QvThemeSettings::setThemeMode(QvThemeMode::Light);
    QvThemeUtils::refresh();
}

// The title follows a live text-scale change: whole (never "…" while there is room) and
// centred on the header buttons, whichever way the scale moves.
TEST_F(MainHeaderTest, TheTitleFollowsALiveTextScaleChange)
{
    page = std::make_unique<MainPageDesktop>();
    page->resize(1050, 720);
    page->show();
    TestUtils::drainEvents();
    MainHeader *header = page->header();
    QvText *title = header->lead()->titleText();
    await(page->logic()->jumpToPage(MainPageLogic::kSetting));
    TestUtils::drainEvents();
    QWidget *button = header->findChildren<QvTitleBarIconMenu *>().first();
    for (const double scale : {1.3, 0.9, 1.0}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        Settings::textScaler().setScale(scale);
        TestUtils::drainEvents();
        EXPECT_EQ(title->width(), title->sizeHint().width());
        EXPECT_EQ(title->height(), title->sizeHint().height());
        const QRect text = inHeader(title, header);
        const QRect icon = inHeader(button, header);
        EXPECT_LE(qAbs(text.center().y() - icon.center().y()), 1);
    }
}
