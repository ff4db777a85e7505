#pragma once

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <any>
#include <functional>
#include <optional>

// A drop area for drags inside the window: a widget that also derives from this. The innermost
// area under the pointer is the one entered.
class QvDropArea
{
public:
    virtual ~QvDropArea() = default;
    // Whether the area accepts the data; a release over an accepting area is a drop.
    virtual bool dragEnter(const std::any &data) = 0;
    virtual void dragMove(const std::any &) {}
    virtual void dragLeave(const std::any &) {}
    virtual void drop(const std::any &) {}
};

// Drags inside the one window on plain mouse events: a left press on the source (or any of its
// children) and a move beyond the start distance starts it; the drag image follows the pointer
// in an overlay above every route, keeping the pointer's offset from the source's corner, and
// can be scaled about its centre. Unlike a platform drag, the image can change live and tests
// can drive it with ordinary mouse events.
class QvWindowDrag final : public QObject
{
    Q_OBJECT
public:
    static constexpr int kScaleMs = 200;

    struct Options
    {
        std::function<std::any()> data;
        // The image at drag start (the source's look), before the source hides its content.
        std::function<QPixmap()> image;
        std::function<void()> onStarted;
        // The drag ended: dropped on an accepting area, or cancelled.
        std::function<void(bool dropped)> onEnd;
        // Where the image's top-left sits from the pointer; unset, the image starts over the
        // source and keeps the press's offset from the source's corner.
        std::optional<QPoint> imageOffset;
        // Where the source's top-left corner lies in the image (an image that shows more than
        // the source, above or left of it), for the image that starts over the source.
        QPoint sourceInImage;
    };

    QvWindowDrag(QWidget *source, Options options);
    ~QvWindowDrag() override;

    // The drag running now, or null.
    static QvWindowDrag *active();
    bool isDragging() const { return m_dragging; }
    // Scales the image about its centre, animated over 200 ms.
    void setImageScale(qreal scale);
    qreal imageScale() const;
    QWidget *overlay() const { return m_overlay; }
    QWidget *source() const { return m_source; }
    // Global positions of the press that started the drag and of the pointer now.
    QPoint pressPosition() const { return m_pressAt; }
    QPoint lastPosition() const { return m_lastAt; }
    // Watches a child added after construction too.
    void watch(QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void start(QPoint globalPos);
    void moveTo(QPoint globalPos);
    void finish(QPoint globalPos);
    QWidget *areaAt(QPoint globalPos) const;

    QPointer<QWidget> m_source;
    Options m_options;
    bool m_pressed = false;
    bool m_dragging = false;
    QPoint m_pressAt;
    QPoint m_offset;
    QPoint m_lastAt;
    std::any m_data;
    QPointer<QWidget> m_area;
    bool m_accepted = false;
    QPointer<QWidget> m_overlay;
};
