#include "core/utils/app_lifecycle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

AppLifecycle &AppLifecycle::instance()
{
    // Owned by the application object; a new application gets a new one.
    static QPointer<AppLifecycle> lifecycle;
    if (!lifecycle)
        lifecycle = new AppLifecycle;
    return *lifecycle;
}

AppLifecycle::AppLifecycle()
    : QObject(QCoreApplication::instance())
{
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, [this] { update(); });
        app->installEventFilter(this);
    }
    m_state = derive(QGuiApplication::applicationState(), QGuiApplication::topLevelWindows());
}

AppLifecycleState AppLifecycle::derive(Qt::ApplicationState appState,
                                       const QList<QWindow *> &windows)
{
    if (appState == Qt::ApplicationSuspended)
        return AppLifecycleState::paused;
    if (appState == Qt::ApplicationHidden)
        return AppLifecycleState::hidden;
    bool anyWindow = false;
    bool anyShown = false;
    for (const QWindow *window : windows) {
        const Qt::WindowType type = window->type();
        if (type != Qt::Window && type != Qt::Dialog)
            continue;
        const QWindow::Visibility visibility = window->visibility();
        if (visibility == QWindow::Hidden)
            continue;
        anyWindow = true;
        anyShown = anyShown || visibility != QWindow::Minimized;
    }
    if (anyWindow && !anyShown)
        return AppLifecycleState::hidden;
    return appState == Qt::ApplicationActive ? AppLifecycleState::resumed
                                             : AppLifecycleState::inactive;
}

bool AppLifecycle::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::WindowStateChange:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Expose:
        if (watched->isWindowType())
            scheduleUpdate();
        break;
    default:
        break;
    }
    return false;
}

void AppLifecycle::scheduleUpdate()
{
    if (m_updateScheduled)
        return;
    m_updateScheduled = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_updateScheduled = false;
            update();
        },
        Qt::QueuedConnection);
}

void AppLifecycle::update()
{
    const AppLifecycleState next =
        derive(QGuiApplication::applicationState(), QGuiApplication::topLevelWindows());
    if (next == m_state)
        return;
    m_state = next;
    Q_EMIT changed(next);
}
