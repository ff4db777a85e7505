#include "widgets/dialog/share_utils.h"

#include "core/utils/async_utils.h"
#include "core/utils/file_utils.h"
#include "core/utils/path_utils.h"
#include "core/utils/toast_utils.h"
#include "platform/gallery_saver.h"
#include "widgets/dialog/file_dialogs.h"
#include "widgets/native_utils.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_dialog/qv_loading_dialog.h"

#include <QFile>
#include <QFileInfo>

QCoro::Task<QString> ShareUtils::shareFile(QString path)
{
    const QString name = QFileInfo(path).fileName();
    // The call is a statement of its own: GCC 12 destroys by-value arguments built inside a
    // co_await expression twice.
    QCoro::Task<QString> choosing =
        FileDialogs::getSaveFileName(QStringLiteral("分享 - ") + name, name, QString());
    const QString target = co_await std::move(choosing);
    if (target.isEmpty())
        co_return QString();
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot read file ") + path);
    if (QFileInfo(target).absoluteFilePath() == QFileInfo(path).absoluteFilePath())
        co_return target;
    if (!GallerySaver::writeAtomically(target, source.readAll()))
        throw FileError(QStringLiteral("Cannot create file ") + target);
    ToastUtils::show(QStringLiteral("保存成功"));
    co_return target;
}

QCoro::Task<QString> ShareUtils::shareTxtFile(QString name, QString text)
{
    // A temporary folder that is not our own is refused: nothing is written then.
    const QString folder = PathUtils::createTemporaryFolder();
    QString path;
    if (!folder.isEmpty()) {
        QCoro::Task<QString> saving = FileUtils::saveTxtFile(folder, name, text);
        path = co_await std::move(saving);
    }
    if (path.isEmpty())
        throw FileError(QStringLiteral("Cannot create file ") + name);
    QFile::setPermissions(path, PathUtils::privateFile);
    QCoro::Task<QString> sharing = shareFile(path);
    co_return co_await std::move(sharing);
}

QCoro::Task<> ShareUtils::shareScreenshot(Capture capture, QString loadMsg)
{
    try {
        // The loading dialog covers the capture; it is gone before the save dialog opens.
        QImage image;
        QvLoadingDialog loading(loadMsg);
        co_await loading.during([&]() -> QCoro::Task<> {
            if (capture)
                image = co_await capture();
        });
        if (image.isNull()) {
            ToastUtils::show(QStringLiteral("分享失败"));
            co_return;
        }
        const QByteArray bytes = GallerySaver::encodeJpeg(image, 90);
        const QString target = co_await FileDialogs::getSaveFileName(
            QStringLiteral("分享"), QStringLiteral("分享.jpg"), QStringLiteral("*.jpg"),
            FileDialogs::Folder::Pictures);
        if (target.isEmpty())
            co_return;
        if (!GallerySaver::writeAtomically(target, bytes))
            throw FileError(QStringLiteral("Cannot create file ") + target);
        ToastUtils::show(QStringLiteral("保存成功"));
    } catch (...) {
        ToastUtils::show(QStringLiteral("分享失败:") + describeException(std::current_exception()));
    }
}

QCoro::Task<> ShareUtils::saveScreenshot(Capture capture, QString loadMsg)
{
    co_await NativeUtils::isGrantedAndroidStoragePermission();
    QvLoadingDialog loading(loadMsg);
    try {
        co_await loading.during([&]() -> QCoro::Task<> {
            QImage image;
            if (capture)
                image = co_await capture();
            if (image.isNull()) {
                ToastUtils::show(QStringLiteral("保存失败：null"));
                co_return;
            }
            const QString written = GallerySaver::saveImage(image, 90);
            ToastUtils::show(written.isEmpty() ? QStringLiteral("保存失败")
                                               : QStringLiteral("已保存至图库"));
        });
    } catch (...) {
        // C++ exceptions carry no stack trace: the line after the error stays empty.
        ToastUtils::show(QStringLiteral("保存失败:") + describeException(std::current_exception()) +
                         QLatin1Char('\n'));
    }
}

QCoro::Task<std::optional<QString>> FileDialogUtils::saveTxtFileToPickDir(QString name,
                                                                          QString text)
{
    const QString valid = FileUtils::toValidFileName(name);
    // A statement of its own (see shareFile).
    QCoro::Task<QString> choosing = FileDialogs::getSaveFileName(
        QString(), valid + QStringLiteral(".txt"), QStringLiteral("*.txt"));
    const QString target = co_await std::move(choosing);
    if (target.isEmpty())
        co_return std::nullopt;
    if (!GallerySaver::writeAtomically(target, text.toUtf8())) {
        ToastUtils::show(QStringLiteral("保存失败"));
        co_return std::nullopt;
    }
    ToastUtils::show(QStringLiteral("保存成功"));
    co_return target;
}
