#pragma once

#include <QWidget>
#include <functional>

// What the book and group covers share: the hover flag (repainting only when the hover layer
// is on), a tap that opens the item and a tap on the more button that opens its menu.
class CoverBase : public QWidget
{
    Q_OBJECT
public:
    explicit CoverBase(bool hoverCounts, QWidget *parent = nullptr);

    bool isHovered() const { return m_hovered; }
    // Draws as if the pointer were elsewhere while set (the drag image is the item's look).
    void setHoverLayerHidden(bool hidden);
    virtual bool isOnMore(QPointF pos) const = 0;
    // Redraws the cover at another scale: its size and all that is measured by it (a cell
    // narrower than the cover shrinks it to fit).
    virtual void setScale(qreal scale) = 0;

    std::function<void()> onTap;
    std::function<void(QPoint globalPos)> onMore;

protected:
    bool hoverLayerShown() const { return m_hoverCounts && m_hovered && !m_hoverHidden; }
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_hoverCounts;
    bool m_hovered = false;
    bool m_hoverHidden = false;
    bool m_pressed = false;
};
