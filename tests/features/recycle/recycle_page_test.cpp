#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_recycle/recycle_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/clipboard_utils.h"
#include "features/home/shelf_fixture.h"
#include "features/recycle/recovery_recycle_dialog.h"
#include "features/recycle/recycle_list_view.h"
#include "features/recycle/recycle_page_desktop.h"
#include "features/recycle/recycle_page_logic.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_popup/qv_list_popup.h"
#include "widgets/qv_popup/qv_popup_view.h"
#include "widgets/qv_text.h"

#include <QClipboard>
#include <QDateTime>
#include <QGuiApplication>
#include <QScrollArea>

namespace {

qint64 localMs(int y, int mo, int d, int h = 0, int mi = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi)).toMSecsSinceEpoch();
}

class RecyclePageTest : public ShelfFixture
{
protected:
    void TearDown() override
    {
        ControllerRegistry::dispose<RecyclePageLogic>(QString(), true);
        ShelfFixture::TearDown();
    }

    void binEntry(const QString &name, qint64 deletedAt,
                  const QString &type = QStringLiteral("chapter"),
                  const QString &text = QStringLiteral("正文内容"))
    {
        const qint64 now = clock.nowMs();
        clock.setNow(deletedAt);
        Article article;
        article.name = name;
        article.type = type;
        article.text = text;
        article.wordsNumText = 4;
        article.wordsNumAll = 5;
        await(RecycleHelper::insert(article, QStringLiteral("长夜")));
        clock.setNow(now);
    }

    RecyclePageDesktop *openPage(QSize size = {1050, 720})
    {
        openWindow([] { return new RecyclePageDesktop; }, size);
        auto *page = window->findChild<RecyclePageDesktop *>();
        settle();
        return page;
    }

    QvConfirmDialog *confirmDialog() const { return window->findChild<QvConfirmDialog *>(); }

    FakeClock clock{localMs(2026, 3, 10, 12, 0)};
};

TEST_F(RecyclePageTest, AnEmptyBinSaysSoAndAsksForASelection)
{
    RecyclePageDesktop *page = openPage();
    EXPECT_TRUE(page->emptyText()->isVisible());
    EXPECT_EQ(page->emptyText()->text(), QStringLiteral("暂无内容"));
    EXPECT_EQ(page->countText()->text(), QStringLiteral("已选 0 / 0"));
    EXPECT_EQ(page->recoverButton()->text(), QStringLiteral("恢复0项"));
    EXPECT_EQ(page->deleteButton()->text(), QStringLiteral("彻底删除0项"));
    EXPECT_FALSE(page->logic()->isCheckedAll());
    click(page->recoverButton());
    EXPECT_EQ(toast(), QStringLiteral("请先选择"));
    click(page->deleteButton());
    EXPECT_EQ(toast(), QStringLiteral("请先选择"));
}

TEST_F(RecyclePageTest, RowsShowTheEntryAndClicksFollowTheSelectionRules)
{
    binEntry(QStringLiteral("今天删的"), localMs(2026, 3, 10, 11, 59) + 10'000);
    binEntry(QStringLiteral("旧的"), localMs(2026, 2, 8, 9, 0), QStringLiteral("relate"));
    binEntry(QStringLiteral("怪"), localMs(2026, 3, 1, 8, 5), QStringLiteral("odd"));
    RecyclePageDesktop *page = openPage();
    RecycleListView *list = page->listView();
    const QList<Recycle> &rows = page->logic()->recycleList.get();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(RecycleListView::cellTexts(rows[0]),
              (QStringList{QStringLiteral("今天删的"), QStringLiteral("50秒前"),
                           QStringLiteral("30天"), QStringLiteral("章节"), QStringLiteral("5"),
                           QStringLiteral("《长夜》"), QStringLiteral("预览")}));
    EXPECT_EQ(RecycleListView::cellTexts(rows[1])[1], QStringLiteral("2026-03-01 08:05"));
    EXPECT_EQ(RecycleListView::cellTexts(rows[1])[3], QString());
    EXPECT_EQ(RecycleListView::cellTexts(rows[2])[2], QStringLiteral("0天"));
    EXPECT_EQ(RecycleListView::cellTexts(rows[2])[3], QStringLiteral("相关"));
    // A name holding a right-to-left override is drawn as one isolated run.
    Recycle hostile = rows[0];
    hostile.name = QStringLiteral("章\u202Eabc");
    hostile.bookName = QStringLiteral("书\u202E");
    EXPECT_EQ(RecycleListView::cellTexts(hostile)[0], QStringLiteral("\u2068章\u202Eabc\u2069"));
    EXPECT_EQ(RecycleListView::cellTexts(hostile)[5], QStringLiteral("《\u2068书\u202E\u2069》"));

    // A row click selects it alone; the check box adds to the selection.
    click(list, list->rowRect(0).center());
    click(list, list->checkBoxCenter(1));
    EXPECT_EQ(page->countText()->text(), QStringLiteral("已选 2 / 3"));
    EXPECT_EQ(page->recoverButton()->text(), QStringLiteral("恢复2项"));
    click(list, list->checkBoxCenter(1));
    EXPECT_EQ(page->logic()->checkedList.get().size(), 1);
    click(list, list->checkBoxCenter(2));

    // A right click leaves only that row ticked, then opens the menu.
    click(list, list->rowRect(1).center(), Qt::RightButton);
    ASSERT_EQ(page->logic()->checkedList.get().size(), 1);
    EXPECT_EQ(page->logic()->checkedList.get()[0].name, QStringLiteral("怪"));
    ASSERT_TRUE(PopupUtils::isOpen());
    auto *menu = window->findChild<QvListPopup *>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->rowCount(), 3);
    PopupUtils::dismiss();
    settle();

    // Select-all: some ticked -> all; all ticked -> none.
    const QPoint box = RecycleColumns::checkBox(46).center().toPoint();
    click(page->titleBar(), box);
    EXPECT_TRUE(page->logic()->isCheckedAll());
    EXPECT_EQ(page->deleteButton()->text(), QStringLiteral("彻底删除3项"));
    click(page->titleBar(), box);
    EXPECT_EQ(page->countText()->text(), QStringLiteral("已选 0 / 3"));
}

TEST_F(RecyclePageTest, PreviewCopiesTheWholeText)
{
    binEntry(QStringLiteral("章"), clock.nowMs(), QStringLiteral("chapter"),
             QStringLiteral("第一行\n第二行"));
    RecyclePageDesktop *page = openPage();
    click(page->listView(), page->listView()->previewCenter(0));
    QvConfirmDialog *preview = confirmDialog();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->confirmButton()->text(), QStringLiteral("复制全文"));
    click(preview->confirmButton());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("第一行\n第二行"));
    EXPECT_EQ(toast(), QStringLiteral("复制成功"));
}

TEST_F(RecyclePageTest, DeleteAndClearRemoveForGood)
{
    binEntry(QStringLiteral("甲"), clock.nowMs());
    binEntry(QStringLiteral("乙"), clock.nowMs() - 1000);
    binEntry(QStringLiteral("过期"), RecycleHelper::getDeadlineTime() - 1);
    RecyclePageDesktop *page = openPage();
    ASSERT_EQ(page->logic()->recycleList.get().size(), 2);
    click(page->listView(), page->listView()->rowRect(0).center());
    click(page->deleteButton());
    QvConfirmDialog *ask = confirmDialog();
    ASSERT_NE(ask, nullptr);
    auto *message = ask->messageWidget()->findChild<QvText *>();
    if (!message)
        message = qobject_cast<QvText *>(ask->messageWidget());
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->text(), QStringLiteral("彻底删除已选中的1项吗？"));
    click(ask->confirmButton());
    settle();
    ASSERT_EQ(page->logic()->recycleList.get().size(), 1);
    EXPECT_EQ(page->logic()->recycleList.get()[0].name, QStringLiteral("乙"));

    unawaited(RecyclePageLogic::showClearDialog());
    settle();
    ASSERT_NE(confirmDialog(), nullptr);
    EXPECT_EQ(confirmDialog()->confirmButton()->text(), QStringLiteral("清空回收站"));
    click(confirmDialog()->confirmButton());
    settle();
    EXPECT_TRUE(page->logic()->recycleList.get().isEmpty());
    EXPECT_EQ(await(AppDb::run([](DbConnection &c) {
                  DbStatement s = c.prepare("SELECT COUNT(*) FROM tb_recycle WHERE sync != 'del'");
                  return s.step() ? s.int64(0) : qint64(-1);
              })),
              0);
}

TEST_F(RecyclePageTest, RecoveryRestoresWhatWasChosenEvenAfterAReload)
{
    const Book target = addBook(QStringLiteral("新书"));
    binEntry(QStringLiteral("甲"), clock.nowMs(), QStringLiteral("chapter"),
             QStringLiteral("甲文"));
    binEntry(QStringLiteral("乙"), clock.nowMs() - 1000, QStringLiteral("chapter"),
             QStringLiteral("乙文"));
    binEntry(QStringLiteral("丙"), clock.nowMs() - 2000);
    RecyclePageDesktop *page = openPage();
    RecycleListView *list = page->listView();
    click(list, list->checkBoxCenter(0));
    click(list, list->checkBoxCenter(1));
    click(page->recoverButton());
    auto *dialog = window->findChild<RecoveryRecycleDialog *>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->bookField()->text(), QStringLiteral("请选择"));
    click(dialog->confirmButton());
    EXPECT_EQ(toast(), QStringLiteral("请选择作品"));
    ASSERT_EQ(dialog->books.get().size(), 1);
    dialog->chooseBook(dialog->books.get()[0]);
    EXPECT_EQ(dialog->bookField()->text(), QStringLiteral("《新书》"));
    click(dialog->confirmButton());
    EXPECT_EQ(toast(), QStringLiteral("请选择类型"));
    click(dialog->relateOption(),
          QPoint(dialog->relateOption()->width() - 4, dialog->relateOption()->height() / 2));
    EXPECT_EQ(dialog->type.get(), QStringLiteral("relate"));

    // A reload while the dialog is open empties the page's selection, not the dialog's.
    RecyclePageLogic::refreshData();
    settle();
    EXPECT_TRUE(page->logic()->checkedList.get().isEmpty());
    click(dialog->confirmButton());
    settle();
    EXPECT_EQ(toast(), QStringLiteral("恢复成功"));
    const QList<Article> notes =
        await(ArticleHelper::queryArticles(ArticleHelper::relateType(), target.id, QString()));
    ASSERT_EQ(notes.size(), 2);
    EXPECT_EQ(notes[0].text, QStringLiteral("甲文"));
    ASSERT_EQ(page->logic()->recycleList.get().size(), 1);
    EXPECT_EQ(page->logic()->recycleList.get()[0].name, QStringLiteral("丙"));
}

} // namespace
