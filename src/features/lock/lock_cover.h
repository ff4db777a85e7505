#pragma once

#include <QWidget>

// An opaque stand-in for the lock screen, laid over the main window when it is built while a
// lock is set: the lock screen itself is pushed a moment later (after the window's start-up
// step), and until then nothing of the library may be painted. It goes once the lock screen
// covers the window.
class LockCover final : public QWidget
{
    Q_OBJECT
public:
    // Lays a cover over window when a lock is set; null otherwise.
    static LockCover *coverIfLocked(QWidget *window);
    // Removes every cover (the lock screen is up).
    static void removeAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    explicit LockCover(QWidget *window);
};
