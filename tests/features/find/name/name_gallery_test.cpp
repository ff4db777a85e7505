// Renders every tab of the name window in the light and the dark palette to
// <build>/gallery/name_*.png, the longest names the pools can make among them, and writes a run
// of names for every kind and option to <build>/gallery/names.txt, for a writer to read.
#include "core/setting/setting_utils.h"
#include "features/find/name/name_page.h"
#include "features/find/name/name_tab_bar.h"
#include "features/find/name/name_utils.h"
#include "features/find/name/pools/name_pools.h"
#include "features/find/name/sub_pages/base_sub_page.h"
#include "features/find/name/sub_pages/name_view_name_list.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/widgets_fixture.h"

#include <QDir>
#include <QSaveFile>
#include <optional>

// Apart from the files built in the same unit (see qv_test_area).
namespace name_gallery_test {

namespace {

QString galleryDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

QString longest(const QString &list)
{
    QString best;
    for (const NamePool *pool : NamePools::instance().list(list)) {
        for (const QString &part : pool->names)
            best = part.size() > best.size() ? part : best;
    }
    return best;
}

const char *const kTabs[] = {"person", "place", "faction", "equipment", "skill", "monster", "item"};

} // namespace

class NameGalleryTest : public WidgetsFixture
{
protected:
    void render(bool dark)
    {
        SettingUtils::themeMode().setValue(dark ? ThemeMode::dark : ThemeMode::light);
        DialogUtils::setTransitionsEnabled(false);
        std::optional<QCoro::Task<>> task(NamePage::start());
        TestUtils::drainEvents();
        auto *dialog = window->findChild<NamePageState *>();
        ASSERT_NE(dialog, nullptr);
        const QString mode = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        for (int tab = 0; tab < 7; ++tab) {
            const QRect rect = dialog->tabBar()->tabRect(tab);
            QTest::mouseClick(dialog->tabBar(), Qt::LeftButton, Qt::NoModifier, rect.center());
            TestUtils::drainEvents();
            save(window->grab(), QStringLiteral("name_") + QLatin1String(kTabs[tab]) + mode);
        }
        QTest::mouseClick(dialog->tabBar(), Qt::LeftButton, Qt::NoModifier,
                          dialog->tabBar()->tabRect(0).center());
        TestUtils::drainEvents();
        const QString western = longest(QStringLiteral("personal.western.given.man")) +
                                QStringLiteral("·") +
                                longest(QStringLiteral("personal.western.surname"));
        QStringList names = dialog->currentPage()->names();
        names[0] = western;
        names[1] = longest(QStringLiteral("personal.western.given.woman")) + QStringLiteral("·") +
                   longest(QStringLiteral("personal.western.surname"));
        names[2] = longest(QStringLiteral("personal.role.prefix")) +
                   longest(QStringLiteral("personal.role.suffix"));
        dialog->currentPage()->nameList()->setNames(names);
        TestUtils::drainEvents();
        save(window->grab(), QStringLiteral("name_longest") + mode);
        dialog->closeDialog();
        TestUtils::drainEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static void save(const QPixmap &pixmap, const QString &name)
    {
        const QImage image = pixmap.toImage();
        ASSERT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(galleryDir() + QLatin1Char('/') + name + QStringLiteral(".png")));
    }
};

TEST_F(NameGalleryTest, RendersEveryTabInLightAndDark)
{
    window->resize(1000, 640);
    render(false);
    render(true);
}

TEST_F(NameGalleryTest, WritesARunOfEveryKindAndOption)
{
    QStringList out;
    const auto add = [&out](const QString &title, const QStringList &names) {
        out << title << names.join(QStringLiteral("  ")) << QString();
    };
    for (PersonalType type : allValues<PersonalType>()) {
        for (Sex sex : allValues<Sex>())
            add(QStringLiteral("人物 ") + label(type) + u' ' + label(sex),
                NameUtils::generatePersonalNames(type, sex, {}, {}));
    }
    for (PlaceType type : allValues<PlaceType>())
        add(QStringLiteral("地点 ") + label(type), NameUtils::generatePlaceNames(type, {}));
    add(QStringLiteral("势力"), NameUtils::generateFactionNames({}));
    for (EquipmentType type : allValues<EquipmentType>())
        add(QStringLiteral("装备 ") + label(type), NameUtils::generateEquipmentNames(type, {}));
    add(QStringLiteral("功法"), NameUtils::generateSkillNames({}));
    add(QStringLiteral("怪兽"), NameUtils::generateMonsterNames({}));
    for (ItemType type : allValues<ItemType>())
        add(QStringLiteral("其他 ") + label(type), NameUtils::generateItemNames(type, {}));
    QSaveFile file(galleryDir() + QStringLiteral("/names.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(out.join(u'\n').toUtf8());
    EXPECT_TRUE(file.commit());
    EXPECT_EQ(out.size(), 3 * (12 + 2 + 1 + 3 + 1 + 1 + 4));
}

} // namespace name_gallery_test
