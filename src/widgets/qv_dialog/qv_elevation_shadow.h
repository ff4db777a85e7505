#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>

class QPainter;

// The soft shadow of a raised surface (a dialog at elevation 10): a sibling drawn just below the
// surface in its parent, following its geometry, visibility and fading. It is a widget of its
// own because the surface's one graphics-effect slot belongs to its fade transition.
class QvElevationShadow final : public QWidget
{
    Q_OBJECT
public:
    // How far the shadow reaches beyond the surface on each side.
    static constexpr int kMargin = 32;

    // Puts a shadow under surface (rounded by radius), which must have a parent; the shadow goes
    // with the surface.
    static QvElevationShadow *attach(QWidget *surface, qreal radius);

    QWidget *surface() const { return m_surface; }
    // The shadow of a surface of this size and radius, kMargin larger on each side. Pure.
    static QImage render(QSize surface, qreal radius);
    // Whether a surface is large enough for paintPatched: at least patchSurface() on each side.
    static bool fitsPatch(QSize surface, qreal radius);
    static int patchSurface(qreal radius);
    // Paints the shadow of such a surface at (0, 0) as render() draws it, from the corners and
    // edges of one small shadow that every surface of the radius shares: past its corners a
    // shadow's edge is the same all along, and its middle one colour.
    static void paintPatched(QPainter &painter, QSize surface, qreal radius);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QvElevationShadow(QWidget *surface, qreal radius);
    void follow();
    void watchFading();

    QPointer<QWidget> m_surface;
    qreal m_radius;
    // The whole shadow of a surface too small for the shared patch.
    QImage m_image;
};
