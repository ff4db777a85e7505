#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <optional>

// A small colour square with a thin border; empty (transparent) without a colour. It reacts
// on tap-up and passes the tap's position in window coordinates (where the colour popup goes).
class EditorColorSwatch final : public QWidget
{
    Q_OBJECT
public:
    explicit EditorColorSwatch(QWidget *parent = nullptr);

    void setColor(std::optional<QColor> color);
    std::optional<QColor> color() const { return m_color; }
    void setOnTapUp(std::function<void(QPointF windowPosition)> onTapUp);

    QSize sizeHint() const override { return QSize(28, 20); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::optional<QColor> m_color;
    std::function<void(QPointF)> m_onTapUp;
};
