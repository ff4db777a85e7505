#pragma once

#include <QList>
#include <QObject>
#include <Qt>

class QWindow;

// The application's life-cycle state as the services react to it.
enum class AppLifecycleState {
    resumed,  // a window is shown and has the focus
    inactive, // a window is shown, another application has the focus
    hidden,   // every window is minimised (or the platform says the application is hidden)
    paused,   // the platform suspended the application
};

// Derives the life-cycle state from the platform's application state and the top-level
// windows. A desktop platform reports only Active and Inactive: minimising and restoring are
// seen on the windows themselves, so both are watched. UI thread only.
class AppLifecycle final : public QObject
{
    Q_OBJECT
public:
    // Created on first use; watches the running QGuiApplication.
    static AppLifecycle &instance();

    AppLifecycleState state() const { return m_state; }

    // The state for the platform's application state and the given top-level windows: hidden
    // once every shown window is minimised; windows never shown (or closed) do not count.
    static AppLifecycleState derive(Qt::ApplicationState appState, const QList<QWindow *> &windows);

Q_SIGNALS:
    // Emitted once per change of the derived state.
    void changed(AppLifecycleState state);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AppLifecycle();
    // Derives the state again once the events in flight are delivered.
    void scheduleUpdate();
    void update();

    AppLifecycleState m_state = AppLifecycleState::inactive;
    bool m_updateScheduled = false;
};
