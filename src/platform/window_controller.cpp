#include "platform/window_controller.h"

#include "core/utils/hook.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {
Hook<std::function<void()>> g_closeHandler("WindowController::closeHandler");
} // namespace

WindowController &WindowController::instance()
{
    static WindowController controller;
    return controller;
}

void WindowController::setWindow(QWidget *window)
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (window) {
        window->installEventFilter(this);
        m_lastState = window->windowState();
    }
}

bool WindowController::isMaximized() const
{
    return m_window && m_window->isMaximized();
}

bool WindowController::isMinimized() const
{
    return m_window && m_window->isMinimized();
}

bool WindowController::isFullScreen() const
{
    return m_window && m_window->isFullScreen();
}

void WindowController::maximize()
{
    if (m_window)
        m_window->setWindowState((m_window->windowState() & ~Qt::WindowMinimized) |
                                 Qt::WindowMaximized);
}

void WindowController::unmaximize()
{
    if (m_window)
        m_window->setWindowState(m_window->windowState() &
                                 ~(Qt::WindowMaximized | Qt::WindowMinimized));
}

void WindowController::minimize()
{
    if (m_window)
        m_window->setWindowState(m_window->windowState() | Qt::WindowMinimized);
}

void WindowController::setFullScreen(bool fullScreen)
{
    if (!m_window)
        return;
    const Qt::WindowStates state = m_window->windowState();
    m_window->setWindowState(fullScreen ? state | Qt::WindowFullScreen
                                        : state & ~Qt::WindowFullScreen);
}

void WindowController::show()
{
    if (m_window)
        m_window->show();
}

void WindowController::focus()
{
    if (!m_window)
        return;
    m_window->raise();
    m_window->activateWindow();
}

QSize WindowController::size() const
{
    return m_window ? m_window->size() : QSize();
}

void WindowController::setSize(const QSize &size)
{
    if (m_window)
        m_window->resize(size);
}

void WindowController::setMinimumSize(const QSize &size)
{
    if (m_window)
        m_window->setMinimumSize(size);
}

void WindowController::center()
{
    if (!m_window)
        return;
    QScreen *screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    QRect frame = m_window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    m_window->move(frame.topLeft());
}

void WindowController::close()
{
    if (!m_window)
        return;
    if (m_preventClose) {
        requestClose();
        return;
    }
    destroy();
}

void WindowController::destroy()
{
    if (!m_window)
        return;
    m_destroying = true;
    m_window->close();
    m_destroying = false;
}

void WindowController::setCloseHandler(std::function<void()> handler)
{
    g_closeHandler.install(std::move(handler));
}

void WindowController::requestClose()
{
    Q_EMIT closeRequested();
    // A copy: the close path may take the hook down while it runs.
    if (const std::function<void()> close = g_closeHandler.get())
        close();
    else
        destroy();
}

bool WindowController::startDragging()
{
    QWindow *handle = m_window ? m_window->windowHandle() : nullptr;
    return handle && handle->startSystemMove();
}

bool WindowController::startResizing(Qt::Edges edges)
{
    QWindow *handle = m_window ? m_window->windowHandle() : nullptr;
    return handle && edges && handle->startSystemResize(edges);
}

bool WindowController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        if (m_preventClose && !m_destroying) {
            event->ignore();
            requestClose();
            return true;
        }
        break;
    case QEvent::Resize:
        Q_EMIT resized(m_window->size());
        break;
    case QEvent::WindowStateChange: {
        const Qt::WindowStates now = m_window->windowState();
        if ((now & Qt::WindowMaximized) != (m_lastState & Qt::WindowMaximized))
            Q_EMIT maximizedChanged(now & Qt::WindowMaximized);
        if ((now & Qt::WindowFullScreen) != (m_lastState & Qt::WindowFullScreen))
            Q_EMIT fullScreenChanged(now & Qt::WindowFullScreen);
        m_lastState = now;
        break;
    }
    default:
        break;
    }
    return false;
}
