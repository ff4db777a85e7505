#include "app/start_failure.h"

#include "core/app/app_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/catch_utils.h"
#include "core/utils/file_failure.h"
#include "features/start/ui_report.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

void StartFailure::report(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const FileFailure &failure) {
        report(failure.writerText(), QString::fromUtf8(failure.what()));
    } catch (...) {
        report(QStringLiteral("启动时出现意外错误。\n%1")
                   .arg(FileFailureText::advice(FileProblem::unknown)),
               describeException(std::current_exception()));
    }
}

void StartFailure::report(const QString &message, const QString &technical)
{
    std::fprintf(stderr, "%s: %s\n", title.toUtf8().constData(), message.toUtf8().constData());
    std::fflush(stderr);
    CatchUtils::saveErrorLogNow(title + QStringLiteral("：") + message + u'\n' + technical);
    // Whatever ends the event loop from here on (the box, a close request from the session)
    // ends the process with a failure status.
    AppUtils::setExitStatus(exitCode);

    // Posted, so that the status also holds when this runs before the event loop has started.
    const auto quit = [] {
        QTimer::singleShot(0, QCoreApplication::instance(),
                           [] { QCoreApplication::exit(exitCode); });
    };
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        quit();
        return;
    }
    // Opened, not exec()'d: start-up is a coroutine and must not spin a nested event loop.
    auto *box = new QMessageBox(QMessageBox::Critical, title, message, QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->button(QMessageBox::Ok)->setText(QStringLiteral("退出"));
    QObject::connect(box, &QMessageBox::finished, box, quit);
    box->open();
    UiReport::line(QStringLiteral("start failure shown"));
}
