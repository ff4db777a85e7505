#pragma once

#include <QPointer>
#include <QWidget>

class QVariantAnimation;
class Route;

// The full-size holder of one route: paints the barrier of a modal route, places its content,
// and turns a barrier press or Escape into a back request.
class RouteHost final : public QWidget
{
    Q_OBJECT
public:
    RouteHost(Route *route, QWidget *parent);

    void layoutContent();
    // Slides a bottom sheet in; slides it out and then deletes the host (and the route).
    void animateIn(int durationMs);
    void animateOutAndDelete(int durationMs);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRect contentRect() const;
    QPointer<Route> m_route;
    qreal m_slide = 0; // 0 = in place, 1 = fully below the bottom edge
    QPointer<QVariantAnimation> m_animation;
};
