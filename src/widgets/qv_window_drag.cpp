#include "widgets/qv_window_drag.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace {
QPointer<QvWindowDrag> g_active;

// The drag image above everything in the window; it takes no mouse events, so the areas under
// it are found.
class DragOverlay final : public QWidget
{
public:
    DragOverlay(QWidget *window, QPixmap image)
        : QWidget(window)
        , m_image(std::move(image))
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(window->rect());
        m_animation.setDuration(QvWindowDrag::kScaleMs);
        m_animation.setEasingCurve(QEasingCurve::OutCubic);
        QObject::connect(&m_animation, &QVariantAnimation::valueChanged, this,
                         [this](const QVariant &value) {
                             m_scale = value.toReal();
                             update();
                         });
        raise();
        show();
    }

    void moveImage(QPoint topLeft)
    {
        m_topLeft = topLeft;
        update();
    }
    void scaleTo(qreal scale)
    {
        if (qFuzzyCompare(scale, m_target))
            return;
        m_target = scale;
        m_animation.stop();
        m_animation.setStartValue(m_scale);
        m_animation.setEndValue(scale);
        m_animation.start();
    }
    qreal target() const { return m_target; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QSizeF size = m_image.deviceIndependentSize();
        const QPointF centre = QPointF(m_topLeft) + QPointF(size.width() / 2, size.height() / 2);
        painter.translate(centre);
        painter.scale(m_scale, m_scale);
        painter.drawPixmap(QPointF(-size.width() / 2, -size.height() / 2), m_image);
    }

private:
    QPixmap m_image;
    QPoint m_topLeft;
    qreal m_scale = 1;
    qreal m_target = 1;
    QVariantAnimation m_animation;
};
} // namespace

QvWindowDrag::QvWindowDrag(QWidget *source, Options options)
    : QObject(source)
    , m_source(source)
    , m_options(std::move(options))
{
    watch(source);
}

QvWindowDrag::~QvWindowDrag()
{
    if (m_dragging) {
        qApp->removeEventFilter(this);
        g_active = nullptr;
    }
    delete m_overlay.data();
}

QvWindowDrag *QvWindowDrag::active()
{
    return g_active;
}

void QvWindowDrag::watch(QWidget *widget)
{
    widget->installEventFilter(this);
    for (QWidget *child : widget->findChildren<QWidget *>())
        child->installEventFilter(this);
}

void QvWindowDrag::setImageScale(qreal scale)
{
    if (auto *overlay = static_cast<DragOverlay *>(m_overlay.data()))
        overlay->scaleTo(scale);
}

qreal QvWindowDrag::imageScale() const
{
    auto *overlay = static_cast<DragOverlay *>(m_overlay.data());
    return overlay ? overlay->target() : 1;
}

bool QvWindowDrag::eventFilter(QObject *watched, QEvent *event)
{
    // While dragging the filter sits on the application too; a move reaches it once per
    // widget it propagates to, and the first one is taken.
    if (m_dragging && !watched->isWidgetType())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && !g_active) {
            m_pressed = true;
            m_pressAt = mouse->globalPosition().toPoint();
        }
        return false;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (!m_pressed || !(mouse->buttons() & Qt::LeftButton))
            return false;
        const QPoint at = mouse->globalPosition().toPoint();
        if (!m_dragging) {
            if ((at - m_pressAt).manhattanLength() < QApplication::startDragDistance())
                return false;
            start(at);
        }
        moveTo(at);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        m_pressed = false;
        if (!m_dragging)
            return false;
        finish(mouse->globalPosition().toPoint());
        return true;
    }
    default:
        return false;
    }
}

void QvWindowDrag::start(QPoint globalPos)
{
    if (!m_source)
        return;
    m_dragging = true;
    g_active = this;
    // From here the drag takes every move and the release, wherever they are delivered (the
    // source may change under the pointer while the list reorders).
    qApp->installEventFilter(this);
    m_data = m_options.data ? m_options.data() : std::any();
    const QPoint corner = m_source->mapToGlobal(QPoint(0, 0));
    // The image starts exactly over the source and keeps the press's offset from its corner.
    m_offset = m_options.imageOffset ? -*m_options.imageOffset
                                     : m_pressAt - corner + m_options.sourceInImage;
    m_lastAt = globalPos;
    QWidget *window = m_source->window();
    m_overlay = new DragOverlay(window, m_options.image ? m_options.image() : m_source->grab());
    static_cast<DragOverlay *>(m_overlay.data())
        ->moveImage(window->mapFromGlobal(
            m_options.imageOffset ? globalPos - m_offset : corner - m_options.sourceInImage));
    if (m_options.onStarted)
        m_options.onStarted();
}

QWidget *QvWindowDrag::areaAt(QPoint globalPos) const
{
    if (!m_source)
        return nullptr;
    QWidget *window = m_source->window();
    for (QWidget *w = window->childAt(window->mapFromGlobal(globalPos)); w; w = w->parentWidget()) {
        if (dynamic_cast<QvDropArea *>(w))
            return w;
    }
    return nullptr;
}

void QvWindowDrag::moveTo(QPoint globalPos)
{
    m_lastAt = globalPos;
    if (auto *overlay = static_cast<DragOverlay *>(m_overlay.data())) {
        overlay->moveImage(overlay->parentWidget()->mapFromGlobal(globalPos - m_offset));
        overlay->raise();
    }
    QWidget *area = areaAt(globalPos);
    if (area != m_area) {
        if (auto *old = dynamic_cast<QvDropArea *>(m_area.data()))
            old->dragLeave(m_data);
        m_area = area;
        m_accepted = false;
        if (auto *entered = dynamic_cast<QvDropArea *>(area))
            m_accepted = entered->dragEnter(m_data);
    }
    // The enter may have reordered the areas; the one under the pointer is told of the move.
    if (auto *current = dynamic_cast<QvDropArea *>(m_area.data()))
        current->dragMove(m_data);
}

void QvWindowDrag::finish(QPoint globalPos)
{
    moveTo(globalPos);
    auto *area = dynamic_cast<QvDropArea *>(m_area.data());
    const bool dropped = area && m_accepted;
    if (dropped)
        area->drop(m_data);
    else if (area)
        area->dragLeave(m_data);
    m_dragging = false;
    qApp->removeEventFilter(this);
    m_area = nullptr;
    m_accepted = false;
    g_active = nullptr;
    delete m_overlay.data();
    const auto onEnd = m_options.onEnd;
    if (onEnd)
        onEnd(dropped);
}
