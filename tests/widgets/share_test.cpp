#include "core/utils/file_utils.h"
#include "platform/gallery_saver.h"
#include "widgets/dialog/file_dialogs.h"
#include "widgets/dialog/share_utils.h"
#include "widgets/qv_text.h"
#include "widgets/qv_toast_overlay.h"
#include "widgets_fixture.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

class ShareTest : public WidgetsFixture
{
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        FileDialogs::setSaveHook(
            [this](const QString &caption, const QString &suggested, const QString &) {
                captions << caption;
                suggestions << suggested;
                return chosen;
            });
    }
    void TearDown() override
    {
        FileDialogs::setSaveHook({});
        WidgetsFixture::TearDown();
    }
    QString toast() const { return window->toastOverlay()->currentText(); }

    QTemporaryDir dir;
    QString chosen;
    QStringList captions;
    QStringList suggestions;
};

// QCoro's blocking wait never returns when the task throws, so the throw is caught inside.
bool throwsFileError(QCoro::Task<QString> task)
{
    bool thrown = false;
    auto probe = [](QCoro::Task<QString> inner, bool *flag) -> QCoro::Task<> {
        try {
            co_await std::move(inner);
        } catch (const FileError &) {
            *flag = true;
        }
    };
    await(probe(std::move(task), &thrown));
    return thrown;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

TEST_F(ShareTest, SharingAFileCopiesItWhereTheWriterChoosesAndReplacesAnOldFile)
{
    const QString source = dir.filePath(QStringLiteral("我的书.txt"));
    QFile file(source);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("正文");
    file.close();
    chosen = dir.filePath(QStringLiteral("copy.txt"));
    QFile old(dir.filePath(QStringLiteral("copy.txt")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old and longer text");
    old.close();

    EXPECT_EQ(await(ShareUtils::shareFile(source)), chosen);
    EXPECT_EQ(captions.value(0), QStringLiteral("分享 - 我的书.txt"));
    EXPECT_EQ(suggestions.value(0), QStringLiteral("我的书.txt"));
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("copy.txt"))), QByteArray("正文"));
    EXPECT_EQ(toast(), QStringLiteral("保存成功"));

    chosen.clear(); // cancelled
    EXPECT_EQ(await(ShareUtils::shareFile(source)), QString());

    chosen = dir.filePath(QStringLiteral("no/such/folder/copy.txt"));
    EXPECT_TRUE(throwsFileError(ShareUtils::shareFile(source)));
}

TEST_F(ShareTest, TextExportToAPickedFileReportsTheRealOutcome)
{
    chosen = dir.filePath(QStringLiteral("导出.txt"));
    const auto saved = await(FileDialogUtils::saveTxtFileToPickDir(QStringLiteral("第一卷/正文"),
                                                                   QStringLiteral("第一章\n内容")));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, chosen);
    EXPECT_EQ(suggestions.value(0), QStringLiteral("第一卷／正文.txt"));
    EXPECT_EQ(QString::fromUtf8(readAll(chosen)), QStringLiteral("第一章\n内容"));
    EXPECT_EQ(toast(), QStringLiteral("保存成功"));

    window->toastOverlay()->clearToast();
    chosen.clear();
    EXPECT_FALSE(
        await(FileDialogUtils::saveTxtFileToPickDir(QStringLiteral("a"), QStringLiteral("b")))
            .has_value());
    EXPECT_EQ(toast(), QString());

    chosen = dir.filePath(QStringLiteral("missing/folder/x.txt"));
    EXPECT_FALSE(
        await(FileDialogUtils::saveTxtFileToPickDir(QStringLiteral("a"), QStringLiteral("b")))
            .has_value());
    EXPECT_EQ(toast(), QStringLiteral("保存失败"));
}

TEST_F(ShareTest, SavingAScreenshotWritesIntoThePicturesFolder)
{
    QImage shot(40, 30, QImage::Format_RGB32);
    shot.fill(Qt::blue);
    await(ShareUtils::saveScreenshot([shot]() -> QCoro::Task<QImage> { co_return shot; }));
    EXPECT_EQ(toast(), QStringLiteral("已保存至图库"));
    const QDir pictures(GallerySaver::galleryFolder());
    const QStringList files = pictures.entryList({QStringLiteral("*.jpg")}, QDir::Files);
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(QImage(pictures.filePath(files.first())).size(), QSize(40, 30));

    await(ShareUtils::saveScreenshot([]() -> QCoro::Task<QImage> { co_return QImage(); }));
    EXPECT_EQ(toast(), QStringLiteral("保存失败：null"));

    await(ShareUtils::shareScreenshot([]() -> QCoro::Task<QImage> { co_return QImage(); }));
    EXPECT_EQ(toast(), QStringLiteral("分享失败"));

    await(ShareUtils::shareScreenshot([]() -> QCoro::Task<QImage> {
        throw std::runtime_error("capture broke");
        co_return QImage();
    }));
    EXPECT_TRUE(toast().startsWith(QStringLiteral("分享失败:")));
}

// Both screenshot paths show "正在生成图片…" while the picture is made and dismiss it in every
// case: a picture, no picture, a failed capture.
TEST_F(ShareTest, ScreenshotsShowTheLoadingDialogWhileCapturing)
{
    const auto loadingShown = [this] {
        for (auto *text : window->findChildren<QvText *>())
            if (text->isVisible() && text->text() == QStringLiteral("正在生成图片…"))
                return true;
        return false;
    };
    QImage shot(40, 30, QImage::Format_RGB32);
    shot.fill(Qt::red);
    struct Case
    {
        const char *name;
        bool save;
        int outcome; // 0 a picture, 1 nothing, 2 throws
        QString toast;
    };
    const Case cases[] = {
        {"save", true, 0, QStringLiteral("已保存至图库")},
        {"save nothing", true, 1, QStringLiteral("保存失败：null")},
        {"save fails", true, 2, QStringLiteral("保存失败:capture broke\n")},
        {"share nothing", false, 1, QStringLiteral("分享失败")},
        {"share fails", false, 2, QStringLiteral("分享失败:capture broke")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool shownDuringCapture = false;
        const ShareUtils::Capture capture = [&]() -> QCoro::Task<QImage> {
            TestUtils::drainEvents();
            shownDuringCapture = loadingShown();
            if (c.outcome == 2)
                throw std::runtime_error("capture broke");
            co_return c.outcome == 0 ? shot : QImage();
        };
        await(c.save ? ShareUtils::saveScreenshot(capture) : ShareUtils::shareScreenshot(capture));
        TestUtils::drainEvents();
        EXPECT_TRUE(shownDuringCapture);
        EXPECT_FALSE(loadingShown());
        EXPECT_EQ(navigator()->depth(), 1);
        EXPECT_EQ(toast(), c.toast);
    }
}
