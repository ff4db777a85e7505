#include "platform/file_dialogs.h"

#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/qv_window.h"

#include <QCoroSignal>
#include <QFileDialog>
#include <QPointer>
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

// Opens dialog with open() and completes once it is closed: the chosen path, or "".
QCoro::Task<QString> choose(QFileDialog *dialog)
{
    QPointer<QFileDialog> guard = dialog;
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->open();
    const int result = co_await qCoro(dialog, &QDialog::finished);
    if (!guard)
        co_return QString();
    const QStringList files = guard->selectedFiles();
    guard->deleteLater();
    co_return result == QDialog::Accepted && !files.isEmpty() ? files.constFirst() : QString();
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

QCoro::Task<QString> FileDialogs::getOpenFileName(QString caption, QString filter)
{
    if (openHook())
        co_return openHook()(caption, QString(), filter);
    auto *dialog = new QFileDialog(AppNavigation::window(), caption,
                                   QStandardPaths::writableLocation(
                                       QStandardPaths::PicturesLocation),
                                   filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    co_return co_await choose(dialog);
}

QCoro::Task<QString> FileDialogs::getSaveFileName(QString caption, QString suggestedName,
                                                  QString filter)
{
    if (saveHook())
        co_return saveHook()(caption, suggestedName, filter);
    const QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                          + QLatin1Char('/') + suggestedName;
    auto *dialog = new QFileDialog(AppNavigation::window(), caption, start, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    co_return co_await choose(dialog);
}
