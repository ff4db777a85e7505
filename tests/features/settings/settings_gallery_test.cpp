// Renders the settings page, the appearance dialog, the lock dialogs and the lock screen in the
// light and the dark palette to <build>/gallery/settings/*.png, for people to look at. The
// checks only make sure each was drawn.
#include "core/setting/setting_utils.h"
#include "core/user/user_utils.h"
#include "core/utils/app_info.h"
#include "core/utils/async_utils.h"
#include "core/utils/controller_registry.h"
#include "features/lock/lock_close_page.h"
#include "features/lock/lock_fixture.h"
#include "features/lock/lock_open_page.h"
#include "features/lock/lock_page.h"
#include "features/lock/lock_page_logic.h"
#include "features/main/main_page_desktop.h"
#include "features/main/main_page_logic.h"
#include "features/settings/theme/theme_page.h"
#include "widgets/navigator/navigator.h"

#include <QDir>

// Apart from the files built in the same unit (see qv_test_area).
namespace settings_gallery_test {

namespace {
QString galleryDir()
{
    const QString dir =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/settings");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

class SettingsGalleryTest : public LockFixture
{
protected:
    void SetUp() override
    {
        LockFixture::SetUp();
        AppInfo::version = QStringLiteral("1.0.0");
        AppInfo::buildNumber = QStringLiteral("1");
        MainPageLogic::setStartupTasksForTest(MainPageLogic::StartupTasks{});
        window->resize(1050, 720);
    }
    void TearDown() override
    {
        LockFixture::TearDown();
        ControllerRegistry::clear();
        MainPageLogic::setStartupTasksForTest(std::nullopt);
        UserUtils::user().set(std::nullopt);
    }

    void save(const QString &name)
    {
        TestUtils::drainEvents();
        const QImage image = window->grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(galleryDir() + u'/' + name + QStringLiteral(".png")))
            << name.toStdString();
    }

    void closeTop()
    {
        top()->close();
        TestUtils::drainEvents();
    }
};
} // namespace

TEST_F(SettingsGalleryTest, RendersEveryScreenInLightAndDark)
{
    for (bool dark : {false, true}) {
        SettingUtils::themeMode().setValue(dark ? ThemeMode::dark : ThemeMode::light);
        const QString suffix = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        for (bool signedIn : {false, true}) {
            // The restart of the view tree drops the main window's controller and its pages.
            window->restart();
            TestUtils::drainEvents();
            if (signedIn)
                UserUtils::user().set(User{.nickName = QStringLiteral("作者")});
            else
                UserUtils::user().set(std::nullopt);
            MainPageDesktop::start();
            TestUtils::drainEvents();
            auto *main = qobject_cast<MainPageDesktop *>(top()->content());
            ASSERT_TRUE(main);
            await(main->logic()->jumpToPage(MainPageLogic::kSetting));
            save((signedIn ? QStringLiteral("settings_signed_in")
                           : QStringLiteral("settings_signed_out")) +
                 suffix);
        }
        ThemePage::start();
        save(QStringLiteral("appearance") + suffix);
        closeTop();
        LockOpenPage::start();
        save(QStringLiteral("lock_open") + suffix);
        closeTop();
        LockClosePage::start();
        save(QStringLiteral("lock_close") + suffix);
        closeTop();

        setCode("1234");
        Route *lock = LockPage::start();
        auto *screen = qobject_cast<LockPage *>(lock->content());
        unawaited(screen->logic()->pressKey(5));
        unawaited(screen->logic()->pressKey(6));
        save(QStringLiteral("lock_screen") + suffix);
        unawaited(screen->logic()->pressKey(7));
        unawaited(screen->logic()->pressKey(8));
        ASSERT_TRUE(QTest::qWaitFor([&] { return screen->logic()->isError.get(); }, 60'000));
        save(QStringLiteral("lock_screen_wrong") + suffix);
        lock->close();
        SettingUtils::lockPassword().setValue(QString());
        TestUtils::drainEvents();
    }
}

} // namespace settings_gallery_test
