#include "features/image/crop_image_dialog.h"

#include "core/utils/id_utils.h"
#include "core/utils/image_utils.h"
#include "core/utils/path_utils.h"
#include "core/utils/toast_utils.h"
#include "features/image/crop_area.h"
#include "features/start/ui_report.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"

#include <QBuffer>
#include <QDir>
#include <QImageWriter>
#include <QSaveFile>

namespace {
QByteArray outputFormat(const QByteArray &source)
{
    if (source == "jpeg" || source == "jpg")
        return "jpeg";
    if (source == "bmp")
        return "bmp";
    if (source == "ico" && QImageWriter::supportedImageFormats().contains("ico"))
        return "ico";
    return "png";
}
} // namespace

CropImageDialog::Source CropImageDialog::readSource(const QString &file)
{
    // A picture refused for the size it claims is one that cannot be opened, like any other.
    ImageUtils::Picture picture = ImageUtils::readPicture(file);
    Source source;
    if (picture.image.isNull()) {
        source.error = QStringLiteral("无法识别该图片");
        return source;
    }
    source.format = picture.format;
    source.image = std::move(picture.image);
    return source;
}

CropImageDialog::CropImageDialog(Source source, int width, int height, QWidget *parent)
    : QvDialog(nullptr, parent)
    , m_source(std::move(source))
{
    m_area = new CropArea(m_source.image, height > 0 ? qreal(width) / height : 1);
    m_area->setFixedHeight(kAreaHeight);
    setBody(m_area);
    m_cancel = new QvDialogFooterButton(QStringLiteral("取消"), &QvBaseTheme::text66,
                                        QvFooterCorners::BottomLeft, [this] { dismiss(); });
    m_confirm = new QvDialogFooterButton(QStringLiteral("确定"), &QvBaseTheme::text33,
                                         QvFooterCorners::BottomRight, [this] { crop(); });
    setFooter(new QvDialogFooter({m_cancel, m_confirm}, 0.5));
}

QCoro::Task<QString> CropImageDialog::show(QString file, int width, int height)
{
    Source source = readSource(file);
    if (source.image.isNull()) {
        ToastUtils::show(source.error);
        co_return QString();
    }
    auto *dialog = new CropImageDialog(std::move(source), width, height);
    // For the whole-application tests, where "确定" shows.
    UiReport::positionAtFirstPaint(QStringLiteral("crop confirm button"), dialog->confirmButton());
    const RouteResult result = co_await DialogUtils::showCenterDialog(dialog);
    co_return result ? result->toString() : QString();
}

void CropImageDialog::dismiss()
{
    closeDialog();
}

QRect CropImageDialog::cropRect() const
{
    return m_area->selectionInImage();
}

QString CropImageDialog::crop()
{
    const QRect rect = cropRect();
    if (rect.isEmpty())
        return {};
    const QImage cropped = m_source.image.copy(rect);
    const QString folder = PathUtils::createTemporaryFolder(QStringLiteral("image"));
    if (folder.isEmpty())
        return {};
    const QString path = QDir(folder).filePath(IdUtils::createUUID() + QStringLiteral(".jpg"));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return {};
    QImageWriter writer(&out, outputFormat(m_source.format));
    if (!writer.write(cropped) || !out.commit())
        return {};
    QFile::setPermissions(path, PathUtils::privateFile);
    closeDialog(QVariant(path));
    return path;
}
