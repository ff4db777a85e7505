// Renders the book workspace (catalog open in both orders with the current chapter, a row being
// dragged, the three catalog menus, the new-chapter and move dialogs) in the light and the dark
// palette to <build>/gallery/book_*.png for anyone to look at: offscreen grabs of the window,
// and the same run under Xvfb with openbox as screen grabs (book_x_*.png).
#include "core/database/tb_volume/volume_helper.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "features/book/book_logic.h"
#include "features/book/book_page.h"
#include "features/book/catalog/article_context_menu.h"
#include "features/book/catalog/catalog_context_menu.h"
#include "features/book/catalog/catalog_view.h"
#include "features/book/catalog/group_list.h"
#include "features/book/catalog/volume_context_menu.h"
#include "features/book/catalog_test_utils.h"
#include "features/editor/editor_page_desktop.h"
#include "features/editor/tag_fixture.h"
#include "support/x_display.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_popup/qv_popup_view.h"
#include "widgets/qv_window_drag.h"

#include <QProcess>
#include <QScreen>

using namespace CatalogTestUtils;

namespace {
QString galleryDir()
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

} // namespace

class BookGalleryTest : public TagFixture
{
protected:
    void SetUp() override
    {
        TagFixture::SetUp();
        first = *await(VolumeHelper::insert(QStringLiteral("第一卷 雾起"), book.id, false));
        second = *await(VolumeHelper::insert(
            QStringLiteral("第二卷 长夜将尽，一个很长很长的分卷名字"), book.id, false));
        for (int i = 0; i < 5; ++i) {
            Article a = *await(ArticleHelper::insert(ArticleHelper::chapterType(),
                                                     QStringLiteral("第%1章 雾中来信").arg(i + 1),
                                                     book.id, i < 3 ? first.id : second.id, false));
            (void)await(ArticleHelper::updateText(
                a.id,
                QString(QStringLiteral("天色未明，城外的雾一层层压下来。")).repeated(i * 40 + 3)));
            chapters.append(*await(ArticleHelper::queryById(a.id)));
        }
        addArticle(QStringLiteral("楔子"), QStringLiteral("很久以前。"));
    }

    GroupList *openWorkspace()
    {
        openWindow([] { return new QWidget; }, {1050, 720});
        await(BookPage::start(book.id));
        EditorPageDesktop *page = nullptr;
        [&] {
            QTRY_VERIFY((page = window->findChild<EditorPageDesktop *>()) != nullptr);
        }();
        if (!page)
            return nullptr;
        logic = BookLogic::find();
        GroupList *list = page->catalogView()->catalogList();
        [&] {
            QTRY_COMPARE(list->rowModel()->rowCount(), 3);
        }();
        // The first volume open, its second chapter the current tab.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->rowModel()->index(0)).center());
        [&] {
            QTRY_COMPARE(list->rowModel()->rowCount(), 6);
        }();
        logic->workspace().openTabPage(chapters[1], false);
        settle();
        return list;
    }

    void theme(bool dark)
    {
        SettingUtils::themeMode().setValue(dark ? ThemeMode::dark : ThemeMode::light);
        settle();
    }
    static bool onScreen()
    {
        return qEnvironmentVariable("QV_BOOK_GALLERY_X") == QStringLiteral("1");
    }
    void save(const QString &name, bool dark)
    {
        settle();
        const QString path = galleryDir() +
                             (onScreen() ? QStringLiteral("/book_x_") : QStringLiteral("/book_")) +
                             name + (dark ? QStringLiteral("_dark") : QStringLiteral("_light")) +
                             QStringLiteral(".png");
        // On a real display the menus and dialogs may be windows of their own: the screen shows
        // all.
        const QPixmap shot = onScreen()
                                 ? window->screen()->grabWindow(0, window->x(), window->y(),
                                                                window->width(), window->height())
                                 : window->grab();
        ASSERT_TRUE(shot.save(path));
    }
    void runGallery();
    QPoint rowCentre(GroupList *list, const QString &name)
    {
        const int row = int(rowNames(list).indexOf(name));
        return list->viewport()->mapTo(window.get(),
                                       list->visualRect(list->rowModel()->index(row)).center());
    }

    Volume first;
    Volume second;
    QList<Article> chapters;
    BookLogic *logic = nullptr;
};

TEST_F(BookGalleryTest, TheWorkspaceItsCatalogMenusAndDialogs)
{
    runGallery();
}

// Runs only inside the case below, on its own X display.
TEST_F(BookGalleryTest, OnARealDisplay)
{
    if (!onScreen())
        GTEST_SKIP() << "runs inside BookGalleryXTest on its own display";
    runGallery();
}

TEST(BookGalleryXTest, TheGalleryUnderXvfbAndAWindowManager)
{
    if (!XDisplay::available())
        GTEST_SKIP() << "Xvfb or openbox is not installed";
    XDisplay display;
    ASSERT_TRUE(display.start()) << display.error().toStdString();
    QProcessEnvironment env = display.environment();
    env.insert(QStringLiteral("QV_BOOK_GALLERY_X"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=BookGalleryTest.OnARealDisplay")});
    if (!child.waitForFinished(120000))
        child.kill();
    child.waitForFinished(5000);
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

void BookGalleryTest::runGallery()
{
    GroupList *list = openWorkspace();
    ASSERT_NE(list, nullptr);
    for (bool dark : {false, true}) {
        theme(dark);
        SettingUtils::isCatalogReverse().setValue(false);
        save(QStringLiteral("catalog"), dark);
        SettingUtils::isCatalogReverse().setValue(true);
        settle();
        save(QStringLiteral("catalog_reversed"), dark);
        SettingUtils::isCatalogReverse().setValue(false);
        settle();

        // A chapter dragged onto another: the line under the target.
        const QPoint start = rowCentre(list, QStringLiteral("第1章 雾中来信"));
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, start);
        QTest::mouseMove(window->windowHandle(), start + QPoint(0, 8));
        QTest::mouseMove(window->windowHandle(), start + QPoint(4, 20));
        QTest::mouseMove(window->windowHandle(), rowCentre(list, QStringLiteral("第3章 雾中来信")));
        ASSERT_NE(QvWindowDrag::active(), nullptr);
        save(QStringLiteral("drag_chapter"), dark);
        // Released outside the list: nothing moves.
        QTest::mouseMove(window->windowHandle(), QPoint(900, 400));
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, QPoint(900, 400));
        settle();

        struct Menu
        {
            const char *name;
            std::function<void(QPoint)> show;
        };
        const Menu menus[] = {
            {"menu_catalog",
             [&](QPoint at) {
                 CatalogContextMenu::show(list, at, logic, false);
             }},
            {"menu_volume",
             [&](QPoint at) {
                 VolumeContextMenu::show(list, at, logic, first);
             }},
            {"menu_chapter",
             [&](QPoint at) {
                 ArticleContextMenu::show(list, at, logic, chapters[1]);
             }},
        };
        for (const Menu &m : menus) {
            m.show(list->viewport()->mapToGlobal(
                list->visualRect(list->rowModel()->index(2)).center()));
            QTRY_COMPARE(QvPopupView::shownCount(), 1);
            save(QString::fromUtf8(m.name), dark);
            PopupUtils::dismiss();
            QTRY_COMPARE(QvPopupView::shownCount(), 0);
        }

        logic->curVolumeId.set(first.id);
        unawaited(DialogCollection::showAddChapterDialog());
        settle();
        QTest::qWait(100);
        save(QStringLiteral("dialog_new_chapter"), dark);
        NavigatorUtils::pop();
        settle();
        unawaited(DialogCollection::showMoveChapterDialog(chapters[1]));
        settle();
        QTest::qWait(100);
        save(QStringLiteral("dialog_move_chapter"), dark);
        NavigatorUtils::pop();
        settle();
    }
}
