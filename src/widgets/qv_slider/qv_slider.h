#pragma once

#include "widgets/qv_slider/qv_slider_shapes.h"

#include <QWidget>
#include <functional>
#include <optional>

// The application's slider, drawn with the slider theme of the palettes (track height 2, active
// track `theme`, inactive 0xFFEEEEEE, the thumb shape, no overlay). With divisions the value snaps
// to them. onChanged runs while dragging (and on a click), onChangeEnd once when the drag ends.
// The value shown is the caller's: it changes only through setValue.
class QvSlider final : public QWidget
{
    Q_OBJECT
public:
    static constexpr qreal kTrackHeight = 2;
    static constexpr QRgb kInactiveTrack = 0xFFEEEEEE;

    QvSlider(double value, double min, double max, int divisions = 0, QWidget *parent = nullptr);

    void setValue(double value);
    double value() const { return m_value; }
    double minimum() const { return m_min; }
    double maximum() const { return m_max; }
    int divisions() const { return m_divisions; }
    void setOnChanged(std::function<void(double)> f) { m_onChanged = std::move(f); }
    void setOnChangeEnd(std::function<void(double)> f) { m_onChangeEnd = std::move(f); }
    // Draws tick lines on the track (the tick slider).
    void setTickShape(const std::optional<QvTickSliderTrackShape> &shape);

    QRectF trackRect() const;
    QvSliderThumbShape thumbShape() const;
    // The value at a horizontal position, snapped to the divisions.
    double valueAt(qreal x) const;
    qreal xOf(double value) const;

    QSize sizeHint() const override { return QSize(120, 24); }
    QSize minimumSizeHint() const override { return QSize(20, 24); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void dragTo(qreal x);

    double m_value;
    double m_min;
    double m_max;
    int m_divisions;
    bool m_dragging = false;
    double m_dragValue = 0;
    std::optional<QvTickSliderTrackShape> m_tick;
    std::function<void(double)> m_onChanged;
    std::function<void(double)> m_onChangeEnd;
};
