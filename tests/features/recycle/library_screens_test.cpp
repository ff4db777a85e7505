// The screens of the recycle bin, the export and import dialogs and the share picture as the
// writer sees them: grabbed to PNG (into QV_SCREENSHOT_DIR, else the test's home) for looking
// at, and checked where a narrow window could break them.
#include "core/database/qv_file_utils.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_recycle/recycle_helper.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/worker_manger_utils.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/home/dialogs/export_or_share_book_dialog.h"
#include "features/home/shelf_fixture.h"
#include "features/image/share_image_page.h"
#include "features/recycle/recycle_list_view.h"
#include "features/recycle/recycle_page_desktop.h"
#include "features/recycle/recycle_page_logic.h"
#include "support/test_utils.h"
#include "widgets/dialog/file_dialogs.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets/dialog/qv_file_import_ui.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_screenshot.h"
#include "widgets/qv_text.h"
#include "widgets/screenshot_controller.h"

#include <QDateTime>
#include <QPainter>

namespace {

QString screenshotFolder()
{
    const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR", TestUtils::homePath());
    QDir().mkpath(folder);
    return folder;
}

class LibraryScreensTest : public ShelfFixture
{
protected:
    void SetUp() override
    {
        ShelfFixture::SetUp();
        await(WorkerMangerUtils::init());
    }
    void TearDown() override
    {
        ControllerRegistry::dispose<RecyclePageLogic>(QString(), true);
        FileDialogs::setOpenHook({});
        QvFileUtils::setImportUi({});
        ShelfFixture::TearDown();
    }

    void shoot(const QString &name)
    {
        settle();
        EXPECT_TRUE(window->grab().save(screenshotFolder() + u'/' + name + QStringLiteral(".png")));
    }

    void fillBin()
    {
        const QStringList names = {
            QStringLiteral("第一章 风雪夜归人"), QStringLiteral("人物设定"),
            QStringLiteral("第十二章 一个很长很长的章节名字，长到一行放不下为止"),
            QStringLiteral("大纲")};
        for (int i = 0; i < names.size(); ++i) {
            Article article;
            article.name = names[i];
            article.type = i % 2 ? QStringLiteral("relate") : QStringLiteral("chapter");
            article.text =
                QStringLiteral("夜色深沉，远处的山峦隐没在雾里。\n他推开门，风雪扑面而来。");
            article.wordsNumText = 24 + i;
            article.wordsNumAll = 28 + i;
            await(RecycleHelper::insert(article, QStringLiteral("长夜")));
        }
    }

    RecyclePageDesktop *openBin(QSize size)
    {
        openWindow([] { return new RecyclePageDesktop; }, size);
        return window->findChild<RecyclePageDesktop *>();
    }
};

// Whether a and b share any pixel.
bool overlap(const QWidget *a, const QWidget *b, const QWidget *within)
{
    const QRect ra(a->mapTo(within, QPoint()), a->size());
    const QRect rb(b->mapTo(within, QPoint()), b->size());
    return ra.intersects(rb);
}

TEST_F(LibraryScreensTest, TheRecycleBinAtItsWidestAndNarrowestWithASelectionAndItsDialogs)
{
    fillBin();
    for (const int width : {1050, 280}) {
        RecyclePageDesktop *page = openBin({width, 600});
        ASSERT_NE(page, nullptr);
        RecycleListView *list = page->listView();
        click(list, list->checkBoxCenter(0));
        click(list, list->checkBoxCenter(2));
        EXPECT_EQ(page->countText()->text(), QStringLiteral("已选 2 / 4"));
        // The bottom bar keeps its three parts apart and inside the page however narrow.
        for (QWidget *part : {static_cast<QWidget *>(page->countText()),
                              static_cast<QWidget *>(page->recoverButton()),
                              static_cast<QWidget *>(page->deleteButton())}) {
            const QRect at(part->mapTo(page, QPoint()), part->size());
            EXPECT_TRUE(page->rect().contains(at)) << width;
        }
        EXPECT_FALSE(overlap(page->countText(), page->recoverButton(), page)) << width;
        EXPECT_FALSE(overlap(page->recoverButton(), page->deleteButton(), page)) << width;
        shoot(QStringLiteral("recycle_%1").arg(width));

        click(page->recoverButton());
        shoot(QStringLiteral("recycle_recovery_%1").arg(width));
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        settle();
        click(list, list->previewCenter(0));
        shoot(QStringLiteral("recycle_preview_%1").arg(width));
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        settle();
        ControllerRegistry::dispose<RecyclePageLogic>(QString(), true);
        window.reset();
    }
}

TEST_F(LibraryScreensTest, TheExportAndImportDialogsInLightAndDark)
{
    openWindow([] { return new QWidget; }, {800, 600});
    const Book book = addBook(QStringLiteral("长夜"));
    QvFileImportUi::install();
    QFile bad(dir.filePath(QStringLiteral("坏.qv")));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("not an archive");
    bad.close();
    FileDialogs::setOpenHook(
        [&](const QString &, const QString &, const QString &) { return bad.fileName(); });
    for (const bool dark : {false, true}) {
        SettingUtils::themeMode().setValue(dark ? ThemeMode::dark : ThemeMode::light);
        settle();
        const QString tone = dark ? QStringLiteral("dark") : QStringLiteral("light");
        unawaited(ExportOrShareBookDialog(book, false).show());
        shoot(QStringLiteral("export_dialog_") + tone);
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        settle();

        unawaited(QvFileUtils::importQvFileBySelect());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return window->findChild<QvMessageDialog *>() != nullptr; }));
        shoot(QStringLiteral("import_failed_") + tone);
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        settle();
    }
    SettingUtils::themeMode().setValue(ThemeMode::light);
}

TEST_F(LibraryScreensTest, TheSharePictureOnAColourAndOnATiledPictureAndItsCapture)
{
    openWindow([] { return new QWidget; }, {600, 700});
    Book book;
    book.name = QStringLiteral("长夜");
    book.author = QStringLiteral("某人");
    Article chapter;
    chapter.name = QStringLiteral("第一章 风雪夜归人");
    QString text;
    for (int i = 0; i < 30; ++i)
        text += QStringLiteral("夜色深沉，远处的山峦隐没在雾里。他推开门，风雪扑面而来。\n");
    chapter.text = text;
    chapter.wordsNumText = chapter.wordsNumAll = text.size();

    QImage tile(200, 160, QImage::Format_RGB32);
    {
        QPainter painter(&tile);
        QLinearGradient gradient(0, 0, 200, 160);
        gradient.setColorAt(0, QColor(0xFFE8DCC4));
        gradient.setColorAt(1, QColor(0xFFC9B38A));
        painter.fillRect(tile.rect(), gradient);
    }
    const QString tilePath = dir.filePath(QStringLiteral("paper.png"));
    ASSERT_TRUE(tile.save(tilePath));

    struct Case
    {
        QString name;
        QString background;
    };
    for (const Case &c : {Case{QStringLiteral("share_colour"), QString::number(0xFFF6F1E7u)},
                          Case{QStringLiteral("share_picture"), tilePath}}) {
        EditorThemeUtils::setEditorBg(c.background);
        ShareImagePage::start(book, chapter);
        settle();
        auto *page = window->findChild<ShareImagePage *>();
        ASSERT_NE(page, nullptr);
        shoot(c.name);
        const std::optional<QByteArray> png = await(page->controller()->capture());
        ASSERT_TRUE(png);
        const QImage captured = QImage::fromData(*png, "PNG");
        EXPECT_EQ(captured.height(), page->picture()->height());
        EXPECT_TRUE(
            captured.save(screenshotFolder() + u'/' + c.name + QStringLiteral("_capture.png")));
        NavigatorUtils::close(page);
        settle();
    }
}

} // namespace
