#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

// SIGTERM (the session ends, the system shuts down), SIGHUP (the terminal went away) and SIGINT
// (Ctrl+C) are close requests, not a kill: a word typed a moment before must still be saved.
// The handler only writes the signal's number into a pipe; the event loop reads it and runs
// the close request on the UI thread, where the exit sequence may run.
class CloseSignals final : public QObject
{
    Q_OBJECT
public:
    // Installs the handlers for the three signals. onRequest runs on the UI thread, once for
    // every signal that arrives. At most one instance exists at a time.
    explicit CloseSignals(std::function<void(int signal)> onRequest, QObject *parent = nullptr);
    // Gives the three signals their default action back.
    ~CloseSignals() override;

    bool isInstalled() const { return m_notifier != nullptr; }

private:
    void readPending();

    std::function<void(int)> m_onRequest;
    QSocketNotifier *m_notifier = nullptr;
};
