#pragma once

#include <QWidget>
#include <functional>

// The tap behaviour every title-bar button shares: a left press arms it (other buttons go on to
// the parent), and the action runs when the pointer is released over it. The action is copied
// before it runs, so it may delete this widget.
class QvTitleBarTapTarget : public QWidget
{
    Q_OBJECT
protected:
    explicit QvTitleBarTapTarget(std::function<void()> onTap, QWidget *parent = nullptr);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};
