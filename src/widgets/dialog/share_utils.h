#pragma once

#include <QCoroTask>
#include <QImage>
#include <QString>
#include <functional>
#include <optional>

// Sharing on the desktop: the "share facility" is a save dialog that copies the file where the
// writer chooses; "save to the gallery" writes into the Pictures folder. Toasts report what
// really happened.
class ShareUtils
{
public:
    // Takes the picture to share; a null image when there is nothing to capture.
    using Capture = std::function<QCoro::Task<QImage>()>;

    // Offers the file under its own name in a save dialog titled "分享 - " and the name, and
    // copies it to the chosen path (replacing a file there). Answers that path, or "" when the
    // dialog was cancelled. Throws FileError when the copy fails.
    static QCoro::Task<QString> shareFile(QString path);
    // Writes text to a file named name in the temporary folder, then shareFile of it.
    static QCoro::Task<QString> shareTxtFile(QString name, QString text);
    static inline const QString defaultLoadMsg = QStringLiteral("正在生成图片…");
    // Captures a picture under a loading dialog showing loadMsg and offers it as a JPEG;
    // toasts "分享失败" when the capture gives nothing and "分享失败:" with the error when it
    // fails. The loading dialog is dismissed in every case.
    static QCoro::Task<> shareScreenshot(Capture capture, QString loadMsg = defaultLoadMsg);
    // Captures a picture under the loading dialog and writes it into the gallery (JPEG quality
    // 90): "已保存至图库" when written, "保存失败" when not, "保存失败：null" when the capture
    // gave nothing, "保存失败:", the error and a line break when it fails.
    static QCoro::Task<> saveScreenshot(Capture capture, QString loadMsg = defaultLoadMsg);
};

// The UI half of the text export: asks where to save and writes there.
class FileDialogUtils
{
public:
    // A save dialog suggesting toValidFileName(name) + ".txt"; writes text as UTF-8 to the
    // chosen path and toasts "保存成功". nullopt when cancelled (no toast) or when the file
    // could not be written ("保存失败").
    static QCoro::Task<std::optional<QString>> saveTxtFileToPickDir(QString name, QString text);
};
