#include "app/desktop_window_control.h"

#include "platform/window_controller.h"

#include <QWidget>
#include <stdexcept>

namespace {
WindowController &controller()
{
    return WindowController::instance();
}
} // namespace

void DesktopWindowControl::setPreventClose(bool prevent)
{
    controller().setPreventClose(prevent);
}

void DesktopWindowControl::destroy()
{
    if (!controller().window())
        throw std::runtime_error("the window is gone");
    controller().destroy();
}

QSize DesktopWindowControl::size() const
{
    return controller().size();
}

bool DesktopWindowControl::isMaximized() const
{
    return controller().isMaximized();
}

bool DesktopWindowControl::isMinimized() const
{
    return controller().isMinimized();
}

bool DesktopWindowControl::isFullScreen() const
{
    return controller().isFullScreen();
}

void DesktopWindowControl::maximize()
{
    controller().maximize();
}

void DesktopWindowControl::unmaximize()
{
    controller().unmaximize();
}

void DesktopWindowControl::restore()
{
    if (QWidget *window = controller().window())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
}

void DesktopWindowControl::setFullScreen(bool fullScreen)
{
    controller().setFullScreen(fullScreen);
}

void DesktopWindowControl::setTitleBarHidden()
{
    // The window is frameless from its creation: there is no system title bar to hide.
}

void DesktopWindowControl::setSize(const QSize &size)
{
    controller().setSize(size);
}

void DesktopWindowControl::center()
{
    controller().center();
}

void DesktopWindowControl::setMinimumSize(const QSize &size)
{
    controller().setMinimumSize(size);
}

void DesktopWindowControl::show()
{
    controller().show();
}

void DesktopWindowControl::focus()
{
    controller().focus();
}
