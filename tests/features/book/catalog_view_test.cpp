#include "core/database/tb_volume/volume_helper.h"
#include "core/setting/setting_editor_bar.h"
#include "core/setting/setting_utils.h"
#include "core/utils/controller_registry.h"
#include "features/book/book_logic.h"
#include "features/book/catalog/catalog_logic.h"
#include "features/book/catalog/catalog_reader.h"
#include "features/book/catalog/catalog_row_delegate.h"
#include "features/book/catalog/catalog_tab_bar.h"
#include "features/book/catalog/catalog_view.h"
#include "features/book/catalog/group_list.h"
#include "features/book/catalog/group_list_logic.h"
#include "features/book/catalog_test_utils.h"
#include "features/editor/tag_fixture.h"
#include "widgets/qv_popup/qv_popup_view.h"
#include "widgets/qv_window_drag.h"

#include <QContextMenuEvent>

using namespace CatalogTestUtils;

namespace {
void tapRow(GroupList *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->rowModel()->index(row)).center());
}

void rightClickRow(GroupList *list, int row)
{
    const QPoint at = list->visualRect(list->rowModel()->index(row)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &event);
}

CatalogRowDelegate *delegateOf(GroupList *list)
{
    return static_cast<CatalogRowDelegate *>(list->itemDelegate());
}

class FakeReader final : public CatalogReader
{
public:
    QCoro::Task<> openArticle(Article article, bool reusePages) override
    {
        opened.append(article.id + (reusePages ? QStringLiteral("+reuse") : QString()));
        co_return;
    }
    std::optional<Article> curArticle() const override { return current; }

    std::optional<Article> current;
    QStringList opened;
};
} // namespace

class CatalogViewTest : public TagFixture
{
protected:
    void SetUp() override
    {
        TagFixture::SetUp();
        // The order setting lives in the process's settings, which outlive one case.
        SettingUtils::isCatalogReverse().setValue(false);
        logic = ControllerRegistry::put(std::make_unique<BookLogic>(book));
    }
    void TearDown() override
    {
        CatalogReader::setLocator({});
        window.reset();
        ControllerRegistry::dispose<BookLogic>(QString(), true);
        settle();
        TagFixture::TearDown();
    }
    // A window showing the catalog of the scene, with the book's rows loaded.
    GroupList *showCatalog(CatalogScene scene, int rows)
    {
        logic->onInitState();
        openWindow(
            [this, scene] {
                view = new CatalogView(&logic->catalogLogic(scene), false);
                return view;
            },
            QSize(320, 600));
        GroupList *list = view->catalogList();
        [&] {
            QTRY_COMPARE(list->rowModel()->rowCount(), rows);
        }();
        settle();
        return list;
    }
    Volume addVolume(const QString &name)
    {
        return *await(VolumeHelper::insert(name, book.id, false));
    }
    Article addChapterIn(const QString &name, const QString &volumeId)
    {
        return *await(
            ArticleHelper::insert(ArticleHelper::chapterType(), name, book.id, volumeId, false));
    }

    BookLogic *logic = nullptr;
    CatalogView *view = nullptr;
};

TEST_F(CatalogViewTest, TheSortButtonTurnsTheOrderAndSaysWhichOneShows)
{
    addArticle(QStringLiteral("第1章"), QStringLiteral("一"));
    addArticle(QStringLiteral("第2章"), QStringLiteral("二"));
    addArticle(QStringLiteral("第3章"), QStringLiteral("三"));
    GroupList *list = showCatalog(CatalogScene::editorPage, 3);
    ASSERT_TRUE(view->tabBar()->hasSortButton());
    const QPoint button = view->tabBar()->sortButtonRect().center();

    QTest::mouseClick(view->tabBar(), Qt::LeftButton, {}, button);
    EXPECT_EQ(toast(), QStringLiteral("倒序显示"));
    EXPECT_TRUE(SettingUtils::isCatalogReverse().getValue());
    QTRY_COMPARE(rowNames(list), strs({"第3章", "第2章", "第1章"}));

    QTest::mouseClick(view->tabBar(), Qt::LeftButton, {}, button);
    EXPECT_EQ(toast(), QStringLiteral("正序显示"));
    QTRY_COMPARE(rowNames(list), strs({"第1章", "第2章", "第3章"}));
}

TEST_F(CatalogViewTest, CountsFollowTheWordsOnlySettingAndTheOpenTabIsHighlighted)
{
    const Volume v = addVolume(QStringLiteral("第一卷"));
    addChapterIn(QStringLiteral("甲"), v.id);
    addChapterIn(QStringLiteral("乙"), v.id);
    const Article loose = addArticle(QStringLiteral("丙"), QStringLiteral("你好，world!"));
    GroupList *list = showCatalog(CatalogScene::editorPage, 2);
    const QList<QvNode> rows = list->rowModel()->rows();
    ASSERT_EQ(rowNames(list), strs({"第一卷", "丙"}));

    struct Case
    {
        bool onlyText;
        const char *volume;
        const char *chapter;
    };
    const Case cases[] = {{false, "2章", "5字"}, {true, "2章", "3字"}};
    for (const Case &c : cases) {
        SettingUtils::isOnlyTextMode().setValue(c.onlyText);
        EXPECT_EQ(CatalogRowDelegate::countText(rows[0]), QString::fromUtf8(c.volume))
            << c.onlyText;
        EXPECT_EQ(CatalogRowDelegate::countText(rows[1]), QString::fromUtf8(c.chapter))
            << c.onlyText;
    }

    EXPECT_FALSE(delegateOf(list)->isCurrentRow(rows[1]));
    tapRow(list, 1);
    QTRY_VERIFY(logic->workspace().curTagLogic.get() != nullptr);
    EXPECT_EQ(logic->workspace().curTagLogic.get()->articleId(), loose.id);
    EXPECT_TRUE(delegateOf(list)->isCurrentRow(rows[1]));
    EXPECT_FALSE(delegateOf(list)->isCurrentRow(rows[0])) << "a volume is never the current row";
}

TEST_F(CatalogViewTest, AnEmptyCatalogAsksForARightClick)
{
    GroupList *list = showCatalog(CatalogScene::editorPage, 0);
    // The hint is painted in the middle of the list; nothing else is there to paint.
    const QImage shot = list->viewport()->grab().toImage();
    const QColor background = shot.pixelColor(2, 2);
    int inked = 0;
    const int middle = shot.height() / 2;
    for (int y = middle - 12; y < middle + 12; ++y)
        for (int x = 0; x < shot.width(); ++x)
            if (shot.pixelColor(x, y) != background)
                ++inked;
    EXPECT_GT(inked, 50) << "no hint in the middle of an empty list";
}

TEST_F(CatalogViewTest, TapsAndRightClicksOnRowsGoneFromTheStoreSaySo)
{
    const Volume v = addVolume(QStringLiteral("第一卷"));
    const Article a = addArticle(QStringLiteral("甲"), QStringLiteral("一"));
    GroupList *list = showCatalog(CatalogScene::editorPage, 2);
    // Gone behind the workspace's back: no event reaches the catalog.
    await(ArticleHelper::remove(a, false));
    tapRow(list, rowOf(list, QStringLiteral("甲")));
    QTRY_COMPARE(toast(), QStringLiteral("文章不存在"));
    EXPECT_TRUE(logic->workspace().tagLogics.get().isEmpty());

    rightClickRow(list, rowOf(list, QStringLiteral("甲")));
    QTRY_COMPARE(toast(), QStringLiteral("文章不存在"));
    EXPECT_EQ(QvPopupView::shownCount(), 0);

    await(AppDb::run([id = v.id](DbConnection &c) {
        c.execScript(QStringLiteral("DELETE FROM tb_volume WHERE id = '%1'").arg(id).toUtf8());
        return true;
    }));
    window->toastOverlay()->clearToast();
    rightClickRow(list, rowOf(list, QStringLiteral("第一卷")));
    QTRY_COMPARE(toast(), QStringLiteral("分卷不存在"));
    EXPECT_EQ(QvPopupView::shownCount(), 0);
}

TEST_F(CatalogViewTest, AnOpenVolumeStaysOpenWhenTheCatalogIsRebuilt)
{
    const Volume v = addVolume(QStringLiteral("第一卷"));
    addChapterIn(QStringLiteral("甲"), v.id);
    addVolume(QStringLiteral("第二卷"));
    GroupList *list = showCatalog(CatalogScene::editorPage, 2);
    tapRow(list, 0);
    QTRY_COMPARE(rowNames(list), strs({"第一卷", "甲", "第二卷"}));

    ASSERT_TRUE(await(ArticleHelper::insert(ArticleHelper::chapterType(), QStringLiteral("乙"),
                                            book.id, v.id, true)));
    QTRY_COMPARE(rowNames(list), strs({"第一卷", "甲", "乙", "第二卷"}));
    tapRow(list, 0);
    QTRY_COMPARE(rowNames(list), strs({"第一卷", "第二卷"}));
}

TEST_F(CatalogViewTest, TheReaderCatalogOpensInTheReaderAndMarksItsChapter)
{
    FakeReader reader;
    CatalogReader::setLocator([&reader] { return &reader; });
    const Article a = addArticle(QStringLiteral("甲"), QStringLiteral("一"));
    const Article b = addArticle(QStringLiteral("乙"), QStringLiteral("二"));
    reader.current = b;
    logic->onInitState();
    openWindow([] { return new QWidget; }, QSize(400, 700));
    // The reader shows its catalog as a sheet over the page.
    auto openSheet = [this]() -> CatalogView * {
        logic->readerCatalogLogic().showDialog();
        CatalogView *sheet = nullptr;
        [&] {
            QTRY_VERIFY([&] {
                for (CatalogView *v : window->findChildren<CatalogView *>())
                    if (v->isVisible() && v->catalogList()->rowModel()->rowCount() == 2)
                        sheet = v;
                return sheet != nullptr;
            }());
        }();
        settle();
        return sheet;
    };
    CatalogView *sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(sheet->tabBar()->hasSortButton());
    GroupList *list = sheet->catalogList();
    const QList<QvNode> rows = list->rowModel()->rows();
    EXPECT_FALSE(delegateOf(list)->isCurrentRow(rows[0]));
    EXPECT_TRUE(delegateOf(list)->isCurrentRow(rows[1]));

    // The reader's catalog ignores the editor's order setting and has no menus.
    SettingUtils::isCatalogReverse().setValue(true);
    settle();
    EXPECT_EQ(rowNames(list), strs({"甲", "乙"}));
    rightClickRow(list, 0);
    settle();
    EXPECT_EQ(QvPopupView::shownCount(), 0);

    // A tap closes the sheet and opens the chapter in the reader, never in an editor tab.
    QPointer<GroupList> guard(list);
    tapRow(list, 0);
    QTRY_COMPARE(reader.opened, QStringList{a.id + QStringLiteral("+reuse")});
    QTRY_VERIFY(guard.isNull() || !guard->isVisible());
    EXPECT_TRUE(logic->workspace().tagLogics.get().isEmpty());

    // Without a reader a tap does nothing.
    CatalogReader::setLocator({});
    settle();
    sheet = openSheet();
    ASSERT_NE(sheet, nullptr);
    list = sheet->catalogList();
    tapRow(list, 1);
    settle();
    EXPECT_EQ(reader.opened.size(), 1);
    EXPECT_TRUE(list->isVisible());
}

TEST_F(CatalogViewTest, DraggingAVolumeClosesOpenVolumesAndDropsItInPlace)
{
    const Volume v1 = addVolume(QStringLiteral("第一卷"));
    addChapterIn(QStringLiteral("甲"), v1.id);
    addChapterIn(QStringLiteral("乙"), v1.id);
    const Volume v2 = addVolume(QStringLiteral("第二卷"));
    GroupList *list = showCatalog(CatalogScene::editorPage, 2);
    tapRow(list, 0);
    QTRY_COMPARE(rowNames(list), strs({"第一卷", "甲", "乙", "第二卷"}));
    settle();

    auto rowCentre = [&](const QString &name) {
        const QRect rect = list->visualRect(list->rowModel()->index(rowOf(list, name)));
        return list->viewport()->mapTo(window.get(), rect.center());
    };
    auto move = [&](QPoint at) {
        QTest::mouseMove(window->windowHandle(), at);
        settle();
    };
    const QPoint start = rowCentre(QStringLiteral("第二卷"));
    QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, start);
    settle();
    move(start + QPoint(0, -6));
    move(start + QPoint(0, -20));
    QvWindowDrag *drag = QvWindowDrag::active();
    ASSERT_NE(drag, nullptr);
    // The row drawn alone at the side panel's width, 32 high, with its 2-px shadow edge.
    const int panel = int(SettingEditorBar::getLeftAreaWidth());
    EXPECT_EQ(list->buildDragItem(list->rowModel()->rows().last()).deviceIndependentSize().toSize(),
              QSize(panel + 4, 32 + 4));
    // A dragged volume closes the open ones.
    QTRY_COMPARE(rowNames(list), strs({"第一卷", "第二卷"}));

    move(rowCentre(QStringLiteral("第一卷")));
    QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {},
                        rowCentre(QStringLiteral("第一卷")));
    settle();
    QTRY_COMPARE(rowNames(list), strs({"第二卷", "第一卷"}));
    const QList<Volume> stored = await(VolumeHelper::queryListByBookId(book.id));
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(stored.first().id, v2.id);
}
