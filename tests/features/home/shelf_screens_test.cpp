// The shelf's screens as the writer sees them, grabbed to PNG (into QV_SCREENSHOT_DIR, else the
// test's home) for looking at: the grid with covers in light and dark, a hovered cover, the
// list and classic modes, the group page over the blur, a book dragged over a group, the book
// and crop dialogs, the sort page and the book sheet.
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "features/group/group_page.h"
#include "features/home/covers/cover_base.h"
#include "features/home/dialogs/add_or_edit_book_dialog.h"
#include "features/home/dialogs/book_bottom_dialog.h"
#include "features/home/home_page_desktop.h"
#include "features/home/shelf_fixture.h"
#include "features/home/shelf_mode/grid_shelf_item.h"
#include "features/home/shelf_mode/shelf_view.h"
#include "features/image/crop_image_dialog.h"
#include "features/sort/sort_page.h"
#include "support/test_utils.h"
#include "widgets/dialog/navigator_utils.h"

#include <QApplication>
#include <QPainter>

namespace {

class ShelfScreensTest : public ShelfFixture
{
protected:
    void shoot(const QString &name)
    {
        settle();
        const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR", TestUtils::homePath());
        QDir().mkpath(folder);
        EXPECT_TRUE(window->grab().save(folder + QStringLiteral("/shelf_") + name +
                                        QStringLiteral(".png")));
    }

    // A cover picture in the application's cover folder.
    QString cover(int i)
    {
        QDir().mkpath(BookHelper::coverDir());
        QImage image(360, 480, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 360, 480);
        gradient.setColorAt(0, QColor::fromHsv((i * 67) % 360, 110, 210));
        gradient.setColorAt(1, QColor::fromHsv((i * 67 + 40) % 360, 160, 90));
        painter.fillRect(image.rect(), gradient);
        painter.end();
        const QString path = BookHelper::coverDir() + QStringLiteral("/screen%1.jpg").arg(i);
        image.save(path, "JPEG", 90);
        return path;
    }

    void fillShelf()
    {
        m_group = addGroup(QStringLiteral("长篇连载"));
        const QStringList names = {QStringLiteral("长夜"),
                                   QStringLiteral("雪中悍刀行的另一个很长的名字"),
                                   QStringLiteral("归途"), QStringLiteral("山海")};
        for (int i = 0; i < names.size(); ++i) {
            Book book = addBook(names[i]);
            if (i % 2 == 0) {
                book.cover = cover(i);
                book.flag = QStringLiteral("连载");
                (void)await(BookHelper::update(book, false));
            }
        }
        for (int i = 0; i < 3; ++i) {
            Book inside = addBook(QStringLiteral("分组里的书%1").arg(i + 1), m_group.id);
            inside.cover = cover(10 + i);
            (void)await(BookHelper::update(inside, false));
        }
    }

    HomePageDesktop *openShelf()
    {
        openWindow([this] { return m_shelf = new HomePageDesktop; }, {1050, 720});
        settle();
        return m_shelf;
    }

    GridShelfItem *cell(int index) const
    {
        return static_cast<GridShelfItem *>(m_shelf->shelfView()->cells().value(index));
    }

    Group m_group;
    HomePageDesktop *m_shelf = nullptr;
};

TEST_F(ShelfScreensTest, TheShelfInItsModesAndTones)
{
    fillShelf();
    openShelf();
    ASSERT_EQ(m_shelf->shelfView()->cells().size(), 5);
    shoot(QStringLiteral("grid_light"));

    CoverBase *hovered = cell(1)->cover();
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), hovered->mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(hovered, &enter);
    shoot(QStringLiteral("grid_hover"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(hovered, &leave);

    SettingUtils::themeMode().setValue(ThemeMode::dark);
    shoot(QStringLiteral("grid_dark"));
    SettingUtils::themeMode().setValue(ThemeMode::light);

    SettingUtils::shelfMode().setValue(QStringLiteral("list"));
    shoot(QStringLiteral("list"));
    SettingUtils::shelfMode().setValue(QStringLiteral("classics"));
    shoot(QStringLiteral("classic"));
    SettingUtils::shelfMode().setValue(QStringLiteral("grid"));
    settle();

    // A book held over the group: the drag image shrinks and the group is the target.
    const QPoint from = cell(1)->cover()->mapTo(window.get(), cell(1)->cover()->rect().center());
    const QPoint over = cell(0)->cover()->mapTo(window.get(), cell(0)->cover()->rect().center());
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= 6; ++step) {
        QTest::mouseMove(window->windowHandle(), from + (over - from) * step / 6);
        settle();
    }
    QTest::qWait(250);
    shoot(QStringLiteral("drag_over_group"));
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, from);
    settle();
}

TEST_F(ShelfScreensTest, TheGroupPageTheDialogsTheSortPageAndTheSheet)
{
    fillShelf();
    openShelf();
    unawaited(GroupPage::show(m_group));
    shoot(QStringLiteral("group_page"));
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    settle();

    unawaited(AddOrEditBookDialog::showCreate(QString()));
    shoot(QStringLiteral("book_dialog"));
    NavigatorUtils::close(window->findChild<AddOrEditBookDialog *>());
    settle();

    unawaited(CropImageDialog::show(cover(20), 360, 480));
    shoot(QStringLiteral("crop_dialog"));
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    settle();

    unawaited(SortPage::startByShelfSort(QString()));
    shoot(QStringLiteral("sort_page"));
    NavigatorUtils::close(window->findChild<SortPage *>());
    settle();

    const QList<ShelfItem> items = await(ShelfHelper::queryList());
    const auto book = std::find_if(items.begin(), items.end(), [](const ShelfItem &item) {
        return std::holds_alternative<Book>(item);
    });
    ASSERT_NE(book, items.end());
    unawaited((new BookBottomDialog(std::get<Book>(*book)))->show());
    shoot(QStringLiteral("book_sheet"));
}

} // namespace
