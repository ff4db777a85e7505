#pragma once

#include <QWidget>

// Holds a child; pressing on it (where the child's own controls do not take the press) moves the
// window through the window manager, and a double click maximises or restores it.
class QvDragToMoveArea final : public QWidget
{
    Q_OBJECT
public:
    explicit QvDragToMoveArea(QWidget *child = nullptr, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_child;
    // The move starts once the pointer has moved a little, so a double click still arrives.
    bool m_pressed = false;
    QPoint m_pressPos;
};

// The window's resize border: presses within `width` of the window's edges resize the window
// through the window manager, with the matching cursor. Not while maximised or full screen.
class QvWindowResizeBorder final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultWidth = 3;
    explicit QvWindowResizeBorder(QWidget *window, int width = kDefaultWidth);

    // The edges a window position lies on (none inside the border).
    Qt::Edges edgesAt(const QPoint &windowPos) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    int m_width;
    bool m_cursorSet = false;
};
