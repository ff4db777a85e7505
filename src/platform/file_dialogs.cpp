#include "platform/file_dialogs.h"

#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/qv_window.h"

#include <QFileDialog>
#include <QStandardPaths>

namespace {
FileDialogs::Hook &openHook()
{
    static FileDialogs::Hook hook;
    return hook;
}
FileDialogs::Hook &saveHook()
{
    static FileDialogs::Hook hook;
    return hook;
}
} // namespace

void FileDialogs::setOpenHook(Hook hook)
{
    openHook() = std::move(hook);
}

void FileDialogs::setSaveHook(Hook hook)
{
    saveHook() = std::move(hook);
}

QCoro::Task<QString> FileDialogs::getOpenFileName(const QString &caption, const QString &filter)
{
    if (openHook())
        co_return openHook()(caption, QString(), filter);
    co_return QFileDialog::getOpenFileName(AppNavigation::window(), caption,
                                           QStandardPaths::writableLocation(
                                               QStandardPaths::PicturesLocation),
                                           filter);
}

QCoro::Task<QString> FileDialogs::getSaveFileName(const QString &caption,
                                                  const QString &suggestedName,
                                                  const QString &filter)
{
    if (saveHook())
        co_return saveHook()(caption, suggestedName, filter);
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                          + QLatin1Char('/') + suggestedName;
    co_return QFileDialog::getSaveFileName(AppNavigation::window(), caption, start, filter);
}
