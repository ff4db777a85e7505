#pragma once

#include "widgets/qv_geometry.h"
#include "widgets/qv_theme/qv_base_theme.h"

#include <QBrush>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

// The application's box: a child inside padding on a painted decoration (colour, pressed and
// hover colours, corner radius, border, gradient, shadows, picture), with margin, fixed size,
// alignment of the child, tap, tap-up and long-press callbacks, opacity and visibility.
class QvContainer : public QWidget
{
    Q_OBJECT
public:
    explicit QvContainer(QWidget *child = nullptr, QWidget *parent = nullptr);

    // Takes ownership; the previous child is deleted.
    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }

    void setBoxWidth(qreal width);
    void setBoxHeight(qreal height);
    void setColor(const QColor &colour);
    // The background taken from the palette in force at paint time.
    void setColorRole(QColor QvBaseTheme::*role);
    void setPressedColor(const QColor &colour);
    void setHoverColor(const QColor &colour);
    void setPadding(const QMarginsF &padding);
    void setMargin(const QMarginsF &margin);
    // Without an alignment the child fills the box; with one it keeps its own size.
    void setAlignment(Qt::Alignment alignment);
    void setRadius(qreal radius);
    void setBorder(const QvBorder &border);
    void setGradient(const QBrush &gradient);
    void setShadows(const QList<QvShadow> &shadows);
    void setDecorationImage(const QImage &image);
    void setOnTap(std::function<void()> onTap);
    void setOnTapUp(std::function<void(const TapDetails &)> onTapUp);
    void setOnLongPress(std::function<void()> onLongPress);
    void setPosition(const std::optional<Position> &position);
    void setFlex(int flex);
    void setShown(bool visible) { setVisible(visible); }
    void setBoxOpacity(qreal opacity);

    bool isPressed() const { return m_pressed; }
    bool isHovered() const { return m_hovered; }
    bool hasGestureDetector() const { return m_onTap || m_onTapUp || m_onLongPress; }
    // The background painted now: hover colour while hovered, else pressed colour while
    // pressed, else the colour.
    std::optional<QColor> currentColor() const;
    QRectF boxRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;

private:
    void clipChild();
    void updateInteraction();
    void setPressed(bool pressed);
    QMarginsF insets() const { return m_margin + m_padding; }
    QSize childHint() const;

    QPointer<QWidget> m_child;
    std::optional<qreal> m_width;
    std::optional<qreal> m_height;
    std::optional<QColor> m_colour;
    QColor QvBaseTheme::*m_colourRole = nullptr;
    std::optional<QColor> m_pressedColour;
    std::optional<QColor> m_hoverColour;
    QMarginsF m_padding;
    QMarginsF m_margin;
    std::optional<Qt::Alignment> m_alignment;
    qreal m_radius = 0;
    std::optional<QvBorder> m_border;
    std::optional<QBrush> m_gradient;
    QList<QvShadow> m_shadows;
    QImage m_image;
    std::function<void()> m_onTap;
    std::function<void(const TapDetails &)> m_onTapUp;
    std::function<void()> m_onLongPress;
    bool m_pressed = false;
    bool m_hovered = false;
    bool m_longPressed = false;
    QTimer *m_longPressTimer = nullptr;
};
