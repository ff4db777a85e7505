#include "core/database/events.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/event/event_bus.h"
#include "core/utils/async_utils.h"
#include "features/book/book_logic.h"
#include "features/book/book_page.h"
#include "features/book/catalog/add_chapter_dialog.h"
#include "features/book/catalog/article_context_menu.h"
#include "features/book/catalog/catalog_context_menu.h"
#include "features/book/catalog/catalog_view.h"
#include "features/book/catalog/group_list.h"
#include "features/book/catalog/volume_context_menu.h"
#include "features/book/catalog_test_utils.h"
#include "features/editor/editor_page_desktop.h"
#include "features/editor/editor_tab_host.h"
#include "features/editor/tag_fixture.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/window/editor_window_strip.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/dialog/file_dialogs.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_input_dialog.h"

#include <QFile>
#include <QPaintEvent>
#include <QScrollBar>

using namespace CatalogTestUtils;

class BookRoadTest : public TagFixture
{
protected:
    EditorPageDesktop *openBook()
    {
        await(BookPage::start(book.id));
        EditorPageDesktop *page = nullptr;
        [&] {
            QTRY_VERIFY((page = shown<EditorPageDesktop>(window.get())) != nullptr);
        }();
        settle();
        return page;
    }
};

TEST_F(BookRoadTest, NewVolumeNewChapterTapAndTheTabComesBack)
{
    for (int i = 0; i < 40; ++i)
        addArticle(QStringLiteral("第%1章").arg(i + 1), QStringLiteral("正文"));
    openWindow([] { return new QWidget; });
    EditorPageDesktop *page = openBook();
    BookLogic *logic = BookLogic::find();
    ASSERT_NE(logic, nullptr);
    GroupList *list = page->catalogView()->catalogList();
    QTRY_COMPARE(list->rowModel()->rowCount(), 40);

    // "新建分卷" from the panel menu proposes the first volume.
    unawaited(DialogCollection::showAddVolumeDialog(book.id));
    QvInputDialog *input = nullptr;
    QTRY_VERIFY((input = shown<QvInputDialog>(window.get())) != nullptr);
    EXPECT_EQ(input->controller()->text(), QStringLiteral("第1卷"));
    click(input->confirmButton());
    QTRY_COMPARE(list->rowModel()->rowCount(), 41);
    const Volume volume = await(VolumeHelper::queryListByBookId(book.id)).first();

    // "新建章节" from the volume's menu preselects it and proposes its first chapter.
    const QList<QvPopupItem> items = VolumeContextMenu::items(logic, volume);
    ASSERT_EQ(items.first().title, QStringLiteral("新建章节"));
    items.first().onTap();
    AddChapterDialog *dialog = nullptr;
    QTRY_VERIFY((dialog = shown<AddChapterDialog>(window.get())) != nullptr);
    QTRY_COMPARE(dialog->logic().nameController.text(), QStringLiteral("第1章"));
    EXPECT_EQ(dialog->logic().selectItem.get().id, volume.id);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(dialog->nameField(), &enter);
    QTRY_VERIFY(shown<AddChapterDialog>(window.get()) == nullptr);
    EXPECT_EQ(logic->curVolumeId.get(), volume.id);

    // The new chapter shows in its (now open) volume, at the top after the scroll.
    QTRY_COMPARE(list->rowModel()->rowCount(), 42);
    EXPECT_EQ(rowNames(list).mid(0, 2),
              (QStringList{QStringLiteral("第1卷"), QStringLiteral("第1章")}));
    EXPECT_TRUE(logic->workspace().tagLogics.get().isEmpty()) << "no tab for a new chapter";

    // A tap on the row opens its tab.
    const QRect row = list->visualRect(list->rowModel()->index(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTRY_COMPARE(logic->workspace().tagLogics.get().size(), 1);
    const QString openId = logic->workspace().curTagLogic.get()->articleId();
    EXPECT_EQ(logic->workspace().curTagLogic.get()->article.get().volumeId, volume.id);
    EXPECT_NE(page->tabHost()->currentPage(), nullptr);

    // Closing and reopening the book restores the tab.
    NavigatorUtils::close(page);
    settle();
    EXPECT_EQ(BookLogic::find(), nullptr);
    openBook();
    QTRY_VERIFY(BookLogic::find() && BookLogic::find()->workspace().curTagLogic.get());
    EXPECT_EQ(BookLogic::find()->workspace().curTagLogic.get()->articleId(), openId);
}

TEST_F(BookRoadTest, MenusHoldExactlyTheirEntries)
{
    openWindow([] { return new QWidget; });
    openBook();
    BookLogic *logic = BookLogic::find();
    auto titles = [](const QList<QvPopupItem> &items) {
        QStringList out;
        for (const QvPopupItem &item : items)
            out.append(item.title + (item.danger ? QStringLiteral("!") : QString()) +
                       (item.dividerAfter ? QStringLiteral("|") : QString()));
        return out;
    };
    EXPECT_EQ(titles(CatalogContextMenu::items(logic, true)), strs({"新建相关"}));
    EXPECT_EQ(titles(CatalogContextMenu::items(logic, false)), strs({"新建章节", "新建分卷"}));
    EXPECT_EQ(titles(VolumeContextMenu::items(logic, Volume{})),
              strs({"新建章节", "新建分卷", "重命名", "导出分卷", "详细信息", "删除分卷!"}));
    Article chapter;
    chapter.type = QStringLiteral("chapter");
    EXPECT_EQ(titles(ArticleContextMenu::items(logic, chapter)),
              strs({"新建章节", "新建分卷|", "在新标签页打开|", "重命名", "详细信息", "移至分卷",
                    "导出章节|", "删除章节!"}));
    Article note;
    note.type = QStringLiteral("relate");
    EXPECT_EQ(titles(ArticleContextMenu::items(logic, note)),
              strs({"新建章节", "新建分卷|", "在新标签页打开|", "重命名", "详细信息", "导出相关|",
                    "删除相关!"}));
}

// A list shorter than its panel: the room below the last row must not show a scroll bar whose
// narrower viewport hides it again (the two layouts took turns and starved every tap).
TEST_F(BookRoadTest, AShortListSettlesAndItsOnlyChapterOpensOnATap)
{
    addArticle(QStringLiteral("第1章"), QStringLiteral("正文"));
    openWindow([] { return new QWidget; });
    EditorPageDesktop *page = openBook();
    BookLogic *logic = BookLogic::find();
    ASSERT_NE(logic, nullptr);
    GroupList *list = page->catalogView()->catalogList();
    QTRY_COMPARE(list->rowModel()->rowCount(), 1);
    settle();
    EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(list->verticalScrollBar()->isVisible());

    const QRect row = list->visualRect(list->rowModel()->index(0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
    QTRY_COMPARE(logic->workspace().tagLogics.get().size(), 1);
    EXPECT_NE(page->tabHost()->currentPage(), nullptr);
}

TEST_F(BookRoadTest, AChapterAddedAtTheEndIsScrolledWhollyIntoView)
{
    for (int i = 0; i < 40; ++i)
        addArticle(QStringLiteral("第%1章").arg(i + 1), QStringLiteral("正文"));
    openWindow([] { return new QWidget; });
    EditorPageDesktop *page = openBook();
    GroupList *list = page->catalogView()->catalogList();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowModel()->rowCount() == 40; }));
    settle();
    ASSERT_EQ(list->verticalScrollBar()->value(), 0);
    const int view = list->viewport()->height();
    ASSERT_LT(view, 40 * 32) << "the list must be taller than its view";

    // The new last row lies below the old end of the scroll range (30 px of room under the
    // last row, rows 32 high): the scroll must reach the new end, not stop at the old one.
    const std::optional<Article> added = await(ArticleHelper::insert(
        QStringLiteral("chapter"), QStringLiteral("第41章"), book.id, QString(), true));
    ASSERT_TRUE(added);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowModel()->rowCount() == 41; }));
    (void)QTest::qWaitFor([&] { return list->verticalScrollBar()->value() == 41 * 32 - view; },
                          2000);
    settle();
    EXPECT_EQ(list->verticalScrollBar()->value(), 41 * 32 - view);
    EXPECT_EQ(rowNames(list).last(), QStringLiteral("第41章"));
    const QRect row = list->visualRect(list->rowModel()->index(40));
    EXPECT_GE(row.top(), 0);
    EXPECT_LE(row.bottom(), view - 1) << "the new row is cut at the bottom";
}

// A saved chapter changes its row's count and the book's: that row redraws, not the whole list,
// and the window strip, which shows only the book's name, does not redraw at all.
TEST_F(BookRoadTest, ASavedChapterRedrawsOnlyItsCatalogRow)
{
    QList<Article> chapters;
    for (int i = 0; i < 10; ++i)
        chapters << addArticle(QStringLiteral("第%1章").arg(i + 1), QStringLiteral("正文"));
    openWindow([] { return new QWidget; });
    EditorPageDesktop *page = openBook();
    GroupList *list = page->catalogView()->catalogList();
    auto *strip = page->findChild<EditorWindowStrip *>();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->rowModel()->rowCount() == 10; }));
    settle();

    struct PaintedRegion : QObject
    {
        QRegion painted;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent *>(event)->region();
            return false;
        }
    } rows, strips;
    list->viewport()->installEventFilter(&rows);
    strip->installEventFilter(&strips);
    const qint64 bookWords = BookLogic::find()->book.get().wordsNum;
    Article saved = chapters.at(2);
    saved.text = QStringLiteral("正文多了几个字");
    saved.wordsNumText = 7;
    saved.wordsNumAll = 7;
    EventBusUtils::eventBus().fire(EventArticleUpdate{saved});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rows.painted.isEmpty(); }));
    settle();
    list->viewport()->removeEventFilter(&rows);
    strip->removeEventFilter(&strips);

    EXPECT_EQ(rows.painted.boundingRect(), list->visualRect(list->rowModel()->index(2)));
    ASSERT_NE(list->rowModel()->rows().at(2).article(), nullptr);
    EXPECT_EQ(list->rowModel()->rows().at(2).article()->wordsNumAll, 7);
    EXPECT_NE(BookLogic::find()->book.get().wordsNum, bookWords) << "the book's count moved";
    EXPECT_TRUE(strips.painted.isEmpty());
}

TEST_F(BookRoadTest, EachNewChapterEntryPreselectsTheVolumeItNames)
{
    const Volume v1 = *await(VolumeHelper::insert(QStringLiteral("第一卷"), book.id, false));
    const Volume v2 = *await(VolumeHelper::insert(QStringLiteral("第二卷"), book.id, false));
    const Article inV2 = *await(ArticleHelper::insert(ArticleHelper::chapterType(),
                                                      QStringLiteral("甲"), book.id, v2.id, false));
    openWindow([] { return new QWidget; });
    openBook();
    BookLogic *logic = BookLogic::find();
    ASSERT_NE(logic, nullptr);
    struct Case
    {
        const char *menu;
        QList<QvPopupItem> items;
        QString volumeId;
    };
    const Case cases[] = {
        {"volume", VolumeContextMenu::items(logic, v1), v1.id},
        {"catalog", CatalogContextMenu::items(logic, false), QString()},
        {"chapter", ArticleContextMenu::items(logic, inV2), v2.id},
    };
    for (const Case &c : cases) {
        ASSERT_EQ(c.items.first().title, QStringLiteral("新建章节")) << c.menu;
        c.items.first().onTap();
        EXPECT_EQ(logic->curVolumeId.get(), c.volumeId) << c.menu;
        AddChapterDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = shown<AddChapterDialog>(window.get())) != nullptr);
        QTRY_VERIFY(dialog->logic().isLoaded());
        EXPECT_EQ(dialog->logic().selectItem.get().id, c.volumeId) << c.menu;
        dialog->closeDialog();
        QTRY_VERIFY(shown<AddChapterDialog>(window.get()) == nullptr);
    }
}

TEST_F(BookRoadTest, AVolumeExportsItsChaptersInOrderAndAnEmptyOneAsNothing)
{
    const Volume full = *await(VolumeHelper::insert(QStringLiteral("第一卷"), book.id, false));
    const Volume empty = *await(VolumeHelper::insert(QStringLiteral("第二卷"), book.id, false));
    for (const auto &[name, text] :
         {std::pair{"第1章", "开头。"}, std::pair{"第2章", "第二段\n结尾"}}) {
        const Article a = *await(ArticleHelper::insert(
            ArticleHelper::chapterType(), QString::fromUtf8(name), book.id, full.id, false));
        (void)await(ArticleHelper::updateText(a.id, QString::fromUtf8(text)));
    }
    openWindow([] { return new QWidget; });
    openBook();
    BookLogic *logic = BookLogic::find();
    ASSERT_NE(logic, nullptr);
    QStringList suggested;
    FileDialogs::setSaveHook([&](const QString &, const QString &name, const QString &) {
        suggested << name;
        return dir.filePath(name);
    });
    const auto exportOf = [&](const Volume &volume) {
        for (const QvPopupItem &item : VolumeContextMenu::items(logic, volume)) {
            if (item.title == QStringLiteral("导出分卷"))
                item.onTap();
        }
        const QString path = dir.filePath(volume.name + QStringLiteral(".txt"));
        [&] {
            QTRY_VERIFY(QFile::exists(path));
        }();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll())
                                              : QStringLiteral("?");
    };
    EXPECT_EQ(exportOf(full), QStringLiteral("第1章\n\n开头。\n\n第2章\n\n第二段\n结尾\n\n"));
    EXPECT_EQ(exportOf(empty), QString());
    FileDialogs::setSaveHook({});
    EXPECT_EQ(suggested, (QStringList{QStringLiteral("第一卷.txt"), QStringLiteral("第二卷.txt")}));
    QTRY_COMPARE(toast(), QStringLiteral("保存成功"));
}
