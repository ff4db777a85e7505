// The dialogs that take a book out of the library as text and bring one in from a backup,
// driven through their buttons with the file dialogs answered by the hooks.
#include "core/database/base/sync_need.h"
#include "core/database/qv_file_utils.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/worker_manger_utils.h"
#include "features/home/dialogs/export_or_share_book_dialog.h"
#include "features/home/dialogs/export_or_share_book_view.h"
#include "features/home/shelf_fixture.h"
#include "support/test_utils.h"
#include "widgets/dialog/file_dialogs.h"
#include "widgets/dialog/qv_file_import_ui.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_check_box.h"
#include "widgets/qv_text.h"

#include <QFile>
#include <QSemaphore>
#include <zip.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every text the widget shows, in tree order.
QStringList textsOf(const QWidget *widget)
{
    QStringList texts;
    for (const QvText *text : widget->findChildren<QvText *>())
        texts << text->text();
    return texts;
}

class BookFilesDialogTest : public ShelfFixture
{
protected:
    void SetUp() override
    {
        ShelfFixture::SetUp();
        await(WorkerMangerUtils::init());
        FileDialogs::setSaveHook(
            [this](const QString &caption, const QString &suggested, const QString &) {
                captions << caption;
                suggestions << suggested;
                return chosen;
            });
        FileDialogs::setOpenHook([this](const QString &, const QString &, const QString &filter) {
            filters << filter;
            return chosen;
        });
        openWindow([] { return new QWidget; });
    }
    void TearDown() override
    {
        FileDialogs::setSaveHook({});
        FileDialogs::setOpenHook({});
        QvFileUtils::setImportUi({});
        ShelfFixture::TearDown();
    }

    // "长夜" by "某人": one volume with one chapter, one note.
    Book bookWithParts()
    {
        const Book book =
            *await(BookHelper::insert(QStringLiteral("长夜"), QStringLiteral("某人"),
                                      QStringLiteral("新作品"), QString(), false, false, {}));
        const Volume volume = *await(VolumeHelper::insert(QStringLiteral("卷一"), book.id, false));
        const Article chapter = *await(ArticleHelper::insert(
            ArticleHelper::chapterType(), QStringLiteral("第一章"), book.id, volume.id, false));
        (void)await(ArticleHelper::updateText(chapter.id, QStringLiteral(" 甲\n")));
        const Article note = *await(ArticleHelper::insert(
            ArticleHelper::relateType(), QStringLiteral("设定"), book.id, QString(), false));
        (void)await(ArticleHelper::updateText(note.id, QStringLiteral("乙")));
        return book;
    }

    ExportOrShareBookView *openExport(const Book &book, bool share)
    {
        unawaited(ExportOrShareBookDialog(book, share).show());
        settle();
        return window->findChild<ExportOrShareBookView *>();
    }

    qsizetype bookCount() { return await(ShelfHelper::queryList()).size(); }

    QString chosen;
    QStringList captions;
    QStringList suggestions;
    QStringList filters;
};

TEST_F(BookFilesDialogTest, ExportWritesTheTickedPartsWhereTheWriterSaves)
{
    const Book book = bookWithParts();
    ExportOrShareBookView *dialog = openExport(book, false);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(textsOf(dialog).contains(QStringLiteral("请选择导出项")));
    EXPECT_TRUE(dialog->chaptersBox()->isChecked());
    EXPECT_TRUE(dialog->notesBox()->isChecked());

    // Nothing ticked: the dialog says so and stays.
    click(dialog->chaptersRow());
    click(dialog->notesRow());
    EXPECT_FALSE(dialog->chaptersBox()->isChecked());
    click(dialog->confirmButton());
    EXPECT_EQ(toast(), QStringLiteral("请选择至少一项"));
    ASSERT_EQ(window->findChild<ExportOrShareBookView *>(), dialog);
    EXPECT_TRUE(captions.isEmpty());

    // Only the chapters, saved under "name - author.txt".
    const QString target = dir.filePath(QStringLiteral("out.txt"));
    chosen = target;
    click(dialog->chaptersRow());
    click(dialog->confirmButton());
    settle();
    EXPECT_EQ(window->findChild<ExportOrShareBookView *>(), nullptr);
    ASSERT_EQ(suggestions, QStringList{QStringLiteral("长夜 - 某人.txt")});
    EXPECT_EQ(readAll(target), QStringLiteral("卷一 第一章\n\n 甲\n\n\n").toUtf8());
    EXPECT_EQ(toast(), QStringLiteral("保存成功"));
}

TEST_F(BookFilesDialogTest, ACancelledSaveWritesNothingAndSaysNothing)
{
    const Book book = bookWithParts();
    ExportOrShareBookView *dialog = openExport(book, false);
    ASSERT_NE(dialog, nullptr);
    chosen.clear();
    click(dialog->confirmButton());
    settle();
    EXPECT_EQ(captions.size(), 1);
    EXPECT_EQ(toast(), QString());
    EXPECT_TRUE(QDir(dir.path()).entryList({QStringLiteral("*.txt")}).isEmpty());
}

TEST_F(BookFilesDialogTest, ShareHandsOnBothPartsAsOneTextFile)
{
    const Book book = bookWithParts();
    ExportOrShareBookView *dialog = openExport(book, true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(textsOf(dialog).contains(QStringLiteral("请选择分享项")));
    const QString target = dir.filePath(QStringLiteral("shared.txt"));
    chosen = target;
    click(dialog->confirmButton());
    ASSERT_TRUE(QTest::qWaitFor([this] { return !captions.isEmpty(); }, 30000));
    settle();
    ASSERT_EQ(captions, QStringList{QStringLiteral("分享 - 长夜 - 某人.txt")});
    EXPECT_EQ(readAll(target), QStringLiteral("卷一 第一章\n\n 甲\n\n\n设定\n\n乙\n\n").toUtf8());
}

class ImportDialogTest : public BookFilesDialogTest
{
protected:
    void SetUp() override
    {
        BookFilesDialogTest::SetUp();
        QvFileImportUi::install();
        SyncNeed::isNeedSync().set(false);
    }

    QString backup(const QString &name, const QByteArray &main, const QByteArray &relate)
    {
        const QString path = dir.filePath(name);
        int error = 0;
        zip_t *archive =
            zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        EXPECT_NE(archive, nullptr);
        for (const auto &[entry, data] : {std::pair{QStringLiteral("正文.txt"), &main},
                                          std::pair{QStringLiteral("作品相关.txt"), &relate}}) {
            zip_source_t *source = zip_source_buffer(archive, data->constData(), data->size(), 0);
            EXPECT_GE(zip_file_add(archive, entry.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8),
                      0);
        }
        EXPECT_EQ(zip_close(archive), 0);
        return path;
    }

    QvMessageDialog *failureDialog() const { return window->findChild<QvMessageDialog *>(); }
    QWidget *loadingDialog() const
    {
        return window->findChild<QWidget *>(QStringLiteral("QvLoadingDialog"));
    }
};

TEST_F(ImportDialogTest, RefusalsAreShownUnderImportFailedAndStoreNothing)
{
    const QByteArray main = QStringLiteral("书名：书\n作者：人\n标签：签\n | 章\n正文").toUtf8();
    QFile garbage(dir.filePath(QStringLiteral("坏.qv")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not an archive");
    garbage.close();
    struct Case
    {
        QString file;
        QString message; // "" where the archive library words it
    };
    const std::vector<Case> cases = {
        {backup(QStringLiteral("大写.QV"), main, {}),
         QStringLiteral("仅支持墨屿备份文件（.qv格式）")},
        {backup(QStringLiteral("无头.qv"), "| 章\n", {}),
         QStringLiteral("Exception: 文件内容格式错误")},
        {garbage.fileName(), QString()},
    };
    for (const Case &c : cases) {
        chosen = c.file;
        unawaited(QvFileUtils::importQvFileBySelect());
        ASSERT_TRUE(QTest::qWaitFor([this] { return failureDialog() != nullptr; }))
            << c.file.toStdString();
        settle();
        QvMessageDialog *failure = failureDialog();
        const QStringList texts = textsOf(failure);
        EXPECT_TRUE(texts.contains(QStringLiteral("导入失败"))) << c.file.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(texts.contains(c.message)) << texts.join(u'|').toStdString();
        }
        EXPECT_EQ(loadingDialog(), nullptr);
        EXPECT_EQ(failure->button()->text(), QStringLiteral("确定"));
        click(failure->button());
        EXPECT_EQ(failureDialog(), nullptr);
    }
    EXPECT_EQ(bookCount(), 0);
    EXPECT_FALSE(SyncNeed::isNeedSync().get());
    EXPECT_EQ(filters.value(0), QStringLiteral("墨屿备份文件 (*.qv)"));

    // A cancelled choice shows nothing at all.
    chosen.clear();
    unawaited(QvFileUtils::importQvFileBySelect());
    settle();
    EXPECT_EQ(failureDialog(), nullptr);
    EXPECT_EQ(loadingDialog(), nullptr);
}

TEST_F(ImportDialogTest, TheLoadingDialogStaysUntilTheBookIsStoredThenTheToastSaysSo)
{
    chosen = backup(QStringLiteral("好.qv"),
                    QStringLiteral("书名：归途\n作者：人\n标签：签\n卷一 | 第一章\n正文").toUtf8(),
                    QStringLiteral(" | 人物\n甲").toUtf8());
    // The store is held, so the import waits with its loading dialog up.
    QSemaphore release;
    unawaited(AppDb::run([&release](DbConnection &) { release.acquire(); }));
    unawaited(QvFileUtils::importQvFileBySelect());
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return loadingDialog() && loadingDialog()->isVisible(); }));
    QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_NE(loadingDialog(), nullptr);
    const QString shots = qEnvironmentVariable("QV_SCREENSHOT_DIR", TestUtils::homePath());
    QDir().mkpath(shots);
    window->grab().save(shots + QStringLiteral("/import_loading.png"));
    release.release();
    ASSERT_TRUE(QTest::qWaitFor([this] { return toast() == QStringLiteral("导入成功"); }));
    settle();
    EXPECT_EQ(loadingDialog(), nullptr);
    EXPECT_EQ(failureDialog(), nullptr);
    const QList<ShelfItem> shelf = await(ShelfHelper::queryList());
    ASSERT_EQ(shelf.size(), 1);
    EXPECT_EQ(std::get<Book>(shelf[0]).name, QStringLiteral("归途"));
    EXPECT_TRUE(SyncNeed::isNeedSync().get());
}

} // namespace
