#include "features/image/image_pick_utils.h"

#include "features/image/crop_image_dialog.h"
#include "widgets/dialog/file_dialogs.h"
#include "widgets/qv_image_picker.h"

QCoro::Task<QString> ImagePickUtils::pickImage(int width, int height)
{
    const QString file = co_await FileDialogs::getOpenFileName(
        QStringLiteral("选择图片"),
        QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp *.gif *.webp *.ico)"));
    if (file.isEmpty())
        co_return QString();
    co_return co_await cropImageDesktop(file, width, height);
}

QCoro::Task<QString> ImagePickUtils::cropImageDesktop(QString file, int width, int height)
{
    co_return co_await CropImageDialog::show(file, width, height);
}

void ImagePickUtils::install()
{
    QvImagePicker::setPickImage([](int width, int height) { return pickImage(width, height); });
}
