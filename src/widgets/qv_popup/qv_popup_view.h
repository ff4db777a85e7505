#pragma once

#include "widgets/qv_popup/qv_popup_item.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>
#include <functional>

// The floating frame of a popup or context menu, a child of the navigator (never a Qt::Popup
// window). It opens 1 px right of and below its point, pushed back to end 6 px before the right
// and bottom edges, and closes on a press outside it (which still reaches the widget below),
// on Escape (which it takes), and when the window moves or is resized.
class QvPopupView final : public QWidget
{
    Q_OBJECT
public:
    // position is in the coordinates of parent (the navigator, which fills the window).
    QvPopupView(QPointF position, std::function<void()> onClose, QWidget *child, QWidget *parent);
    ~QvPopupView() override;

    // The number of popup views alive in the application; the editor's Escape handling reads it.
    static int shownCount();

    // The frame (card) in parent coordinates: the widget itself. Its shadow is a widget of its
    // own beneath it that takes no mouse events, so a press on the shadow reaches what is below.
    QRect frameGeometry() const;
    QWidget *child() const { return m_child; }

    // PopupUtils::dismiss(), then the close callback.
    void closePopup();

    // Where a frame of size frame opens for point in an area of size area (the placement rule).
    static QPoint placement(QPointF point, QSize frame, QSize area, int bottomInset = 0);

    static constexpr int shadowMargin = 6;
    static constexpr int verticalPadding = 5;
    static constexpr int radius = 5;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void place();
    void followWithShadow();
    QPointF m_position;
    std::function<void()> m_onClose;
    QPointer<QWidget> m_child;
    QPointer<QWidget> m_window;
    QPointer<QWidget> m_shadow;
    bool m_closing = false;
};
