#include "widgets/dialog/file_dialogs.h"

#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/qv_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QCoroSignal>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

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

// The completion lists of the dialog's fields are popups of their own (no widget of the
// dialog's is their parent) and may stay open after the dialog closed.
void closeCompletionsOf(const QWidget *dialog)
{
    for (const QLineEdit *edit : dialog->findChildren<QLineEdit *>()) {
        if (QCompleter *completer = edit->completer(); completer && completer->popup())
            completer->popup()->hide();
    }
}

// Makes window the active one again. Qt activates no window while a popup is open, and when
// the window already has the system's focus (the window manager gave it back as the dialog
// closed) asking for it changes nothing: the focus it has is taken as the active window then.
void reactivate(QWidget *window)
{
    if (QApplication::activeWindow() == window)
        return;
    if (QGuiApplication::focusWindow() == window->windowHandle())
        QApplication::setActiveWindow(window);
    else
        window->activateWindow();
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
    // The window the dialog lay above takes the keys again: left without an active window, no
    // field of it could take the focus for the rest of the run. Once the dialog's closing has
    // run its course (asked earlier, the request is dropped).
    closeCompletionsOf(guard);
    if (QWidget *owner = guard->parentWidget()) {
        QWidget *window = owner->window();
        QTimer::singleShot(0, window, [window] { reactivate(window); });
    }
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

QString FileDialogs::startFolder(Folder folder)
{
    // A folder that is missing would send the dialog to the process's working folder.
    QList<QStandardPaths::StandardLocation> kinds{QStandardPaths::DocumentsLocation};
    if (folder == Folder::Pictures)
        kinds.prepend(QStandardPaths::PicturesLocation);
    for (const QStandardPaths::StandardLocation kind : std::as_const(kinds)) {
        const QString path = QStandardPaths::writableLocation(kind);
        if (!path.isEmpty() && QFileInfo(path).isDir())
            return path;
    }
    return QDir::homePath();
}

QCoro::Task<QString> FileDialogs::getOpenFileName(QString caption, QString filter, Folder folder)
{
    if (openHook())
        co_return openHook()(caption, QString(), filter);
    auto *dialog = new QFileDialog(AppNavigation::window(), caption, startFolder(folder), filter);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    co_return co_await choose(dialog);
}

QCoro::Task<QString> FileDialogs::getSaveFileName(QString caption, QString suggestedName,
                                                  QString filter, Folder folder)
{
    if (saveHook())
        co_return saveHook()(caption, suggestedName, filter);
    const QString start = QDir(startFolder(folder)).filePath(suggestedName);
    auto *dialog = new QFileDialog(AppNavigation::window(), caption, start, filter);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    co_return co_await choose(dialog);
}
