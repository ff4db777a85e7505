#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class ClockTimer;
class TagScrollController;

// The jump button over a chapter tab: while the writer scrolls a long chapter by hand, a
// button that animates to the top (scrolling up) or to the end (scrolling down); hidden near
// the edges, for chapters of at most 1.5 screens, and 1500 ms after the last hand scroll.
class EditorTopBottomButtons final : public QWidget
{
    Q_OBJECT
public:
    explicit EditorTopBottomButtons(TagScrollController *scrollController,
                                    QWidget *parent = nullptr);
    ~EditorTopBottomButtons() override;

    // A scroll the writer made (wheel, touchpad, scrollbar) moved the view.
    void handleUserScroll();
    // A programmatic scroll (caret, find, animation) moved the view.
    void handleOtherScroll();
    void hide();

    bool isShown() const { return m_visible; }
    bool isTop() const { return m_isTop; }

    static constexpr int edgeDistance = 80;
    static constexpr int hideDelayMs = 1500;
    static constexpr int jumpMs = 300;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void onScroll(bool byHand);
    void setShown(bool shown, bool isTop);
    void startHideTimer();

    QPointer<TagScrollController> m_scroll;
    int m_lastPixels = 0;
    bool m_isTop = false;
    bool m_visible = false;
    std::unique_ptr<ClockTimer> m_hideTimer;
};
