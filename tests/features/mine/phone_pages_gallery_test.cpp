// Renders the mine page (signed out and in), the about page and the two choice pages in the
// light and the dark palette to <build>/gallery/mine/*.png, for people to look at. The checks
// only make sure each was drawn.
#include "core/setting/setting_utils.h"
#include "features/about/about_page.h"
#include "features/mine/mine_page.h"
#include "features/mine/phone_pages_fixture.h"
#include "features/settings/dark_mode/dark_mode_page.h"
#include "features/settings/screen_orientation/screen_orientation_page.h"

#include <QDir>

namespace {
QString galleryDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/mine");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

class PhonePagesGalleryTest : public PhonePagesFixture
{
protected:
    void TearDown() override
    {
        SettingUtils::themeMode().setValue(ThemeMode::system);
        PhonePagesFixture::TearDown();
    }

    void save(QWidget *page, const QString &name)
    {
        ASSERT_TRUE(page);
        settle();
        const QImage image = window->grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(galleryDir() + u'/' + name + QStringLiteral(".png")))
            << name.toStdString();
        window.reset();
    }
};
} // namespace

TEST_F(PhonePagesGalleryTest, RendersEveryPageInLightAndDark)
{
    const Book book = addBook(QStringLiteral("长夜"));
    addChapter(book, 128'640, 120'003);
    addChapter(book, 3'200, 3'000);
    for (bool dark : {false, true}) {
        SettingUtils::themeMode().setValue(dark ? ThemeMode::dark : ThemeMode::light);
        const QString suffix = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        UserUtils::user().set(std::nullopt);
        save(push<MinePage>([] { return new MinePage; }),
             QStringLiteral("mine_signed_out") + suffix);
        UserUtils::user().set(User{.nickName = QStringLiteral("夜行的写作者")});
        save(push<MinePage>([] { return new MinePage; }),
             QStringLiteral("mine_signed_in") + suffix);
        save(push<MinePage>([] { return new MinePage; }, kDesktop),
             QStringLiteral("mine_desktop") + suffix);
        save(push<AboutPage>([] { return new AboutPage; }), QStringLiteral("about") + suffix);
        save(push<DarkModePage>([] { return new DarkModePage; }),
             QStringLiteral("dark_mode") + suffix);
        save(push<ScreenOrientationPage>([] { return new ScreenOrientationPage; }),
             QStringLiteral("orientation") + suffix);
    }
}
