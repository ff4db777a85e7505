#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

class EditorWorkspace;
class ClockTimer;
class QWidget;
class QWheelEvent;

// Sideways swiping between the tab pages: a horizontal two-finger scroll (a horizontal wheel)
// over the pages moves the book's tab controller by fractions of a tab; the gesture's end, or
// a pause of settleDelayMs, settles it on the nearest tab. Vertical scrolling is left to the
// pages.
class EditorTabSwipe final : public QObject
{
    Q_OBJECT
public:
    static constexpr int settleDelayMs = 150;

    EditorTabSwipe(EditorWorkspace *tabs, QWidget *pages);
    ~EditorTabSwipe() override;

    // Moves the pages by dx pixels (a positive dx shows the tab on the left).
    void swipeBy(double dx);
    // Ends the swipe on the nearest tab.
    void settle();
    bool isSwiping() const { return m_swiping; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool handleWheel(QWheelEvent *event);

    QPointer<EditorWorkspace> m_workspace;
    QPointer<QWidget> m_pages;
    std::unique_ptr<ClockTimer> m_settleTimer;
    bool m_swiping = false;
};
