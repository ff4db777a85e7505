#pragma once

#include "app/desktop_window_control.h"
#include "core/utils/app_host.h"
#include "widgets/navigator/qv_window.h"

#include <QObject>
#include <QPointer>
#include <memory>
class QvWindowResizeBorder;

// The root of the view tree: the one window with its navigator (the start page as its home),
// the resize border, the forwarding of window events to the saved window state and the close
// path, and the start-up steps that run whenever the tree is (re)built.
class App final : public QObject, public AppShell
{
    Q_OBJECT
public:
    App();
    ~App() override;

    static App *instance();

    QvWindow *window() const { return m_guard ? m_window : nullptr; }
    // The window as the application's life sees it.
    AppWindowControl &windowControl() { return m_control; }
    // Builds the tree with the start page and runs the root's start-up steps.
    void start();

    // AppShell
    bool hasNavigatorContext() const override;
    void showExitSyncDialog(std::function<void()> onExit, std::function<void()> onCancel) override;
    QCoro::Task<> duringLoading(QString message, std::function<QCoro::Task<>()> step) override;
    void restartViewTree() override;
    QCoro::Task<> hardQuit() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void initState();
    void updateOrientation();

    QvWindow *m_window = nullptr;
    // Tracks the window without a downcast while the window is being destroyed.
    QPointer<QObject> m_guard;
    DesktopWindowControl m_control;
    QvWindowResizeBorder *m_border = nullptr;
};
