#pragma once

#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

// Where a child sits inside a QvStack: distances from the stack's edges; unset sides are free.
struct Position
{
    std::optional<qreal> left;
    std::optional<qreal> top;
    std::optional<qreal> right;
    std::optional<qreal> bottom;
};

// What a tap-up callback receives: the point in the widget, in the window and on the screen.
struct TapDetails
{
    QPointF localPosition;
    QPointF windowPosition;
    QPointF globalPosition;
};

// A border drawn inside the box.
struct QvBorder
{
    QColor colour;
    qreal width = 1;
};

// One shadow of a box: colour, offset and blur radius.
struct QvShadow
{
    QColor colour;
    QPointF offset;
    qreal blurRadius = 0;
};

namespace QvLayoutProps {
// A control's flex factor in a QvFlex and its Position in a QvStack travel as properties, so
// that any widget can carry them.
void setFlex(QWidget *widget, int flex);
int flex(const QWidget *widget);
void setPosition(QWidget *widget, const std::optional<Position> &position);
std::optional<Position> position(const QWidget *widget);
} // namespace QvLayoutProps

// The window-relative point of a widget-relative one (the navigator fills the window).
QPointF qvWindowPosition(const QWidget *widget, const QPointF &local);
