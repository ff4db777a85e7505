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
    // The chosen path, or "" when cancelled (or when the window went away meanwhile).
    static QCoro::Task<QString> getOpenFileName(QString caption, QString filter);
    static QCoro::Task<QString> getSaveFileName(QString caption, QString suggestedName,
                                                QString filter);

    // (caption, suggested name or "", filter) -> the path the writer would choose, "" to cancel.
    using Hook = std::function<QString(const QString &caption, const QString &suggestedName,
                                       const QString &filter)>;
    static void setOpenHook(Hook hook);
    static void setSaveHook(Hook hook);
};
