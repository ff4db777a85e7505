#include "widgets/qv_dialog/hardware_keyboard.h"

#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/qv_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

HardwareKeyboard &HardwareKeyboard::instance()
{
    static HardwareKeyboard keyboard;
    return keyboard;
}

HardwareKeyboard::HardwareKeyboard()
{
    qApp->installEventFilter(this);
}

int HardwareKeyboard::addHandler(const QObject *owner, Handler handler)
{
    const int id = m_nextId++;
    m_entries.append(Entry{id, owner, std::move(handler)});
    return id;
}

void HardwareKeyboard::removeHandler(int id)
{
    m_entries.removeIf([id](const Entry &entry) { return entry.id == id; });
}

int HardwareKeyboard::handlerCount() const
{
    int count = 0;
    for (const Entry &entry : m_entries)
        count += entry.owner ? 1 : 0;
    return count;
}

bool HardwareKeyboard::isPropagationOfLast(QObject *receiver, const QEvent *event) const
{
    // Qt hands one key event to the window, then to the focus widget, then to its parents
    // until one accepts it: the same event object, each receiver "above" the one before.
    if (event != m_lastEvent || !m_lastReceiver)
        return false;
    auto *widget = qobject_cast<QWidget *>(receiver);
    if (!widget)
        return false;
    if (auto *lastWindow = qobject_cast<QWindow *>(m_lastReceiver.data()))
        return widget->window()->windowHandle() == lastWindow;
    auto *lastWidget = qobject_cast<QWidget *>(m_lastReceiver.data());
    return lastWidget && lastWidget->parentWidget() == widget;
}

bool HardwareKeyboard::isForMainWindow(QObject *receiver)
{
    QWidget *main = AppNavigation::window();
    if (!main)
        return false;
    if (auto *window = qobject_cast<QWindow *>(receiver))
        return window == main->windowHandle();
    auto *widget = qobject_cast<QWidget *>(receiver);
    return widget && widget->window() == main;
}

bool HardwareKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return false;
    const bool repeated = isPropagationOfLast(watched, event);
    m_lastEvent = event;
    m_lastReceiver = watched;
    if (repeated)
        return false;
    // The handlers' rules are about the window's routes: a key typed into a window of its own
    // (a file dialog opened above a dialog) is that window's, whatever route is on top.
    if (!isForMainWindow(watched))
        return false;
    m_entries.removeIf([](const Entry &entry) { return !entry.owner; });
    const auto *key = static_cast<const QKeyEvent *>(event);
    // A copy: a handler may add or remove handlers (a dialog that closes itself).
    const QList<Entry> entries = m_entries;
    for (auto it = entries.crbegin(); it != entries.crend(); ++it) {
        if (!it->owner)
            continue;
        if (it->handler(*key)) {
            event->accept();
            return true;
        }
    }
    return false;
}
