#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class ClockTimer;
class TagScrollController;

// The quick-scroll thumb at the right edge of a chapter tab: its place mirrors the scroll
// position, dragging it moves through the chapter in proportion. Shown while the writer
// scrolls by hand or drags it, hidden 1500 ms later; absent while nothing scrolls.
class QuickScrollSlider final : public QWidget
{
    Q_OBJECT
public:
    explicit QuickScrollSlider(TagScrollController *scrollController, QWidget *parent = nullptr);
    ~QuickScrollSlider() override;

    void handleUserScroll();
    void handleOtherScroll();
    void hide();

    bool isShown() const { return m_visible; }
    bool isDragging() const { return m_isDragging; }
    qreal buttonTop() const { return m_buttonTop; }
    QRectF thumbRect() const;
    // Clamp(offset / max, 0, 1) x track; 0 while the track or the extent is not above 0.
    static qreal calculateButtonTop(int offset, int maxExtent, qreal track);

    static constexpr int buttonWidth = 32;
    static constexpr int buttonHeight = 40;
    static constexpr int hideDelayMs = 1500;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    qreal track() const;
    void updateButtonPosition();
    void showAndScheduleHide();
    void finishDragging();
    void setShown(bool shown);

    QPointer<TagScrollController> m_scroll;
    qreal m_buttonTop = 0;
    bool m_isDragging = false;
    bool m_visible = false;
    qreal m_dragLastY = 0;
    std::unique_ptr<ClockTimer> m_hideTimer;
};
