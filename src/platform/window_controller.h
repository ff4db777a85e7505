#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>
#include <functional>

class QWidget;

// The desktop window controller over the application's one top-level window: state queries and
// changes, the system move and resize, and close prevention. With prevention on, every request to
// close the window (the close button, the window manager, Alt+F4) becomes closeRequested() and
// the window stays; the application connects its close path there. destroy() closes for real.
class WindowController final : public QObject
{
    Q_OBJECT
public:
    static WindowController &instance();

    // The window the controller acts on; null until set. Not owned.
    void setWindow(QWidget *window);
    QWidget *window() const { return m_window; }

    void setPreventClose(bool prevent) { m_preventClose = prevent; }
    bool isPreventClose() const { return m_preventClose; }
    // The application's close path (the drained exit): a hook the composition root installs.
    // Without one (a test of the window alone) a close request closes the window.
    void setCloseHandler(std::function<void()> handler);

    bool isMaximized() const;
    bool isMinimized() const;
    bool isFullScreen() const;
    void maximize();
    void unmaximize();
    void minimize();
    void setFullScreen(bool fullScreen);
    void show();
    void focus();
    QSize size() const;
    void setSize(const QSize &size);
    void setMinimumSize(const QSize &size);
    void center();

    // A request to close: with prevention on it becomes closeRequested() (and the close handler);
    // otherwise the window closes.
    void close();
    // Closes the window whatever the prevention says.
    void destroy();

    // Hand the pointer to the window manager: move the window, or resize it from edges.
    bool startDragging();
    bool startResizing(Qt::Edges edges);

Q_SIGNALS:
    void closeRequested();
    void resized(const QSize &size);
    void maximizedChanged(bool maximized);
    void fullScreenChanged(bool fullScreen);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    WindowController() = default;
    void requestClose();

    QPointer<QWidget> m_window;
    bool m_preventClose = false;
    bool m_destroying = false;
    Qt::WindowStates m_lastState;
};
