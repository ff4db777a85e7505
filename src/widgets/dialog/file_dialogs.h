#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>

// The platform's native file-open and file-save dialogs (the one kind of separate window the
// application opens). Each is a dialog object opened window-modal with open() and awaited, so
// no nested event loop runs inside the awaiting coroutine. Tests answer them through the hooks
// instead.
class FileDialogs
{
public:
    // Where a dialog opens: the writer's folder for its kind of file.
    enum class Folder { Pictures, Documents };

    // The chosen path, or "" when cancelled (or when the window went away meanwhile). A dialog
    // starts in the folder of its kind of file; a folder that does not exist gives way to the
    // next (Pictures, then Documents), then to the home folder.
    static QCoro::Task<QString> getOpenFileName(QString caption, QString filter,
                                                Folder folder = Folder::Pictures);
    static QCoro::Task<QString> getSaveFileName(QString caption, QString suggestedName,
                                                QString filter, Folder folder = Folder::Documents);
    static QString startFolder(Folder folder);

    // (caption, suggested name or "", filter) -> the path the writer would choose, "" to cancel.
    using Hook = std::function<QString(const QString &caption, const QString &suggestedName,
                                       const QString &filter)>;
    static void setOpenHook(Hook hook);
    static void setSaveHook(Hook hook);
};
