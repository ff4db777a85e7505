#pragma once

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>

// What a drag update of the column handle receives.
struct QvDragDetails
{
    QPointF delta; // since the last update
    QPointF globalPosition;
};

// The handle between two resizable columns: the resize-column cursor, a drag-update callback
// with the horizontal movement and a double-tap callback. While a drag runs a full-window
// overlay keeps the cursor's shape wherever the pointer goes.
class QvDrag : public QWidget
{
    Q_OBJECT
public:
    QvDrag(QWidget *child, std::function<void(const QvDragDetails &)> onDragUpdate,
           std::function<void()> onDoubleTap = {}, QWidget *parent = nullptr);

    // The one open drag overlay of the application, or null.
    static QWidget *openOverlay();

    QSize sizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void endDrag();
    QPointer<QWidget> m_child;
    std::function<void(const QvDragDetails &)> m_onDragUpdate;
    std::function<void()> m_onDoubleTap;
    bool m_pressed = false;
    bool m_dragging = false;
    QPointF m_last;
};
