#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_group/group_helper.h"
#include "core/document/qv_text_editing_controller.h"
#include "core/setting/setting_utils.h"
#include "features/group/book_move_dialog.h"
#include "features/group/group_page.h"
#include "features/group/group_page_logic.h"
#include "features/home/covers/cover_base.h"
#include "features/home/dialogs/add_or_edit_book_dialog.h"
#include "features/home/home_page_desktop.h"
#include "features/home/home_page_logic.h"
#include "features/home/shelf_fixture.h"
#include "features/home/shelf_mode/grid_shelf.h"
#include "features/home/shelf_mode/grid_shelf_item.h"
#include "features/home/shelf_mode/shelf_order.h"
#include "features/sort/sort_page.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_window_drag.h"

#include <QGraphicsDropShadowEffect>
#include <QScrollBar>
#include <cmath>

namespace {
QString order(const QList<ShelfItem> &items)
{
    QStringList names;
    for (const ShelfItem &item : items)
        names << std::visit([](const auto &value) { return value.name; }, item);
    return names.join(QLatin1Char(' '));
}
} // namespace

class ShelfDragTest : public ShelfFixture
{
protected:
    HomePageDesktop *openShelf()
    {
        openWindow([this] { return shelf = new HomePageDesktop; });
        return shelf;
    }
    GridShelfItem *cell(int index) const
    {
        return static_cast<GridShelfItem *>(shelf->shelfView()->cells().value(index));
    }
    QPoint inWindow(QWidget *widget, QPoint at) const { return widget->mapTo(window.get(), at); }
    QPoint centreOf(GridShelfItem *item) const
    {
        return inWindow(item->cover(), item->cover()->rect().center());
    }
    void press(QPoint at)
    {
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, at);
        settle();
    }
    void moveTo(QPoint at)
    {
        // In steps, as a hand moves: each step is one move event.
        QTest::mouseMove(window->windowHandle(), at);
        settle();
    }
    void release(QPoint at)
    {
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, at);
        settle();
    }
    HomePageDesktop *shelf = nullptr;
};

TEST_F(ShelfDragTest, BookOverAGroupShrinksAndDropsIntoItWhileTheLeftStripReorders)
{
    addBook(QStringLiteral("甲"));
    const Group group = addGroup(QStringLiteral("组"));
    addBook(QStringLiteral("乙"));
    openShelf();
    ASSERT_EQ(order(shelf->logic()->shelfItems.get()), QStringLiteral("甲 组 乙"));
    const QPoint start = centreOf(cell(0));
    press(start);
    moveTo(start + QPoint(20, 0));
    QvWindowDrag *drag = QvWindowDrag::active();
    ASSERT_NE(drag, nullptr);
    EXPECT_TRUE(cell(0)->isContentHidden()); // the empty slot keeps the cell's size
    EXPECT_GT(cell(0)->height(), 100);

    moveTo(centreOf(cell(1)));
    // Nothing moves on screen; the book targets the group and its image shrinks.
    EXPECT_EQ(order(shelf->logic()->shelfItems.get()), QStringLiteral("甲 组 乙"));
    ASSERT_TRUE(ShelfDragState::targetItem().get().has_value());
    EXPECT_EQ(ShelfOrder::idOf(*ShelfDragState::targetItem().get()), group.id);
    EXPECT_DOUBLE_EQ(drag->imageScale(), 0.7);

    // The group's left 10: the book takes the group's place instead.
    moveTo(inWindow(cell(1), QPoint(4, 60)));
    EXPECT_FALSE(ShelfDragState::targetItem().get().has_value());
    EXPECT_DOUBLE_EQ(drag->imageScale(), 1.0);
    EXPECT_EQ(order(shelf->logic()->shelfItems.get()), QStringLiteral("组 甲 乙"));

    // Back over the group's cover, and released there.
    GridShelfItem *groupCell = static_cast<GridShelfItem *>(shelf->shelfView()->cellOf(group.id));
    moveTo(centreOf(groupCell));
    release(centreOf(groupCell));
    QTRY_COMPARE(toast(), QStringLiteral("移至分组：组"));
    EXPECT_EQ(QvWindowDrag::active(), nullptr);
    EXPECT_FALSE(ShelfDragState::isDragging());
    QTRY_COMPARE(order(shelf->logic()->shelfItems.get()), QStringLiteral("组 乙"));
    const QList<Book> inGroup = await(BookHelper::queryListByGroupId(group.id));
    ASSERT_EQ(inGroup.size(), 1);
    EXPECT_EQ(inGroup[0].name, QStringLiteral("甲"));
    EXPECT_EQ(std::get<Group>(shelf->logic()->shelfItems.get()[0]).bookCount, 1);
}

TEST_F(ShelfDragTest, LiveReorderIsStoredOnceWhenReleasedInAGap)
{
    for (const char *name : {"一", "二", "三", "四"})
        addBook(QString::fromUtf8(name));
    openShelf();
    const QPoint start = centreOf(cell(0));
    press(start);
    moveTo(start + QPoint(20, 0));
    moveTo(centreOf(cell(2)));
    EXPECT_EQ(order(shelf->logic()->shelfItems.get()), QStringLiteral("二 三 一 四"));
    // Nothing is stored while the drag runs.
    EXPECT_EQ(order(await(ShelfHelper::queryList())), QStringLiteral("一 二 三 四"));
    // Released in the gap below the row.
    const QPoint gap = inWindow(shelf->shelfView()->canvas(),
                                QPoint(10, shelf->shelfView()->canvas()->height() - 4));
    moveTo(gap);
    release(gap);
    QTRY_COMPARE(order(await(ShelfHelper::queryList())), QStringLiteral("二 三 一 四"));
    EXPECT_EQ(order(shelf->logic()->shelfItems.get()), QStringLiteral("二 三 一 四"));
    EXPECT_FALSE(cell(2)->isContentHidden());
}

TEST_F(ShelfDragTest, GroupPageDropOnTheBackdropMovesTheBookOutButNotOnTheTitle)
{
    const Group group = addGroup(QStringLiteral("组"));
    addBook(QStringLiteral("里一"), group.id);
    addBook(QStringLiteral("里二"), group.id);
    openShelf();
    auto task = GroupPage::show(group);
    QTRY_VERIFY(window->findChild<GroupPage *>() != nullptr);
    auto *page = window->findChild<GroupPage *>();
    QTRY_COMPARE(page->logic()->books.get().size(), 2);
    EXPECT_FALSE(page->emptyLabel()->isVisible());
    EXPECT_EQ(page->frame()->width(), int(1050 * 0.8));
    EXPECT_EQ(page->grid()->height(), 500);

    auto groupCell = [&](int i) {
        return static_cast<GridShelfItem *>(page->grid()->cells().value(i));
    };
    // Released over the title strip: it stays in the group.
    QPoint start = centreOf(groupCell(0));
    press(start);
    moveTo(start + QPoint(20, 0));
    const QPoint title = inWindow(page->titleStrip(), QPoint(10, 10));
    moveTo(title);
    EXPECT_FALSE(ShelfDragState::isOutGroupPage().get());
    release(title);
    settle();
    EXPECT_EQ(page->logic()->books.get().size(), 2);

    // Released on the blurred backdrop: it leaves the grid at once and the group.
    start = centreOf(groupCell(0));
    press(start);
    moveTo(start + QPoint(20, 0));
    moveTo(QPoint(10, 10));
    EXPECT_TRUE(ShelfDragState::isOutGroupPage().get());
    EXPECT_DOUBLE_EQ(QvWindowDrag::active()->imageScale(), 0.7);
    release(QPoint(10, 10));
    QTRY_COMPARE(page->logic()->books.get().size(), 1);
    QTRY_COMPARE(toast(), QStringLiteral("移出分组"));
    EXPECT_FALSE(ShelfDragState::isOutGroupPage().get());
    const QList<Book> top = await(BookHelper::queryListByGroupId(QString()));
    ASSERT_EQ(top.size(), 1);
    EXPECT_EQ(top[0].name, QStringLiteral("里一"));
}

TEST_F(ShelfDragTest, RoadFromCreatingABookIntoAGroupAndBackWithTheSheet)
{
    for (int i = 0; i < 24; ++i)
        addBook(QStringLiteral("旧") + QString::number(i));
    const Group group = addGroup(QStringLiteral("收纳"));
    openShelf();
    auto task = AddOrEditBookDialog::showCreate(QString());
    settle();
    auto *dialog = window->findChild<AddOrEditBookDialog *>();
    ASSERT_NE(dialog, nullptr);
    dialog->nameController()->setText(QStringLiteral("新作"));
    QTest::keyClick(static_cast<QWidget *>(dialog->nameField()), Qt::Key_Return);
    QTRY_VERIFY(order(shelf->logic()->shelfItems.get()).endsWith(QStringLiteral("收纳 新作")));
    QScrollBar *bar = shelf->shelfView()->verticalScrollBar();
    QTRY_COMPARE(bar->value(), bar->maximum());
    ASSERT_GT(bar->maximum(), 0);

    // It lies just after the group, both in view at the end: drag it onto the group.
    const Book created = std::get<Book>(shelf->logic()->shelfItems.get().last());
    auto *bookCell = static_cast<GridShelfItem *>(shelf->shelfView()->cellOf(created.id));
    auto *groupCell = static_cast<GridShelfItem *>(shelf->shelfView()->cellOf(group.id));
    const QPoint start = centreOf(bookCell);
    press(start);
    moveTo(start + QPoint(-20, 0));
    moveTo(centreOf(groupCell));
    release(centreOf(groupCell));
    QTRY_COMPARE(toast(), QStringLiteral("移至分组：收纳"));
    QTRY_VERIFY(order(shelf->logic()->shelfItems.get()).endsWith(QStringLiteral("旧23 收纳")));
    EXPECT_EQ(std::get<Group>(shelf->logic()->shelfItems.get().last()).bookCount, 1);

    // And back to the top level with the move sheet.
    const Book moved = *await(BookHelper::queryById(created.id));
    EXPECT_EQ(moved.groupId, group.id);
    auto *sheet = new BookMoveDialog(moved);
    auto shown = sheet->show();
    QTRY_COMPARE(sheet->rows().size(), 2);
    EXPECT_EQ(sheet->topLevelCount.get(), 24);
    click(sheet->rows()[1]); // its own group: nothing, the sheet stays
    EXPECT_TRUE(sheet->isVisible());
    click(sheet->rows()[0]);
    QTRY_COMPARE(toast(), QStringLiteral("移动成功"));
    EXPECT_EQ(await(BookHelper::queryById(created.id))->groupId, QString());
    QTRY_VERIFY(order(shelf->logic()->shelfItems.get()).endsWith(QStringLiteral("收纳 新作")));
}

TEST_F(ShelfDragTest, SortPageOrdersByTheHandleAndStoresOnlyOnDone)
{
    const Group group = addGroup(QStringLiteral("组"));
    for (const char *name : {"一", "二", "三"})
        addBook(QString::fromUtf8(name));
    openShelf();
    auto task = SortPage::startByShelfSort(QString());
    QTRY_VERIFY(window->findChild<SortPage *>() != nullptr);
    auto *page = window->findChild<SortPage *>();
    QTRY_COMPARE(page->rows().size(), 4);
    QStringList titles;
    for (QWidget *row : page->rows())
        titles << row->findChild<QvText *>()->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("分组：组"), QStringLiteral("《一》"),
                                   QStringLiteral("《二》"), QStringLiteral("《三》")}));
    // The first row dragged by its handle below the third: 2, 3, 1, 4.
    QWidget *handle = page->handleOf(0);
    const QPoint grab = inWindow(handle, handle->rect().center());
    press(grab);
    // While dragged the row is raised with the sort lists' shadow; the drop lowers it.
    auto *shadow =
        qobject_cast<QGraphicsDropShadowEffect *>(handle->parentWidget()->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->color().rgba(), 0x60000000u);
    moveTo(grab + QPoint(0, SortPage::kRowHeight * 2 + 30));
    release(grab + QPoint(0, SortPage::kRowHeight * 2 + 30));
    EXPECT_EQ(order(page->sortItems.get()), QStringLiteral("一 二 组 三"));
    for (QWidget *row : page->rows())
        EXPECT_EQ(row->graphicsEffect(), nullptr);
    // Nothing stored until "完成".
    EXPECT_EQ(order(await(ShelfHelper::queryList())), QStringLiteral("组 一 二 三"));
    click(page->doneButton());
    QTRY_COMPARE(toast(), QStringLiteral("排序完成"));
    QTRY_COMPARE(order(await(ShelfHelper::queryList())), QStringLiteral("一 二 组 三"));
    QTRY_VERIFY(window->findChild<SortPage *>() == nullptr);

    // A group's sort page lists only its books; back stores nothing.
    addBook(QStringLiteral("内一"), group.id);
    addBook(QStringLiteral("内二"), group.id);
    auto inGroup = SortPage::startByShelfSort(group.id);
    QTRY_VERIFY(window->findChild<SortPage *>() != nullptr);
    page = window->findChild<SortPage *>();
    EXPECT_EQ(order(page->sortItems.get()), QStringLiteral("内一 内二"));
    page->dropRow(1, 0);
    EXPECT_EQ(order(page->sortItems.get()), QStringLiteral("内二 内一"));
    window->navigator()->pop();
    settle();
    QStringList stored;
    for (const Book &book : await(BookHelper::queryListByGroupId(group.id)))
        stored << book.name;
    EXPECT_EQ(stored, (QStringList{QStringLiteral("内一"), QStringLiteral("内二")}));
}

namespace {
// A point on the tag ribbon's middle line, d along it from its centre, in the cover's
// coordinates (the band crosses the top-left corner turned by -0.75 radian).
QPoint onRibbon(qreal scale, qreal d)
{
    return QPointF((22 + d * std::cos(-0.75)) * scale, (20 + d * std::sin(-0.75)) * scale)
        .toPoint();
}

bool near(QColor a, QColor b)
{
    return qAbs(a.red() - b.red()) < 30 && qAbs(a.green() - b.green()) < 30 &&
           qAbs(a.blue() - b.blue()) < 30;
}
} // namespace

// The ribbon is drawn unclipped: both its ends reach past the cover, on the shelf and in the
// drag image; the drag image is the item without the hover layer, on a transparent surface.
TEST_F(ShelfDragTest, TheRibbonReachesPastTheCoverAndTheDragImageIsTheItemOnTransparency)
{
    addBook(QStringLiteral("甲"));
    addBook(QStringLiteral("乙"));
    openShelf();
    CoverBase *cover = cell(1)->cover();
    const qreal scale = 0.95;
    const QColor ribbon = QvThemeUtils::getColors(nullptr).theme;
    const QPoint leftEnd = onRibbon(scale, -37);
    const QPoint topEnd = onRibbon(scale, 37);
    ASSERT_LT(leftEnd.x(), 0);
    ASSERT_LT(topEnd.y(), 0);
    auto shelfAt = [&](QPoint inCover) {
        return window->grab().toImage().pixelColor(cover->mapTo(window.get(), inCover));
    };
    EXPECT_TRUE(near(shelfAt(leftEnd), ribbon)) << shelfAt(leftEnd).name().toStdString();
    EXPECT_TRUE(near(shelfAt(topEnd), ribbon)) << shelfAt(topEnd).name().toStdString();
    SettingUtils::isShowFlag().setValue(false);
    settle();
    EXPECT_FALSE(near(shelfAt(topEnd), ribbon));
    SettingUtils::isShowFlag().setValue(true);
    settle();
    EXPECT_TRUE(near(shelfAt(topEnd), ribbon));

    // The item's own look, with the pointer elsewhere.
    const QPoint middle = cover->rect().center() + QPoint(0, 30);
    const QColor plain = cover->grab().toImage().pixelColor(middle);
    const QPoint start = centreOf(cell(1));
    moveTo(start);
    ASSERT_TRUE(static_cast<CoverBase *>(cover)->isHovered());
    EXPECT_NE(cover->grab().toImage().pixelColor(middle), plain); // lit by the hover layer
    press(start);
    moveTo(start + QPoint(30, 0));
    QvWindowDrag *drag = QvWindowDrag::active();
    ASSERT_NE(drag, nullptr);
    const QImage image = drag->overlay()->grab().toImage();
    // The image starts over the item and follows the pointer: the item's corner 30 to the right.
    auto imageAt = [&](QWidget *of, QPoint at) {
        return image.pixelColor(
            drag->overlay()->mapFrom(window.get(), of->mapTo(window.get(), at)) + QPoint(30, 0));
    };
    EXPECT_TRUE(near(imageAt(cover, middle), plain)) << imageAt(cover, middle).name().toStdString();
    EXPECT_EQ(imageAt(cell(1), QPoint(2, 2)).alpha(), 0);
    EXPECT_EQ(imageAt(cell(1), QPoint(cell(1)->width() - 3, cell(1)->height() - 3)).alpha(), 0);
    EXPECT_TRUE(near(imageAt(cover, topEnd), ribbon))
        << imageAt(cover, topEnd).name().toStdString();
    release(start + QPoint(30, 0));
}
