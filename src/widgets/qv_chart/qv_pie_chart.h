#pragma once

#include "core/database/tb_stat/qv_spot.h"
#include "core/utils/observable.h"
#include "widgets/qv_chart/chart_tooltip.h"

#include <QImage>
#include <QList>
#include <QWidget>

class QVariantAnimation;

// One section per point of non-zero value, clockwise from the top with gaps of 1, and below
// the pie a legend of every point in wrapped rows. The section under the pointer grows and
// carries a badge with its share. Painted by us: QtCharts cannot enlarge a single slice.
class QvPieChart final : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal kDefaultSize = 180;
    static constexpr qreal kMarginLeft = 10;
    static constexpr qreal kMarginTop = 10;
    static constexpr qreal kMarginRight = 26;
    static constexpr qreal kLegendGap = 15;
    static constexpr qreal kMark = 10;
    static constexpr qreal kMarkGap = 2;
    static constexpr qreal kLegendSpacing = 12;
    static constexpr qreal kLegendRunSpacing = 10;
    static constexpr qreal kLegendTextSize = 12;
    static constexpr qreal kBadgeTextSize = 13;
    static constexpr qreal kSectionGap = 1;
    static constexpr int kAnimationMs = 300;

    explicit QvPieChart(QList<QvSpot> spots = {}, QWidget *parent = nullptr);

    void setSpots(QList<QvSpot> spots);
    const QList<QvSpot> &spots() const { return m_spots; }
    QString unit() const { return m_unit; }

    // The point (not the drawn section) under the pointer, -1 for none.
    Observable<int> touchedIndex{-1};
    // The height of the pie's box; the radius is half of it, size / 1.8 when touched.
    Observable<qreal> size{kDefaultSize};

    // A drawn section, in degrees clockwise from the top.
    struct Section
    {
        int point = -1;
        qreal start = 0;
        qreal sweep = 0;
        bool operator==(const Section &) const = default;
    };
    QList<Section> sections() const;
    QPointF center() const;
    qreal radiusOf(int point) const;
    // The point whose section lies under pos, or -1.
    int pointAt(QPointF pos) const;
    QString badgeText() const;
    QRectF badgeRect() const;
    // The legend entries' boxes at the current width, one per point.
    QList<QRectF> legendRects() const;
    QString legendText(int point) const;
    bool isAnimating() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    struct Shape
    {
        qreal sweep = 0;
        qreal radius = 0;
    };
    QList<Shape> targetShapes() const;
    QList<Shape> currentShapes() const;
    void animateToTarget();
    void pointerAt(QPointF pos);
    QList<QRectF> legendRectsAt(qreal width) const;
    QFont legendFont() const;
    QvChartTooltip badge() const;
    qint64 total() const;
    QImage renderSections(const QList<Shape> &shapes) const;
    void paintPie(QPainter &painter);
    void paintLegend(QPainter &painter, const QRectF &clip);
    const QList<qreal> &legendTextWidths() const;

    QList<QvSpot> m_spots;
    QString m_unit;
    QList<Shape> m_from;
    QList<Shape> m_to;
    QVariantAnimation *m_animation;
    QImage m_sections;
    int m_sectionsWidth = 0;
    mutable QList<qreal> m_legendWidths;
    mutable QFont m_legendWidthsFont;
};
