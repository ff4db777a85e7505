#include "core/database/events.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/document/qv_text_editing_controller.h"
#include "core/event/event_bus.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "core/setting/text_scaler_settings.h"
#include "features/book/book_page.h"
#include "features/editor/editor_page_desktop.h"
#include "features/home/covers/cover_image_cache.h"
#include "features/home/covers/cover_source.h"
#include "features/home/covers/normal_book_cover.h"
#include "features/home/dialogs/add_or_edit_book_dialog.h"
#include "features/home/dialogs/shelf_setting_dialog.h"
#include "features/home/home_page_desktop.h"
#include "features/home/home_page_logic.h"
#include "features/home/home_tip_bar.h"
#include "features/home/popups/shelf_context_menu.h"
#include "features/home/shelf_fixture.h"
#include "features/home/shelf_mode/classic_shelf.h"
#include "features/home/shelf_mode/classic_shelf_item.h"
#include "features/home/shelf_mode/grid_shelf.h"
#include "features/home/shelf_mode/grid_shelf_item.h"
#include "features/home/shelf_mode/list_shelf.h"
#include "features/image/crop_image_dialog.h"
#include "support/hostile_pictures.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_assets.h"
#include "widgets/qv_container.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_image_picker.h"
#include "widgets/qv_popup/qv_list_popup.h"
#include "widgets/qv_popup/qv_popup_view.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>

namespace {
QStringList popupTitles()
{
    QStringList titles;
    if (QvPopupView *view = PopupUtils::openPopup()) {
        for (QvText *text : view->findChildren<QvText *>())
            titles << text->text();
    }
    return titles;
}

QList<QString> shelfNames(const HomePageLogic &logic)
{
    QList<QString> names;
    for (const ShelfItem &item : logic.shelfItems.get())
        names << std::visit([](const auto &value) { return value.name; }, item);
    return names;
}

// Types text as an input method commits it (the way Chinese text arrives).
void commitText(QWidget *field, const QString &text)
{
    field->setFocus();
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(field, &commit);
    TestUtils::drainEvents();
}

template <typename T> T *top(QvWindow *window)
{
    Route *route = window->navigator()->currentRoute();
    return route ? route->content()->findChild<T *>() ? route->content()->findChild<T *>()
                                                      : qobject_cast<T *>(route->content())
                 : nullptr;
}
} // namespace

class HomePageTest : public ShelfFixture
{
protected:
    HomePageDesktop *openShelf(QSize size = {1050, 720})
    {
        openWindow([this] { return shelf = new HomePageDesktop; }, size);
        return shelf;
    }
    HomePageDesktop *shelf = nullptr;
};

TEST_F(HomePageTest, EmptyShelfShowsTheInvitationAndNoTipBarThenTheGridWithTheBar)
{
    openShelf();
    EXPECT_TRUE(shelf->emptyView()->isVisible());
    EXPECT_FALSE(shelf->tipBar()->isVisible()); // signed out, but nothing on the shelf
    EXPECT_FALSE(shelf->shelfView()->isVisible());
    auto texts = shelf->emptyView()->findChildren<QvText *>();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0]->text(), QStringLiteral("您还没有作品哦，开始创作吧～"));

    await(BookHelper::insert(QStringLiteral("长夜"), QStringLiteral("甲"), QStringLiteral("新作品"),
                             QString(), true, false, QString()));
    QTRY_VERIFY(!shelf->emptyView()->isVisible());
    EXPECT_TRUE(shelf->tipBar()->isVisible());
    ASSERT_NE(qobject_cast<GridShelf *>(shelf->shelfView()), nullptr);
    EXPECT_EQ(shelf->shelfView()->cells().size(), 1);
}

TEST_F(HomePageTest, TipBarCloseAsksAndHidesForFifteenDays)
{
    FakeClock clock;
    addBook(QStringLiteral("一"));
    openShelf();
    ASSERT_TRUE(shelf->tipBar()->isVisible());
    click(shelf->tipBar()->closeButton());
    auto *dialog = top<QvConfirmDialog>(window.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("15天内不再提示"));
    click(dialog->cancelButton());
    EXPECT_TRUE(shelf->tipBar()->isVisible());

    click(shelf->tipBar()->closeButton());
    dialog = top<QvConfirmDialog>(window.get());
    ASSERT_NE(dialog, nullptr);
    click(dialog->confirmButton());
    EXPECT_FALSE(shelf->tipBar()->isVisible());
    EXPECT_EQ(SettingUtils::loginTipCloseTime().getValue(), clock.nowMs());
}

// The bar is painted by us: it must switch with the theme, at once, on the bar already shown.
TEST_F(HomePageTest, TipBarBackgroundFollowsTheTheme)
{
    addBook(QStringLiteral("一"));
    openShelf();
    ASSERT_TRUE(shelf->tipBar()->isVisible());
    const struct
    {
        ThemeMode mode;
        QRgb background;
    } cases[] = {{ThemeMode::dark, 0xFF2C2218},
                 {ThemeMode::light, 0xFFFFF2E5},
                 {ThemeMode::dark, 0xFF2C2218}};
    for (const auto &row : cases) {
        SettingUtils::themeMode().setValue(row.mode);
        settle();
        const QImage shot = window->grab().toImage();
        // A corner of the bar, away from the text and the cross, in window pixels.
        const QPoint corner =
            shelf->tipBar()->mapTo(window.get(), QPoint(3, 3)) * shot.devicePixelRatio();
        EXPECT_EQ(shot.pixel(corner), row.background) << int(row.mode);
    }
}

TEST_F(HomePageTest, ShelfModeSettingPicksTheView)
{
    addBook(QStringLiteral("一"));
    addGroup(QStringLiteral("组"));
    const std::pair<const char *, const char *> cases[] = {{"list", "ListShelf"},
                                                           {"classics", "ClassicShelf"},
                                                           {"grid", "GridShelf"},
                                                           {"x", "GridShelf"}};
    openShelf();
    for (const auto &[mode, view] : cases) {
        SettingUtils::shelfMode().setValue(QString::fromLatin1(mode));
        settle();
        EXPECT_STREQ(shelf->shelfView()->metaObject()->className(), view) << mode;
        EXPECT_EQ(shelf->shelfView()->cells().size(), 2);
    }
}

// The grid's rows are as tall as their texts: a new text scale, set while the shelf shows,
// lays the cells out again at once, with every line whole inside its cell.
TEST_F(HomePageTest, AChangedTextScaleGivesTheGridsTextsTheirNewHeights)
{
    addGroup(QStringLiteral("武侠系列"));
    addBook(QStringLiteral("剑影江湖"));
    openShelf();
    ASSERT_EQ(shelf->shelfView()->cells().size(), 2);
    for (const double scale : {1.3, 0.9, 1.0}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        Settings::textScaler().setScale(scale);
        settle();
        for (ShelfCell *cell : shelf->shelfView()->cells()) {
            EXPECT_EQ(cell->height(), cell->heightAt(cell->width()));
            const QList<QvText *> texts = cell->findChildren<QvText *>();
            ASSERT_EQ(texts.size(), 2);
            for (const QvText *text : texts) {
                SCOPED_TRACE(text->text().toStdString());
                EXPECT_EQ(text->height(), text->heightForWidth(text->width()));
                EXPECT_LE(text->geometry().bottom(), cell->rect().bottom());
            }
        }
    }
}

TEST_F(HomePageTest, RightClickOpensOnlyTheItemsMenuAndBesideItTheShelfMenu)
{
    addBook(QStringLiteral("一"));
    addGroup(QStringLiteral("组"));
    openShelf();
    const QList<ShelfCell *> cells = shelf->shelfView()->cells();
    ASSERT_EQ(cells.size(), 2);
    click(static_cast<GridShelfItem *>(cells[0])->cover(), {}, Qt::RightButton);
    EXPECT_EQ(popupTitles(), (QStringList{QStringLiteral("修改信息"), QStringLiteral("详情"),
                                          QStringLiteral("导出"), QStringLiteral("删除")}));
    PopupUtils::dismiss();
    settle();
    click(static_cast<GridShelfItem *>(cells[1])->nameText(), {}, Qt::RightButton);
    EXPECT_EQ(popupTitles(), (QStringList{QStringLiteral("重命名"), QStringLiteral("详情"),
                                          QStringLiteral("解散分组")}));
    PopupUtils::dismiss();
    settle();
    QWidget *canvas = shelf->shelfView()->canvas();
    click(canvas, QPoint(canvas->width() - 5, canvas->height() - 3), Qt::RightButton);
    EXPECT_EQ(popupTitles(), (QStringList{QStringLiteral("新建作品"), QStringLiteral("新建分组"),
                                          QStringLiteral("书架设置"), QStringLiteral("导入作品")}));
    // Inside a group the shelf-area menu offers one entry.
    const auto inGroup = ShelfContextMenu::items(QStringLiteral("g"));
    ASSERT_EQ(inGroup.size(), 1);
    EXPECT_EQ(inGroup[0].title, QStringLiteral("新建作品"));
}

// Right-clicks through the window, as the pointer makes them, at one empty spot and without
// closing the menu in between: each lands beside the open menu (on its shadow), closes it and
// opens the shelf menu again.
TEST_F(HomePageTest, EveryRightClickBesideTheItemsOpensTheShelfMenuWhileOneIsOpen)
{
    for (int i = 0; i < 3; ++i)
        addBook(QStringLiteral("书") + QString::number(i));
    openShelf();
    QWidget *canvas = shelf->shelfView()->canvas();
    // Beside the three books of the first row, where the menu fits to the right of the point.
    const QPoint spot =
        canvas->mapTo(window.get(), QPoint(canvas->width() * 3 / 4, canvas->height() / 2));
    const QStringList shelfMenu{QStringLiteral("新建作品"), QStringLiteral("新建分组"),
                                QStringLiteral("书架设置"), QStringLiteral("导入作品")};
    QRect last;
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, spot);
        settle();
        ASSERT_TRUE(PopupUtils::isOpen());
        EXPECT_EQ(popupTitles(), shelfMenu);
        last = PopupUtils::openPopup()->frameGeometry();
    }
    // The menu opens just beside the pointer, which is outside it.
    EXPECT_FALSE(
        last.contains(PopupUtils::openPopup()->parentWidget()->mapFrom(window.get(), spot)));
    EXPECT_LE(
        (last.topLeft() - PopupUtils::openPopup()->parentWidget()->mapFrom(window.get(), spot))
            .manhattanLength(),
        2);
}

// Book after book from the header, with the dialogs' transitions as the writer sees them: each
// new dialog has its name field focused, the one right after a book was created too.
TEST_F(HomePageTest, EveryNewBookDialogInARowTakesTheNameAsTyped)
{
    DialogUtils::setTransitionsEnabled(true);
    openShelf();
    for (const char *name : {"a", "b", "c"}) {
        SCOPED_TRACE(name);
        auto task = AddOrEditBookDialog::showCreate(QString());
        QTest::qWait(400);
        settle();
        auto *dialog = top<AddOrEditBookDialog>(window.get());
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(window->windowHandle(), name[0]);
        settle();
        EXPECT_EQ(dialog->nameController()->text(), QString::fromLatin1(name));
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        QTest::qWait(400);
        settle();
        QTRY_COMPARE(top<AddOrEditBookDialog>(window.get()), nullptr);
    }
    QTRY_COMPARE(shelf->logic()->shelfItems.get().size(), 3);
    DialogUtils::setTransitionsEnabled(false);
}

TEST_F(HomePageTest, CreateDialogDefaultsLimitsAndTheEmptyName)
{
    openShelf();
    auto task = AddOrEditBookDialog::showCreate(QString());
    settle();
    auto *dialog = top<AddOrEditBookDialog>(window.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(topRouteName(), QStringLiteral("AddOrEditBookDialog"));
    EXPECT_EQ(dialog->authorController()->text(), QStringLiteral("未知"));
    EXPECT_EQ(dialog->tagsController()->text(), QStringLiteral("新作品"));
    EXPECT_EQ(dialog->nameController()->text(), QString());
    // The name field has the focus: what the writer types goes there.
    EXPECT_TRUE(dialog->nameField()->hasFocus());
    QTest::keyClick(window->windowHandle(), 'a');
    QTest::keyClick(window->windowHandle(), 'b');
    settle();
    EXPECT_EQ(dialog->nameController()->text(), QStringLiteral("ab"));
    dialog->nameController()->setText(QString());

    // A fifth tag character is refused.
    commitText(dialog->tagsField(), QStringLiteral("甲乙"));
    EXPECT_EQ(dialog->tagsController()->text(), QStringLiteral("新作品甲"));

    click(dialog->confirmButton());
    EXPECT_EQ(toast(), QStringLiteral("书名不能为空"));
    EXPECT_EQ(top<AddOrEditBookDialog>(window.get()), dialog);
    EXPECT_FALSE(dialog->busy.get());

    // Not dismissible: Escape leaves it open.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(top<AddOrEditBookDialog>(window.get()), dialog);

    // Spaces are a name; the keypad's Enter is not the Enter key, the main one saves.
    dialog->nameController()->setText(QStringLiteral("  "));
    QTest::keyClick(dialog->nameField(), Qt::Key_Enter, Qt::KeypadModifier);
    settle();
    EXPECT_EQ(top<AddOrEditBookDialog>(window.get()), dialog);
    QTest::keyClick(dialog->nameField(), Qt::Key_Return);
    QTRY_COMPARE(top<AddOrEditBookDialog>(window.get()), nullptr);
    QTRY_COMPARE(shelfNames(*shelf->logic()), QList<QString>{QStringLiteral("  ")});
}

// The cover picker opens the real file dialog, a window of its own: Return there chooses the
// file and is not the book dialog's Enter. The cropped cover is then the new book's.
TEST_F(HomePageTest, ReturnInTheCoversFileDialogChoosesTheFileAndTheBookKeepsTheCover)
{
    QImage picture(360, 480, QImage::Format_RGB32);
    picture.fill(Qt::red);
    const QString file = dir.filePath(QStringLiteral("cover.png"));
    ASSERT_TRUE(picture.save(file, "PNG"));
    openShelf();
    auto task = AddOrEditBookDialog::showCreate(QString());
    settle();
    auto *dialog = top<AddOrEditBookDialog>(window.get());
    ASSERT_NE(dialog, nullptr);
    commitText(dialog->nameField(), QStringLiteral("有封面"));

    click(dialog->coverPicker()->cover());
    QFileDialog *files = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (auto *found = qobject_cast<QFileDialog *>(top); found && found->isVisible())
                files = found;
        }
        return files != nullptr;
    }));
    // The writer types the file's path into the name field and presses Return.
    auto *name = files->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    QTest::keyClicks(name, file);
    QTest::keyClick(name, Qt::Key_Return);
    settle();
    EXPECT_TRUE(await(ShelfHelper::queryList()).isEmpty());
    auto *crop = window->findChild<CropImageDialog *>();
    ASSERT_NE(crop, nullptr);
    EXPECT_EQ(top<AddOrEditBookDialog>(window.get()), nullptr); // the crop dialog is above it
    click(crop->confirmButton());
    QTRY_VERIFY(!dialog->coverPath.get().isEmpty());
    EXPECT_EQ(topRouteName(), AddOrEditBookDialog::routeName);

    QTest::keyClick(dialog->nameField(), Qt::Key_Return);
    QTRY_COMPARE(shelfNames(*shelf->logic()), QList<QString>{QStringLiteral("有封面")});
    const Book stored = std::get<Book>(shelf->logic()->shelfItems.get().first());
    EXPECT_TRUE(BookHelper::isLocalCover(stored.cover)) << stored.cover.toStdString();
    EXPECT_EQ(QImage(stored.cover).pixelColor(10, 10), QColor(Qt::red));

    // No popup of the file dialog's is left open (its completion list), and the window is the
    // active one again: the next new-book dialog takes the name as typed.
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(QApplication::activeWindow(), window.get());
    auto next = AddOrEditBookDialog::showCreate(QString());
    settle();
    auto *second = top<AddOrEditBookDialog>(window.get());
    ASSERT_NE(second, nullptr);
    QTest::keyClick(window->windowHandle(), 'x');
    settle();
    EXPECT_EQ(second->nameController()->text(), QStringLiteral("x"));
}

TEST_F(HomePageTest, CreatedBookLandsLastAndTheShelfScrollsToIt)
{
    for (int i = 0; i < 30; ++i)
        addBook(QStringLiteral("书") + QString::number(i));
    openShelf({900, 500});
    auto *bar = shelf->shelfView()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), 0);
    auto task = AddOrEditBookDialog::showCreate(QString());
    settle();
    auto *dialog = top<AddOrEditBookDialog>(window.get());
    ASSERT_NE(dialog, nullptr);
    commitText(dialog->nameField(), QStringLiteral("新书"));
    click(dialog->confirmButton());
    QTRY_COMPARE(shelfNames(*shelf->logic()).value(30), QStringLiteral("新书"));
    QTRY_COMPARE(bar->value(), bar->maximum());
    const Book stored = std::get<Book>(shelf->logic()->shelfItems.get().last());
    EXPECT_EQ(stored.author, QStringLiteral("未知"));
    EXPECT_EQ(stored.flag, QStringLiteral("新作品"));
    EXPECT_EQ(stored.groupId, QString());
}

TEST_F(HomePageTest, EditingWritesOnlyTheDialogsFieldsOntoTheStoredRow)
{
    Book book = addBook(QStringLiteral("旧名"));
    openShelf();
    const Book stale = book;
    // Meanwhile a sync changed the brief of the stored row.
    book.brief = QStringLiteral("同步来的简介");
    await(BookHelper::update(book, false));
    auto task = AddOrEditBookDialog::showEdit(stale);
    settle();
    auto *dialog = top<AddOrEditBookDialog>(window.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameController()->text(), QStringLiteral("旧名"));
    dialog->nameController()->setText(QStringLiteral("新名"));
    click(dialog->confirmButton());
    QTRY_COMPARE(top<AddOrEditBookDialog>(window.get()), nullptr);
    const Book stored = *await(BookHelper::queryById(book.id));
    EXPECT_EQ(stored.name, QStringLiteral("新名"));
    EXPECT_EQ(stored.brief, QStringLiteral("同步来的简介"));
    EXPECT_EQ(stored.cover, QString()); // unchanged cover: nothing copied
}

TEST_F(HomePageTest, ArticleUpdatesReloadOnceTwoSecondsAfterTheLast)
{
    FakeClock clock;
    openShelf();
    EXPECT_TRUE(shelf->logic()->shelfItems.get().isEmpty());
    addBook(QStringLiteral("静默")); // no event: the shelf does not know yet
    for (int i = 0; i < 3; ++i) {
        EventBusUtils::eventBus().fire(EventArticleUpdate{});
        settle();
        clock.advance(1500);
        settle();
    }
    EXPECT_TRUE(shelf->logic()->shelfItems.get().isEmpty());
    clock.advance(499);
    settle();
    EXPECT_TRUE(shelf->logic()->shelfItems.get().isEmpty());
    clock.advance(1);
    QTRY_COMPARE(shelfNames(*shelf->logic()), QList<QString>{QStringLiteral("静默")});
    // Volume and chapter reorders leave the shelf alone; an added article reloads at once.
    addBook(QStringLiteral("又一"));
    EventBusUtils::eventBus().fire(EventArticleSort{});
    settle();
    EXPECT_EQ(shelf->logic()->shelfItems.get().size(), 1);
    EventBusUtils::eventBus().fire(EventArticleAdd{});
    QTRY_COMPARE(shelf->logic()->shelfItems.get().size(), 2);
}

// "替换全书" fires one replace event for the book: the shelf reloads 2 s later, as for typing.
TEST_F(HomePageTest, AWholeBookReplaceReloadsTheShelfTwoSecondsLater)
{
    FakeClock clock;
    const Book book = addBook(QStringLiteral("替换"));
    const Article chapter = *await(ArticleHelper::insert(
        ArticleHelper::chapterType(), QStringLiteral("第一章"), book.id, QString(), false));
    (void)await(ArticleHelper::updateText(chapter.id, QStringLiteral("甲乙丙")));
    openShelf();
    auto words = [this] {
        const QList<ShelfItem> &items = shelf->logic()->shelfItems.get();
        return items.isEmpty() ? qint64(-1) : std::get<Book>(items.first()).wordsNum;
    };
    QTRY_COMPARE(words(), qint64(3));
    const ArticleHelper::BookReplace replaced = await(
        ArticleHelper::replaceWithBook(book.id, QStringLiteral("乙"), QStringLiteral("丁戊")));
    EXPECT_EQ(replaced.texts, 1);
    settle();
    clock.advance(1999);
    settle();
    EXPECT_EQ(words(), 3);
    clock.advance(1);
    QTRY_COMPARE(words(), qint64(4));
}

TEST_F(HomePageTest, ReloadsWaitForTheDragToEnd)
{
    addBook(QStringLiteral("一"));
    openShelf();
    ShelfDragState::dragItem().set(shelf->logic()->shelfItems.get().first());
    await(BookHelper::insert(QStringLiteral("二"), QString(), QString(), QString(), true, false,
                             QString()));
    settle();
    EXPECT_EQ(shelf->logic()->shelfItems.get().size(), 1);
    ShelfDragState::reset();
    QTRY_COMPARE(shelf->logic()->shelfItems.get().size(), 2);
}

TEST_F(HomePageTest, OpeningABookRereadsItAndRefusesAGoneOne)
{
    Book book = addBook(QStringLiteral("在"));
    Book deleted = addBook(QStringLiteral("删"));
    await(BookHelper::remove(deleted));
    openShelf();
    await(BookPage::start(QStringLiteral("nope")));
    QTRY_COMPARE(toast(), QStringLiteral("操作失败：作品不存在"));
    EXPECT_NE(topRouteName(), QStringLiteral("EditorPageDesktop"));
    await(BookPage::start(deleted.id));
    settle();
    EXPECT_NE(topRouteName(), QStringLiteral("EditorPageDesktop"));
    window->toastOverlay()->clearToast();
    // A click on the cover opens the book's editor window.
    auto *cell = static_cast<GridShelfItem *>(shelf->shelfView()->cells().value(0));
    ASSERT_NE(cell, nullptr);
    click(cell->cover(), QPoint(20, 20));
    QTRY_COMPARE(topRouteName(), QStringLiteral("EditorPageDesktop"));
    auto *editor =
        qobject_cast<EditorPageDesktop *>(window->navigator()->currentRoute()->content());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->book().id, book.id);
}

TEST_F(HomePageTest, CoverValuesFromElsewhereShowTheDefaultCover)
{
    // A picture in the cover folder is shown; the same picture anywhere else is not.
    QImage picture(36, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(BookHelper::coverDir());
    const QString inside = QDir(BookHelper::coverDir()).filePath(QStringLiteral("a.jpg"));
    const QString outside = dir.filePath(QStringLiteral("b.jpg"));
    const QString cropped = QDir(CoverSource::croppedImageDir()).filePath(QStringLiteral("c.jpg"));
    QDir().mkpath(CoverSource::croppedImageDir());
    ASSERT_TRUE(picture.save(inside, "JPG"));
    ASSERT_TRUE(picture.save(outside, "JPG"));
    ASSERT_TRUE(picture.save(cropped, "JPG"));
    // The same name in another library's cover folder, as a library moved from elsewhere has it.
    const QString moved = QStringLiteral("/home/old/.local/share/quorvel/cover/a.jpg");
    using K = CoverSource::Kind;
    const std::tuple<QString, bool, K> cases[] = {
        {inside, false, K::File},
        {outside, false, K::Default},
        {BookHelper::coverDir() + QStringLiteral("/../b.jpg"), false, K::Default},
        {QStringLiteral("/etc/passwd"), false, K::Default},
        {cropped, false, K::Default},
        {cropped, true, K::File},
        {QStringLiteral("https://example.com/c.jpg"), false, K::Remote},
        {QStringLiteral("http://example.com/c.jpg"), false, K::Remote},
        {QStringLiteral("assets/images/img_book_cover_default.png"), false, K::Asset},
        {QStringLiteral("assets/images/none.png"), false, K::Default},
        {QStringLiteral("file:///etc/passwd"), false, K::Default},
        {QString(), false, K::Default},
        {moved, false, K::File},
        {QStringLiteral("/home/old/.local/share/quorvel/cover/none.jpg"), false, K::Default},
    };
    for (const auto &[value, allowCropped, kind] : cases)
        EXPECT_EQ(CoverSource::resolve(value, allowCropped).kind, kind) << value.toStdString();
    // The cover a moved library stored is read from this library's cover folder.
    EXPECT_EQ(CoverSource::resolve(moved).value, QFileInfo(inside).canonicalFilePath());

    // The shelf leaves the check to the decode: what it refuses there is drawn as the default
    // cover, never as the file's own pixels.
    const std::tuple<QString, bool, bool> decoded[] = {
        {inside, false, true},
        {outside, false, false},
        {BookHelper::coverDir() + QStringLiteral("/../b.jpg"), false, false},
        {cropped, false, false},
        {cropped, true, true},
        {moved, false, true},
    };
    for (const auto &[value, allowCropped, shown] : decoded) {
        const CoverSource source = CoverSource::classify(value, allowCropped);
        QImage image;
        bool ready = false;
        QObject context;
        image = CoverImageCache::instance().image(source, QSize(36, 48), &context,
                                                  [&] { ready = true; });
        if (image.isNull()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return ready; })) << value.toStdString();
            image = CoverImageCache::instance().image(source, QSize(36, 48), &context, {});
        }
        ASSERT_FALSE(image.isNull()) << value.toStdString();
        const QColor centre = image.pixelColor(18, 24);
        const bool red = centre.red() > 200 && centre.green() < 60 && centre.blue() < 60;
        EXPECT_EQ(red, shown) << value.toStdString();
    }
}

// A library folder moved or copied from another machine: its rows name the covers where they
// were. The shelf and the book dialog show the file of that name here; the row keeps its value.
TEST_F(HomePageTest, ACoverStoredByAMovedLibraryShowsFromThisCoverFolderAndStaysAsStored)
{
    QImage picture(36, 48, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QDir().mkpath(BookHelper::coverDir());
    const QString here = QDir(BookHelper::coverDir()).filePath(QStringLiteral("moved.jpg"));
    ASSERT_TRUE(picture.save(here, "JPG"));
    Book book = addBook(QStringLiteral("搬家"));
    book.cover = QStringLiteral("C:\\Users\\old\\AppData\\Roaming\\quorvel\\cover\\moved.jpg");
    ASSERT_TRUE(await(BookHelper::update(book, false)).has_value());
    openShelf();
    auto *cell = static_cast<GridShelfItem *>(shelf->shelfView()->cells().value(0));
    ASSERT_NE(cell, nullptr);
    QWidget *cover = cell->cover();
    auto centre = [cover] {
        return cover->grab().toImage().pixelColor(cover->rect().center());
    };
    QTRY_VERIFY(centre().red() > 200 && centre().green() < 60);

    const QStringList covers = QDir(BookHelper::coverDir()).entryList(QDir::Files);
    auto task = AddOrEditBookDialog::showEdit(book);
    settle();
    auto *dialog = top<AddOrEditBookDialog>(window.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->coverPath.get(), QFileInfo(here).canonicalFilePath());
    commitText(dialog->nameField(), QStringLiteral("了"));
    click(dialog->confirmButton());
    QTRY_COMPARE(top<AddOrEditBookDialog>(window.get()), nullptr);
    const Book stored = *await(BookHelper::queryById(book.id));
    EXPECT_EQ(stored.name, QStringLiteral("搬家了"));
    EXPECT_EQ(stored.cover, book.cover);
    EXPECT_EQ(QDir(BookHelper::coverDir()).entryList(QDir::Files), covers); // nothing copied
}

// A cover is outside input (a sync brings its file): one that claims a huge size is refused
// before it is decoded and drawn as the default cover.
TEST_F(HomePageTest, ACoverClaimingAHugeSizeIsDrawnAsTheDefaultCover)
{
    QDir().mkpath(BookHelper::coverDir());
    const QSize size(36, 48);
    const QImage fallback = QvAssets::load(QString::fromLatin1(CoverSource::defaultCover), size);
    ASSERT_FALSE(fallback.isNull());
    for (const HostilePictures::Case &c : HostilePictures::claimingHugeSizes()) {
        SCOPED_TRACE(c.what);
        const QString path = QDir(BookHelper::coverDir()).filePath(QString::fromLatin1(c.fileName));
        ASSERT_TRUE(HostilePictures::write(path, c.bytes));
        const CoverSource source = CoverSource::classify(path, false);
        ASSERT_EQ(source.checked().kind, CoverSource::Kind::File);
        bool ready = false;
        QObject context;
        QImage image =
            CoverImageCache::instance().image(source, size, &context, [&] { ready = true; });
        if (image.isNull()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return ready; }));
            image = CoverImageCache::instance().image(source, size, &context, {});
        }
        EXPECT_EQ(image, fallback);
    }
}

TEST_F(HomePageTest, CoversRedrawWhenTheShelfSettingsChangeAndTheShadowSwitchRefusesClassic)
{
    Book book = addBook(QStringLiteral("封"));
    openShelf();
    auto *cell = static_cast<GridShelfItem *>(shelf->shelfView()->cells().value(0));
    ASSERT_NE(cell, nullptr);
    QWidget *cover = cell->cover();
    const QImage before = cover->grab().toImage();
    SettingUtils::isShowFlag().setValue(false);
    settle();
    EXPECT_NE(cover->grab().toImage(), before);
    SettingUtils::isShowFlag().setValue(true);
    settle();
    EXPECT_EQ(cover->grab().toImage(), before);

    SettingUtils::shelfMode().setValue(QStringLiteral("classics"));
    ShelfSettingDialog::changeShadow(false);
    EXPECT_EQ(toast(), QStringLiteral("经典模式下不支持显示阴影"));
    EXPECT_TRUE(SettingUtils::isShowShadow().getValue());
    SettingUtils::shelfMode().setValue(QStringLiteral("grid"));
    ShelfSettingDialog::changeShadow(false);
    EXPECT_FALSE(SettingUtils::isShowShadow().getValue());
}

TEST_F(HomePageTest, HoverCountsShowOnlyUnderThePointerAndNeverInTheList)
{
    addBook(QStringLiteral("悬"));
    openShelf();
    auto *cell = static_cast<GridShelfItem *>(shelf->shelfView()->cells().value(0));
    ASSERT_NE(cell, nullptr);
    auto *cover = static_cast<NormalBookCover *>(cell->cover());
    const QImage plain = cover->grab().toImage();
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), cover->mapToGlobal(QPointF(10, 10)));
    QApplication::sendEvent(cover, &enter);
    EXPECT_TRUE(cover->isHovered());
    EXPECT_NE(cover->grab().toImage(), plain);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(cover, &leave);
    EXPECT_EQ(cover->grab().toImage(), plain);

    SettingUtils::shelfMode().setValue(QStringLiteral("list"));
    settle();
    auto *row = shelf->shelfView()->cells().value(0);
    auto *listCover = row->findChild<NormalBookCover *>();
    ASSERT_NE(listCover, nullptr);
    EXPECT_FALSE(listCover->options().hoverCounts);
    EXPECT_FALSE(listCover->options().showMore);
}

// A book the store refuses to create or save is told with the store's own text in a message
// over the dialog, never only logged; the dialog stays with what was typed.
TEST_F(HomePageTest, ACreationOrAnEditTheStoreRefusesIsToldWithItsTextAndTheDialogStays)
{
    const Book existing = addBook(QStringLiteral("旧名"));
    openShelf();
    await(AppDb::run([](DbConnection &db) {
        db.execScript("CREATE TRIGGER refuse_add BEFORE INSERT ON tb_book WHEN NEW.name = '坏' "
                      "BEGIN SELECT RAISE(ABORT, 'the disk refused the book'); END;"
                      "CREATE TRIGGER refuse_edit BEFORE UPDATE ON tb_book WHEN NEW.name = '坏' "
                      "BEGIN SELECT RAISE(ABORT, 'the disk refused the change'); END;");
    }));
    struct Case
    {
        const char *name;
        std::function<QCoro::Task<RouteResult>()> open;
        QString title;
        QString error;
    };
    const Case cases[] = {
        {"create", [] { return AddOrEditBookDialog::showCreate(QString()); },
         QStringLiteral("新建失败"), QStringLiteral("the disk refused the book")},
        {"edit", [existing] { return AddOrEditBookDialog::showEdit(existing); },
         QStringLiteral("保存失败"), QStringLiteral("the disk refused the change")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto task = c.open();
        settle();
        auto *dialog = top<AddOrEditBookDialog>(window.get());
        ASSERT_NE(dialog, nullptr);
        dialog->nameController()->setText(QStringLiteral("坏"));
        click(dialog->confirmButton());
        QvMessageDialog *failure = nullptr;
        QTRY_VERIFY((failure = top<QvMessageDialog>(window.get())) != nullptr);
        QStringList texts;
        for (QvText *text : failure->findChildren<QvText *>())
            texts << text->text();
        EXPECT_TRUE(texts.contains(c.title)) << texts.join(u'|').toStdString();
        EXPECT_TRUE(texts.join(u'|').contains(c.error)) << texts.join(u'|').toStdString();
        click(failure->button());
        QTRY_COMPARE(top<AddOrEditBookDialog>(window.get()), dialog);
        EXPECT_EQ(dialog->nameController()->text(), QStringLiteral("坏"));
        EXPECT_FALSE(dialog->busy.get());
        dialog->closeDialog();
        settle();
    }
    EXPECT_EQ(shelfNames(*shelf->logic()), QList<QString>{QStringLiteral("旧名")});
}

// The writer's way: the book's menu, "删除", the confirmation's "删除". The book leaves the shelf
// and its cell is destroyed; every copy of the book handed down the way (the menu, the dialog,
// the loading step, the store job) gives back exactly the references it took, so the cell's
// book and its cover's book still own their strings when the cell goes. (A copy destroyed one
// time too many freed them under the cover: heap corruption on the release build, a
// heap-use-after-free under the sanitizers.)
TEST_F(HomePageTest, DeletingABookThroughItsMenuRemovesItsCellAndKeepsItsStringsOwned)
{
    Book book = addBook(QStringLiteral("要删的书"));
    addBook(QStringLiteral("留下的书"));
    openShelf();
    QList<ShelfCell *> cells = shelf->shelfView()->cells();
    ASSERT_EQ(cells.size(), 2);
    QPointer<ShelfCell> gone = cells[0];
    auto *cover = static_cast<GridShelfItem *>(cells[0])->cover();
    // The shelf's list, the cell and its cover hold the book's name; this test holds one more.
    const QString name = std::get<Book>(gone->item()).name;
    ASSERT_FALSE(name.isDetached());

    click(cover, {}, Qt::RightButton);
    auto *menu =
        PopupUtils::openPopup() ? PopupUtils::openPopup()->findChild<QvListPopup *>() : nullptr;
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->rowCount(), 4);
    click(menu->row(3));
    auto *dialog = top<QvConfirmDialog>(window.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("删除"));
    click(dialog->confirmButton());

    QTRY_COMPARE(shelfNames(*shelf->logic()), QList<QString>{QStringLiteral("留下的书")});
    // The removed cell is deleted later, with its cover.
    QTRY_VERIFY(gone.isNull());
    settle();
    EXPECT_EQ(shelf->shelfView()->cells().size(), 1);
    EXPECT_FALSE(await(BookHelper::queryById(book.id)).has_value());
    // Every other holder of the name is gone: this test's copy is the only one left, and whole.
    EXPECT_TRUE(name.isDetached());
    EXPECT_EQ(name, QStringLiteral("要删的书"));
}
