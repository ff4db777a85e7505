#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QKeyEvent;

// Application-wide key handlers, seen before the focused widget gets the key. A handler answers
// whether it handled the event; the newest handler is asked first and the first one that
// handles a key press consumes it. Each key event reaches the handlers once, however far Qt
// propagates it up the widget tree. Only keys delivered to the application's main window reach
// them: keys typed into another window (a file dialog) stay that window's.
class HardwareKeyboard final : public QObject
{
    Q_OBJECT
public:
    using Handler = std::function<bool(const QKeyEvent &event)>;

    static HardwareKeyboard &instance();

    // The handler lives until removeHandler(id) or until owner is destroyed.
    int addHandler(const QObject *owner, Handler handler);
    void removeHandler(int id);
    int handlerCount() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HardwareKeyboard();
    bool isPropagationOfLast(QObject *receiver, const QEvent *event) const;
    static bool isForMainWindow(QObject *receiver);

    struct Entry
    {
        int id;
        QPointer<const QObject> owner;
        Handler handler;
    };
    QList<Entry> m_entries;
    int m_nextId = 1;
    const QEvent *m_lastEvent = nullptr;
    QPointer<QObject> m_lastReceiver;
};
