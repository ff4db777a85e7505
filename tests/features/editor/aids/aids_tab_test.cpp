// The aids against a real chapter tab: a restored version goes through the tab's change road,
// and the typing-speed run starts with chapter bodies only.
#include "aids_fixture.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/document/chapter_document_service.h"
#include "core/utils/async_utils.h"
#include "core/utils/controller_registry.h"
#include "features/book/book_logic.h"
#include "features/editor/modules/history/history_item.h"
#include "features/editor/modules/history/history_page.h"
#include "features/editor/modules/history/history_page_logic.h"
#include "features/editor/modules/history/history_recovery_dialog.h"
#include "features/editor/modules/speed/speed_utils.h"
// tag_logic.h holds a guarded pointer to a scroll area it only declares.
#include "features/editor/tag_page/tag_logic.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"

#include <QAbstractScrollArea>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

class AidsTabTest : public AidsFixture
{
protected:
    void SetUp() override
    {
        AidsFixture::SetUp();
        book = *await(BookHelper::insert(QStringLiteral("书"), QStringLiteral("作者"),
                                         QStringLiteral("新作品"), QString(), false, false,
                                         QString()));
        bookLogic = ControllerRegistry::put(std::make_unique<BookLogic>(book));
    }

    void TearDown() override
    {
        bookLogic->workspace().curTagLogic.set(nullptr);
        tabs.clear();
        ControllerRegistry::clear();
        SpeedUtils::uninstall();
        AidsFixture::TearDown();
    }

    Article addArticle(const QString &text, const QString &type = ArticleHelper::chapterType())
    {
        Article article = *await(
            ArticleHelper::insert(type, QString::fromUtf8("第一章"), book.id, QString(), false));
        (void)await(ArticleHelper::updateText(article.id, text));
        return *await(ArticleHelper::queryById(article.id));
    }

    TagLogic *openTab(const Article &article)
    {
        tabs.push_back(std::make_unique<TagLogic>(article));
        bookLogic->workspace().curTagLogic.set(tabs.back().get());
        return tabs.back().get();
    }

    void putSnapshot(const QString &id, const QString &articleId, qint64 createTime,
                     const QString &text)
    {
        db([=](DbConnection &c) {
            DbStatement s = c.prepare("INSERT INTO tb_history (id, sync, createTime, updateTime, "
                                      "articleId, wordsNumText, wordsNumAll, text) VALUES (?, "
                                      "'add', ?, ?, ?, 1, 1, ?)");
            s.bindAll(id, createTime, createTime, articleId, text);
            s.exec();
        });
    }

    static void flush() { await(ChapterDocumentService::instance().flush()); }
    QString storedText(const QString &id) { return await(ArticleHelper::queryById(id))->text; }

    Book book;
    BookLogic *bookLogic = nullptr;
    std::vector<std::unique_ptr<TagLogic>> tabs;
};

TEST_F(AidsTabTest, ARestoreIsOneSavedUndoableChangeOfTheBody)
{
    const QString now = QString::fromUtf8("　　现在的正文，写了很久。");
    const QString old = QString::fromUtf8("　　从前的正文。");
    const Article article = addArticle(now);
    TagLogic *tab = openTab(article);
    const QString title = tab->titleController()->text();
    HistoryPageLogic logic(article.id);

    EXPECT_TRUE(logic.recovery(old));
    EXPECT_EQ(toasts, strs({"恢复成功"}));
    EXPECT_EQ(tab->textController()->text(), old);
    flush();
    EXPECT_EQ(storedText(article.id), old);
    // Only the differing middle was replaced: the common opening stayed in place.
    const QvTextChange change = tab->textController()->lastChange();
    EXPECT_EQ(change.start, 2);
    EXPECT_EQ(change.removed, QString::fromUtf8("现在的正文，写了很久"));
    EXPECT_EQ(change.inserted, QString::fromUtf8("从前的正文"));

    tab->undo();
    flush();
    EXPECT_EQ(tab->textController()->text(), now);
    EXPECT_EQ(storedText(article.id), now);
    EXPECT_EQ(tab->titleController()->text(), title);
}

TEST_F(AidsTabTest, RestoringIntoAnotherArticlesTabOrWithoutATabDoesNothing)
{
    const Article first = addArticle(QString::fromUtf8("甲的正文"));
    const Article second = addArticle(QString::fromUtf8("乙的正文"));
    HistoryPageLogic logic(first.id);
    EXPECT_FALSE(logic.recovery(QString::fromUtf8("旧版")));
    openTab(second);
    EXPECT_FALSE(logic.recovery(QString::fromUtf8("旧版")));
    flush();
    EXPECT_EQ(storedText(first.id), QString::fromUtf8("甲的正文"));
    EXPECT_EQ(storedText(second.id), QString::fromUtf8("乙的正文"));
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(AidsTabTest, RestoringTheCurrentTextChangesNothingButStillSaysSo)
{
    const Article article = addArticle(QString::fromUtf8("原样的正文"));
    openTab(article);
    const qint64 before = await(ArticleHelper::queryById(article.id))->updateTime;
    HistoryPageLogic logic(article.id);
    EXPECT_TRUE(logic.recovery(QString::fromUtf8("原样的正文")));
    flush();
    EXPECT_EQ(await(ArticleHelper::queryById(article.id))->updateTime, before);
    EXPECT_EQ(toasts, strs({"恢复成功"}));
}

TEST_F(AidsTabTest, TheRestoreDialogPutsTheOpenedVersionBack)
{
    openWindow(800, 600);
    const Article article = addArticle(QString::fromUtf8("新写的"));
    TagLogic *tab = openTab(article);
    putSnapshot(QStringLiteral("h1"), article.id, 1000, QString::fromUtf8("最早的"));
    putSnapshot(QStringLiteral("h2"), article.id, 2000, QString::fromUtf8("中间的"));
    auto *page = new HistoryPage(article.id, window->navigator());
    page->setGeometry(0, 0, 260, 500);
    page->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->items().size() == 2; }, 5000));
    QTest::mouseClick(page->items()[0], Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->findChild<HistoryRecoveryDialog *>() != nullptr; }, 5000));
    auto *dialog = window->findChild<HistoryRecoveryDialog *>();
    EXPECT_EQ(dialog->textView()->toPlainText(), QString::fromUtf8("中间的"));
    QTest::mouseClick(dialog->recoveryButton(), Qt::LeftButton);
    TestUtils::drainEvents();
    EXPECT_EQ(tab->textController()->text(), QString::fromUtf8("中间的"));
    EXPECT_EQ(toasts, strs({"恢复成功"}));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window->findChild<HistoryRecoveryDialog *>() == nullptr; }, 5000));
    flush();
    EXPECT_EQ(storedText(article.id), QString::fromUtf8("中间的"));
}

TEST_F(AidsTabTest, OnlyAChapterBodyStartsTheTypingSpeedRun)
{
    SpeedUtils::install();
    const Article note = addArticle(QString::fromUtf8("设定"), ArticleHelper::relateType());
    const Article chapter = addArticle(QString::fromUtf8("正文"));
    TagLogic *noteTab = openTab(note);
    noteTab->textController()->setText(QString::fromUtf8("设定，改了"));
    flush();
    await(AppDb::barrier());
    EXPECT_FALSE(SpeedUtils::isRunning());
    noteTab->titleController()->setText(QString::fromUtf8("新名"));
    flush();
    await(AppDb::barrier());
    EXPECT_FALSE(SpeedUtils::isRunning());

    TagLogic *chapterTab = openTab(chapter);
    chapterTab->titleController()->setText(QString::fromUtf8("第一章 改名"));
    flush();
    await(AppDb::barrier());
    EXPECT_FALSE(SpeedUtils::isRunning()) << "a title is not the body";
    chapterTab->textController()->setText(QString::fromUtf8("正文，又写一句"));
    flush();
    await(AppDb::barrier());
    EXPECT_TRUE(SpeedUtils::isRunning());
}

} // namespace
