#include "features/home/covers/cover_source.h"
#include "features/home/shelf_fixture.h"
#include "features/image/crop_area.h"
#include "features/image/crop_image_dialog.h"
#include "features/image/image_pick_utils.h"
#include "support/hostile_pictures.h"
#include "widgets/dialog/file_dialogs.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"

#include <QDir>
#include <QFile>
#include <QImageReader>

class CropImageTest : public ShelfFixture
{
protected:
    void SetUp() override
    {
        ShelfFixture::SetUp();
        openWindow([] { return new QWidget; });
    }
    QString picture(const char *name, const char *format, QSize size = {600, 400})
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString path = dir.filePath(QString::fromLatin1(name));
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
    CropImageDialog *openCrop(const QString &file, int width, int height, QString *result)
    {
        auto run = [](QString f, int w, int h, QString *out) -> QCoro::Task<> {
            *out = co_await CropImageDialog::show(f, w, h);
        };
        m_running.emplace_back(run(file, width, height, result));
        settle();
        return window->findChild<CropImageDialog *>();
    }
    QStringList croppedFiles() const
    {
        return QDir(CoverSource::croppedImageDir()).entryList(QDir::Files);
    }
    std::vector<QCoro::Task<>> m_running;
};

TEST_F(CropImageTest, TheRectangleKeepsTheAspectAndTheFormatFollowsTheSource)
{
    struct Case
    {
        const char *name;
        const char *format;
        int width, height;
        QByteArray written;
    };
    const Case cases[] = {
        {"a.png", "PNG", 360, 480, "png"},
        {"b.jpg", "JPG", 360, 480, "jpeg"},
        {"c.bmp", "BMP", 300, 300, "bmp"},
        {"d.ppm", "PPM", 300, 300, "png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString result;
        CropImageDialog *dialog = openCrop(picture(c.name, c.format), c.width, c.height, &result);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->area()->height(), 400);
        const QRectF selection = dialog->area()->selection();
        EXPECT_NEAR(selection.width() / selection.height(), qreal(c.width) / c.height, 1e-6);
        // Resized by the corner handle, and moved: the ratio holds.
        QTest::mousePress(dialog->area(), Qt::LeftButton, {},
                          (selection.bottomRight() - QPointF(4, 4)).toPoint());
        QTest::mouseMove(dialog->area(), (selection.bottomRight() - QPointF(40, 4)).toPoint());
        QTest::mouseRelease(dialog->area(), Qt::LeftButton, {},
                            (selection.bottomRight() - QPointF(40, 4)).toPoint());
        const QRectF resized = dialog->area()->selection();
        EXPECT_LT(resized.width(), selection.width());
        EXPECT_NEAR(resized.width() / resized.height(), qreal(c.width) / c.height, 1e-6);
        const QRect inImage = dialog->cropRect();
        click(dialog->confirmButton());
        QTRY_VERIFY(!result.isEmpty());
        EXPECT_TRUE(result.startsWith(CoverSource::croppedImageDir() + QLatin1Char('/')));
        EXPECT_TRUE(QFileInfo(result).fileName().contains(
            QRegularExpression(QStringLiteral("^[0-9a-f]{32}\\.jpg$"))));
        // The user's alone: the file and the temporary folder it is in.
        EXPECT_EQ(QFileInfo(result).permissions() & 0x7077, QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(QFileInfo(CoverSource::croppedImageDir()).permissions() & 0x7077,
                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QImageReader reader(result);
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), c.written);
        EXPECT_EQ(reader.size(), inImage.size());
    }
}

TEST_F(CropImageTest, CancelAndBadFilesGiveNothingAndWriteNothing)
{
    QString result = QStringLiteral("x");
    CropImageDialog *dialog = openCrop(picture("a.png", "PNG"), 360, 480, &result);
    ASSERT_NE(dialog, nullptr);
    click(dialog->cancelButton());
    QTRY_VERIFY(result.isEmpty());
    EXPECT_TRUE(croppedFiles().isEmpty());

    // Not a picture: refused with a message, no dialog.
    const QString text = dir.filePath(QStringLiteral("note.png"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a picture at all");
    file.close();
    result = QStringLiteral("x");
    EXPECT_EQ(openCrop(text, 360, 480, &result), nullptr);
    QTRY_VERIFY(result.isEmpty());
    EXPECT_EQ(window->toastOverlay()->currentText(), QStringLiteral("无法识别该图片"));

    // A picture that claims a huge size is one that cannot be opened: the same message, and
    // nothing decoded or written.
    for (const HostilePictures::Case &c : HostilePictures::claimingHugeSizes()) {
        SCOPED_TRACE(c.what);
        const QString huge = dir.filePath(QString::fromLatin1(c.fileName));
        ASSERT_TRUE(HostilePictures::write(huge, c.bytes));
        const CropImageDialog::Source source = CropImageDialog::readSource(huge);
        EXPECT_TRUE(source.image.isNull());
        EXPECT_EQ(source.error, QStringLiteral("无法识别该图片"));
    }
    result = QStringLiteral("x");
    EXPECT_EQ(openCrop(dir.filePath(QStringLiteral("huge.png")), 360, 480, &result), nullptr);
    QTRY_VERIFY(result.isEmpty());
    EXPECT_EQ(window->toastOverlay()->currentText(), QStringLiteral("无法识别该图片"));
    EXPECT_TRUE(croppedFiles().isEmpty());
}

TEST_F(CropImageTest, PickImageGoesThroughTheFileDialogHook)
{
    FileDialogs::setOpenHook(
        [](const QString &, const QString &, const QString &) { return QString(); });
    QString result = QStringLiteral("x");
    auto run = [](QString *out) -> QCoro::Task<> {
        *out = co_await ImagePickUtils::pickImage(360, 480);
    };
    auto task = run(&result);
    QTRY_VERIFY(result.isEmpty());
    EXPECT_EQ(window->findChild<CropImageDialog *>(), nullptr);
    FileDialogs::setOpenHook({});
}

// A picture of the crop's own shape (a 360 x 480 cover for a 360 x 480 crop) still shows the
// rectangle: it starts inside the picture with the mask around it, its frame shows on the
// picture and, once grown to the picture's edge, on the white around it, and every corner
// carries a mark that resizes it.
TEST_F(CropImageTest, TheFrameMaskAndCornersShowOnAPictureOfTheCropsOwnShape)
{
    QString result;
    CropImageDialog *dialog = openCrop(picture("cover.png", "PNG", {360, 480}), 360, 480, &result);
    ASSERT_NE(dialog, nullptr);
    CropArea *area = dialog->area();
    const QRectF picture = area->pictureRect();
    QRectF selection = area->selection();
    EXPECT_GT(selection.left() - picture.left(), 5);
    EXPECT_GT(picture.right() - selection.right(), 5);
    EXPECT_GT(selection.top() - picture.top(), 5);
    EXPECT_GT(picture.bottom() - selection.bottom(), 5);

    auto grey = [area](QPointF at) {
        return qGray(area->grab().toImage().pixel(at.toPoint()));
    };
    const qreal midX = selection.center().x();
    const int inside = grey(selection.center() + QPointF(7, 7));
    EXPECT_LT(grey(QPointF(midX, (picture.top() + selection.top()) / 2)), inside - 30); // the mask
    EXPECT_GT(grey(QPointF(midX, selection.top())), inside + 60); // the frame's white line
    // A mark just outside each corner, where the middle of the edge has only the mask.
    const QPointF corners[] = {
        selection.topLeft() + QPointF(8, -2), selection.topRight() + QPointF(-8, -2),
        selection.bottomLeft() + QPointF(8, 2), selection.bottomRight() + QPointF(-8, 2)};
    for (const QPointF &at : corners)
        EXPECT_GT(grey(at), grey(QPointF(midX, at.y())) + 60) << at.x() << "," << at.y();

    // The top-left corner pulled out as far as it goes, the whole picture: the bottom-right
    // one stays, and the frame's dark edge shows on the white beside the picture.
    const QPointF bottomRight = selection.bottomRight();
    const QPoint from = (selection.topLeft() + QPointF(2, 2)).toPoint();
    QTest::mousePress(area, Qt::LeftButton, {}, from);
    QTest::mouseMove(area, from - QPoint(200, 200));
    QTest::mouseRelease(area, Qt::LeftButton, {}, from - QPoint(200, 200));
    selection = area->selection();
    EXPECT_NEAR(selection.right(), bottomRight.x(), 0.5);
    EXPECT_NEAR(selection.bottom(), bottomRight.y(), 0.5);
    EXPECT_NEAR(selection.top(), picture.top(), 0.5);
    EXPECT_NEAR(selection.width() / selection.height(), 0.75, 1e-6);
    ASSERT_GT(picture.left(), 4);
    EXPECT_NEAR(selection.left(), picture.left(), 0.5);
    int edge = 255;
    for (int dx = 1; dx <= 3; ++dx)
        edge = qMin(edge, grey(QPointF(selection.left() - dx, selection.center().y())));
    EXPECT_LT(edge, 235);
}
