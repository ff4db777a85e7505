// A chapter that cannot be stored (the disk is full): the words stay in the document, the
// writer is told why, the save is tried again, and the exit does not drop them silently.
#include "core/database/base/db_connection.h"
#include "features/editor/widgets/save_failure_notice.h"
#include "features/main/unsaved_chapters_dialog.h"
#include "support/fake_clock.h"
#include "tag_fixture.h"
#include "widgets/dialog/file_dialogs.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_message_dialog.h"

#include <QFile>

namespace {
using Choice = ChapterDocumentService::UnsavedChoice;

// The library may not grow beyond the pages it has now: the next save that needs a page fails
// with SQLITE_FULL, as on a full disk. none lifts the limit.
void limitPages(bool full)
{
    await(AppDb::run([full](DbConnection &db) {
        if (full) {
            DbStatement count = db.prepare("PRAGMA page_count");
            count.step();
            db.execScript(
                QStringLiteral("PRAGMA max_page_count = %1").arg(count.int64(0)).toUtf8());
        } else {
            db.execScript("PRAGMA max_page_count = 1073741823");
        }
    }));
}

// Enough text that a save needs new pages.
const QString kLongPassage = QStringLiteral("潮水退去，礁石上留着一行脚印。").repeated(600);
} // namespace

class SaveFailureTest : public TagFixture
{
protected:
    void TearDown() override
    {
        ChapterDocumentService::instance().setUnsavedPrompt({});
        FileDialogs::setSaveHook({});
        TagFixture::TearDown();
    }

    // The document's saves settle: failed or stored.
    static void waitSettled() { flush(); }

    // A chapter open in a tab whose long edit could not be stored: the disk is full.
    std::unique_ptr<TagLogic> unstoredChapter()
    {
        article = addArticle(QStringLiteral("第一章"), QStringLiteral("起"));
        auto logic = std::make_unique<TagLogic>(article);
        openWindow([] { return new QWidget; });
        limitPages(true);
        logic->document().text().replace(1, 0, kLongPassage);
        waitSettled();
        return logic;
    }

    Article article;
};

// The failed save leaves the words on screen and the document dirty; the notice names the
// cause; retries come after 1, 2, 4 s (the fake clock), at once on the next key; a save that
// succeeds clears the notice and stores every word.
TEST_F(SaveFailureTest, AFailedSaveIsShownKeptAndTriedAgainUntilItSucceeds)
{
    const Article article = addArticle(QStringLiteral("第一章"), QStringLiteral("起"));
    auto logic = std::make_unique<TagLogic>(article);
    SaveFailureNotice *notice = nullptr;
    openWindow([&] {
        auto *host = new QWidget;
        auto *layout = new QVBoxLayout(host);
        notice = new SaveFailureNotice(host);
        layout->addWidget(notice);
        layout->addStretch(1);
        return host;
    });
    EXPECT_FALSE(notice->isVisible());
    FakeClock clock;
    limitPages(true);
    ChapterDocument &document = logic->document();
    document.text().replace(1, 0, kLongPassage);
    waitSettled();
    settle();

    EXPECT_TRUE(document.isDirty());
    EXPECT_EQ(document.failure(), QStringLiteral("磁盘空间不足"));
    EXPECT_EQ(ChapterDocumentService::instance().failureNotice().get(),
              QStringLiteral("保存失败：磁盘空间不足"));
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text(), QStringLiteral("保存失败：磁盘空间不足，正在重试"));
    EXPECT_EQ(stored(article.id).text, QStringLiteral("起"));

    // A growing interval: nothing before 1 s, then 2 s, then 4 s.
    int attempts = 0;
    ChapterDocumentService::instance().setStoreStep(
        [&attempts](QString id, ArticleHelper::DocumentSave save)
            -> QCoro::Task<ArticleHelper::DocumentAnswer> {
            ++attempts;
            co_return co_await ChapterDocumentService::defaultStoreStep(id, std::move(save));
        });
    for (const auto &[wait, expected] : std::vector<std::pair<qint64, int>>{
             {999, 0}, {1, 1}, {1999, 1}, {1, 2}, {3999, 2}, {1, 3}}) {
        clock.advance(wait);
        waitSettled();
        settle();
        EXPECT_EQ(attempts, expected) << "after " << wait << " ms more";
    }
    // The next key tries at once, without waiting for the 8 s.
    document.text().replace(int(document.text().text().size()), 0, QStringLiteral("甲"));
    waitSettled();
    EXPECT_EQ(attempts, 4);
    EXPECT_TRUE(document.isDirty());

    limitPages(false);
    document.text().replace(int(document.text().text().size()), 0, QStringLiteral("乙"));
    waitSettled();
    settle();
    EXPECT_FALSE(document.isDirty());
    EXPECT_EQ(document.failure(), QString());
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(stored(article.id).text,
              QStringLiteral("起") + kLongPassage + QStringLiteral("甲乙"));
}

// On the way out with a chapter that cannot be stored, the writer is asked: staying keeps the
// window, retrying after space was made stores the words, and keeping them in a file writes
// the file whole before the exit goes on.
TEST_F(SaveFailureTest, TheExitAsksBeforeItDropsUnstoredWords)
{
    const std::unique_ptr<TagLogic> tab = unstoredChapter();
    TagLogic &logic = *tab;
    ASSERT_TRUE(logic.document().isDirty());

    ChapterDocumentService &documents = ChapterDocumentService::instance();
    QList<Choice> answers;
    QStringList reasons;
    documents.setUnsavedPrompt(
        [&](QString reason, QList<ChapterDocument *> unsaved) -> QCoro::Task<Choice> {
            reasons << reason;
            EXPECT_EQ(unsaved.size(), 1);
            const Choice choice = answers.takeFirst();
            if (choice == Choice::retry)
                limitPages(false);
            co_return choice;
        });

    answers = {Choice::stay};
    EXPECT_FALSE(await(documents.flushBeforeExit()));
    EXPECT_EQ(reasons, QStringList{QStringLiteral("磁盘空间不足")});
    EXPECT_TRUE(logic.document().isDirty());

    answers = {Choice::retry};
    EXPECT_TRUE(await(documents.flushBeforeExit()));
    EXPECT_FALSE(logic.document().isDirty());
    EXPECT_EQ(stored(article.id).text, QStringLiteral("起") + kLongPassage);
}

// The dialog's "另存为文件" writes the unstored chapters' names and texts to the file the writer
// picks, whole, and only then lets the exit go on; a file that cannot be written asks again.
TEST_F(SaveFailureTest, TheUnsavedDialogKeepsTheWordsInAFileThenLetsTheExitGoOn)
{
    const std::unique_ptr<TagLogic> tab = unstoredChapter();
    TagLogic &logic = *tab;

    const QString target = dir.filePath(QStringLiteral("kept.txt"));
    QStringList offered;
    FileDialogs::setSaveHook([&](const QString &, const QString &suggested, const QString &) {
        offered << suggested;
        return offered.size() == 1 ? dir.filePath(QStringLiteral("no/such/folder/x.txt")) : target;
    });
    std::optional<Choice> choice;
    const QString reason = QStringLiteral("磁盘空间不足");
    const QList<ChapterDocument *> unsaved{&logic.document()};
    unawaitedCall([&]() -> QCoro::Task<> {
        QCoro::Task<Choice> asked = UnsavedChaptersDialog::ask(reason, unsaved);
        choice = co_await std::move(asked);
    });
    // Twice "另存为文件": the first file cannot be written, the second is.
    for (int round = 0; round < 2; ++round) {
        QvDialogFooterButton *keep = visibleFooterButton(QStringLiteral("另存为文件"));
        ASSERT_NE(keep, nullptr);
        QStringList texts;
        for (QvDialogFooterButton *button :
             keep->parentWidget()->findChildren<QvDialogFooterButton *>())
            texts << button->text();
        EXPECT_EQ(texts, (QStringList{QStringLiteral("仍然退出"), QStringLiteral("另存为文件"),
                                      QStringLiteral("重试")}));
        QTest::mouseClick(keep, Qt::LeftButton);
        settle();
        if (round == 0) {
            // "无法写入文件" is told, then the question comes again.
            QvMessageDialog *failed = nullptr;
            ASSERT_TRUE(QTest::qWaitFor(
                [&] {
                    failed = window->findChild<QvMessageDialog *>();
                    return failed != nullptr;
                },
                5000));
            (void)failed->closeDialog();
            settle();
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return choice.has_value(); }, 5000));
    EXPECT_EQ(*choice, Choice::keepInFile);
    EXPECT_EQ(offered.size(), 2);
    EXPECT_EQ(offered.first(), QStringLiteral("第一章.txt"));
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()), QStringLiteral("第一章\n\n起") + kLongPassage);
}
