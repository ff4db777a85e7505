#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>
#include <optional>

class QVariantAnimation;
class Route;

// The full-size holder of one route: paints the barrier of a modal route, places its content,
// and turns a barrier press or Escape into a back request. A bottom sheet follows a downward
// drag that starts on it and closes when let go past half its height or flung down.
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
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool event(QEvent *event) override;

private:
    QRect contentRect() const;
    bool isBottomSheet() const;
    void slideBack();
    QPointer<Route> m_route;
    qreal m_slide = 0; // 0 = in place, 1 = fully below the bottom edge
    QPointer<QVariantAnimation> m_animation;
    // Where a drag on the sheet was pressed, and since when.
    std::optional<qreal> m_dragFrom;
    QElapsedTimer m_dragClock;

public:
    // A sheet let go at more than this share of its height below its place closes.
    static constexpr qreal kCloseShare = 0.5;
    // So does one flung down faster than this (pixels per millisecond).
    static constexpr qreal kFlingSpeed = 0.7;
};
