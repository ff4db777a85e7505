#pragma once

#include "features/reader/widgets/custom_page_view_scroll_physics.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

class ReaderPageController;

// The reader's cover-style page view. While the position p is a whole page, page p is shown;
// while a page is being turned, page floor(p) + 1 lies still underneath and page floor(p)
// slides over it with a 10-wide shadow along its right edge. A drag of the mouse turns the
// pages (never past the first or last) and a release settles on a page with the physics'
// spring. Only the pages on screen exist as widgets; they take no mouse events themselves.
class ReaderPageView final : public QWidget
{
    Q_OBJECT
public:
    using ItemFactory = std::function<QWidget *(int index, QWidget *parent)>;

    ReaderPageView(ReaderPageController &controller, ItemFactory factory,
                   QWidget *parent = nullptr);

    static constexpr int kShadowWidth = 10;

    // The pages were replaced: every page widget is built again.
    void setPageCount(int count);
    int pageCount() const { return m_count; }
    // The widget of page index while it is on screen, else null.
    QWidget *item(int index) const { return m_items.value(index); }
    QWidget *shadow() const { return m_shadow; }
    bool isSettling() const { return m_spring.has_value(); }

Q_SIGNALS:
    // A press and release without a drag, at pos in the page's coordinates.
    void tapped(int index, QPoint pos);
    // A settling came to rest on page.
    void settled(int page);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QWidget *ensureItem(int index);
    void place();
    void startSettling(qreal velocity);
    void settleFrame();
    void stopSettling();
    qreal releaseVelocity() const;

    ReaderPageController &m_controller;
    ItemFactory m_factory;
    int m_count = 0;
    QHash<int, QWidget *> m_items;
    QWidget *m_shadow;

    bool m_pressed = false;
    bool m_dragging = false;
    qreal m_pressX = 0;
    qreal m_dragStartPixels = 0;
    struct Sample
    {
        qint64 ms;
        qreal x;
    };
    QList<Sample> m_samples;
    QElapsedTimer m_dragClock;

    std::optional<SpringSimulation> m_spring;
    int m_target = 0;
    QElapsedTimer m_settleClock;
    QTimer m_frames;
};
