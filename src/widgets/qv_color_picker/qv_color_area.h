#pragma once

#include "widgets/qv_color_picker/hsv_color.h"

#include <QWidget>
#include <functional>

// The saturation (left to right) and value (top to bottom) area of one hue, or the hue bar;
// a press or a drag picks at the pointer, clamped to the area.
class QvColorArea final : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { saturationValue, hue };

    QvColorArea(Kind kind, QWidget *parent = nullptr);

    void setColor(const HsvColor &color);
    const HsvColor &color() const { return m_color; }
    void setOnChanged(std::function<void(const HsvColor &)> onChanged);

    // The colour at a point of the area (the current one with the picked parts replaced).
    HsvColor colorAt(QPointF point) const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void pick(QPointF point);
    QRectF area() const;

    Kind m_kind;
    HsvColor m_color;
    std::function<void(const HsvColor &)> m_onChanged;
};
