#pragma once

#include "core/utils/clock.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

// Runs an action once the left button has been held on a widget for kHoldMs; a release or the
// pointer leaving before then cancels it. Lives as a child of the widget.
class LongPress final : public QObject
{
    Q_OBJECT
public:
    static constexpr qint64 kHoldMs = 500;

    LongPress(QWidget *widget, std::function<void()> onLongPress);
    ~LongPress() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::function<void()> m_onLongPress;
    std::unique_ptr<ClockTimer> m_timer;
};
