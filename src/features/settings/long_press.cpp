#include "features/settings/long_press.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

LongPress::LongPress(QWidget *widget, std::function<void()> onLongPress)
    : QObject(widget)
    , m_onLongPress(std::move(onLongPress))
{
    widget->installEventFilter(this);
}

LongPress::~LongPress() = default;

bool LongPress::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_timer = Clock::current().start(kHoldMs, false, this, [this] {
                m_timer.reset();
                if (m_onLongPress)
                    m_onLongPress();
            });
        }
        break;
    case QEvent::MouseButtonRelease:
    case QEvent::Leave:
    case QEvent::Hide:
        m_timer.reset();
        break;
    default:
        break;
    }
    return false;
}
