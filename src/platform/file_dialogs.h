#pragma once

#include <QCoroTask>
#include <QString>

#include <functional>

// The platform's native file-open and file-save dialogs (the one kind of separate window the
// application opens). Tests answer them through the hooks instead.
class FileDialogs
{
public:
    // The chosen path, or "" when cancelled.
    static QCoro::Task<QString> getOpenFileName(const QString &caption, const QString &filter);
    static QCoro::Task<QString> getSaveFileName(const QString &caption,
                                                const QString &suggestedName,
                                                const QString &filter);

    // (caption, suggested name or "", filter) -> the path the writer would choose, "" to cancel.
    using Hook = std::function<QString(const QString &caption, const QString &suggestedName,
                                       const QString &filter)>;
    static void setOpenHook(Hook hook);
    static void setSaveHook(Hook hook);
};
