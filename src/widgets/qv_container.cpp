#include "widgets/qv_container.h"

#include "widgets/qv_paint.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QGraphicsOpacityEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {
constexpr int kLongPressMs = 500;
}

QvContainer::QvContainer(QWidget *child, QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setChild(child);
}

void QvContainer::setChild(QWidget *child)
{
    if (m_child == child)
        return;
    delete m_child.data();
    m_child = child;
    if (child) {
        child->setParent(this);
        child->show();
    }
    updateGeometry();
    resizeEvent(nullptr);
}

#define QV_BOX_SETTER(name, member, type)                                                          \
    void QvContainer::name(type value)                                                             \
    {                                                                                              \
        (member) = value;                                                                          \
        updateGeometry();                                                                          \
        resizeEvent(nullptr);                                                                      \
        update();                                                                                  \
    }

QV_BOX_SETTER(setBoxWidth, m_width, qreal)
QV_BOX_SETTER(setBoxHeight, m_height, qreal)
QV_BOX_SETTER(setPadding, m_padding, const QMarginsF &)
QV_BOX_SETTER(setMargin, m_margin, const QMarginsF &)
QV_BOX_SETTER(setAlignment, m_alignment, Qt::Alignment)
QV_BOX_SETTER(setRadius, m_radius, qreal)
QV_BOX_SETTER(setBorder, m_border, const QvBorder &)
QV_BOX_SETTER(setGradient, m_gradient, const QBrush &)
QV_BOX_SETTER(setShadows, m_shadows, const QList<QvShadow> &)
QV_BOX_SETTER(setDecorationImage, m_image, const QImage &)
QV_BOX_SETTER(setColor, m_colour, const QColor &)
QV_BOX_SETTER(setPressedColor, m_pressedColour, const QColor &)
#undef QV_BOX_SETTER

void QvContainer::setHoverColor(const QColor &colour)
{
    m_hoverColour = colour;
    setAttribute(Qt::WA_Hover);
    updateInteraction();
}

void QvContainer::setOnTap(std::function<void()> onTap)
{
    m_onTap = std::move(onTap);
    updateInteraction();
}

void QvContainer::setOnTapUp(std::function<void(const TapDetails &)> onTapUp)
{
    m_onTapUp = std::move(onTapUp);
    updateInteraction();
}

void QvContainer::setOnLongPress(std::function<void()> onLongPress)
{
    m_onLongPress = std::move(onLongPress);
    updateInteraction();
}

void QvContainer::setPosition(const std::optional<Position> &position)
{
    QvLayoutProps::setPosition(this, position);
}

void QvContainer::setFlex(int flex)
{
    QvLayoutProps::setFlex(this, flex);
}

void QvContainer::setBoxOpacity(qreal opacity)
{
    if (opacity >= 1) {
        setGraphicsEffect(nullptr);
        return;
    }
    auto *effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(opacity);
    setGraphicsEffect(effect);
}

void QvContainer::updateInteraction()
{
    // The click cursor comes with a tap callback or a hover colour; a long press alone has none.
    if (m_onTap || m_onTapUp || m_hoverColour)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

std::optional<QColor> QvContainer::currentColor() const
{
    if (m_hoverColour && m_hovered)
        return m_hoverColour;
    if (m_pressedColour && m_pressed)
        return m_pressedColour;
    if (m_colourRole)
        return QvThemeUtils::getColors(this).*m_colourRole;
    return m_colour;
}

void QvContainer::setColorRole(QColor QvBaseTheme::*role)
{
    m_colourRole = role;
    update();
}

QRectF QvContainer::boxRect() const
{
    return QRectF(rect()).marginsRemoved(m_margin);
}

QSize QvContainer::childHint() const
{
    if (!m_child || m_child->isHidden())
        return QSize(0, 0);
    return m_child->sizeHint().expandedTo(m_child->minimumSizeHint()).expandedTo(QSize(0, 0));
}

QSize QvContainer::sizeHint() const
{
    const QMarginsF in = insets();
    const QSize child = childHint();
    const qreal w = m_width ? *m_width + m_margin.left() + m_margin.right()
                            : child.width() + in.left() + in.right();
    qreal h;
    if (m_height)
        h = *m_height + m_margin.top() + m_margin.bottom();
    else if (m_child && m_child->hasHeightForWidth())
        h = heightForWidth(qCeil(w));
    else
        h = child.height() + in.top() + in.bottom();
    return QSize(qCeil(w), qCeil(h));
}

QSize QvContainer::minimumSizeHint() const
{
    if (m_width && m_height)
        return sizeHint();
    const QMarginsF in = insets();
    QSize child(0, 0);
    if (m_child && !m_child->isHidden())
        child = m_child->minimumSizeHint().expandedTo(QSize(0, 0));
    return QSize(m_width ? sizeHint().width() : qCeil(child.width() + in.left() + in.right()),
                 m_height ? sizeHint().height() : qCeil(child.height() + in.top() + in.bottom()));
}

bool QvContainer::hasHeightForWidth() const
{
    return !m_height && m_child && m_child->hasHeightForWidth();
}

int QvContainer::heightForWidth(int width) const
{
    if (m_height)
        return qCeil(*m_height + m_margin.top() + m_margin.bottom());
    const QMarginsF in = insets();
    if (!m_child || m_child->isHidden())
        return qCeil(in.top() + in.bottom());
    qreal inner = width - in.left() - in.right();
    if (m_alignment)
        inner = qMin<qreal>(inner, childHint().width());
    const int child = m_child->hasHeightForWidth() ? m_child->heightForWidth(qFloor(inner))
                                                   : childHint().height();
    return qCeil(child + in.top() + in.bottom());
}

void QvContainer::resizeEvent(QResizeEvent *event)
{
    if (event)
        QWidget::resizeEvent(event);
    if (!m_child)
        return;
    const QRect inner = QRectF(rect()).marginsRemoved(insets()).toAlignedRect();
    if (!m_alignment) {
        m_child->setGeometry(inner);
        clipChild();
        return;
    }
    QSize size = childHint().boundedTo(inner.size());
    if (m_child->hasHeightForWidth())
        size.setHeight(qMin(inner.height(), m_child->heightForWidth(size.width())));
    const Qt::Alignment a = *m_alignment;
    int x = inner.left();
    int y = inner.top();
    if (a & Qt::AlignHCenter)
        x += (inner.width() - size.width()) / 2;
    else if (a & Qt::AlignRight)
        x += inner.width() - size.width();
    if (a & Qt::AlignVCenter)
        y += (inner.height() - size.height()) / 2;
    else if (a & Qt::AlignBottom)
        y += inner.height() - size.height();
    m_child->setGeometry(QRect(QPoint(x, y), size));
    clipChild();
}

bool QvContainer::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        resizeEvent(nullptr);
    }
    return QWidget::event(event);
}

void QvContainer::clipChild()
{
    // The child is cut to the box's rounded corners (a cover would show square ones).
    if (m_radius <= 0) {
        m_child->clearMask();
        return;
    }
    QPainterPath box;
    const qreal radius = QvPaint::clampRadius(boxRect(), m_radius);
    box.addRoundedRect(boxRect(), radius, radius);
    const QRegion region(box.toFillPolygon().toPolygon());
    const QRegion own = region.translated(-m_child->pos()) & QRegion(m_child->rect());
    if (own == QRegion(m_child->rect()))
        m_child->clearMask();
    else
        m_child->setMask(own);
}

void QvContainer::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF box = boxRect();
    QvPaint::box(painter, box, currentColor(), m_radius, std::nullopt, m_shadows, m_gradient);
    if (!m_image.isNull()) {
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        const qreal radius = QvPaint::clampRadius(box, m_radius);
        clip.addRoundedRect(box, radius, radius);
        painter.setClipPath(clip);
        // Covers the box, like a cover fit.
        const QSizeF scaled =
            QSizeF(m_image.size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        painter.drawImage(
            QRectF(box.center() - QPointF(scaled.width() / 2, scaled.height() / 2), scaled),
            m_image);
        painter.restore();
    }
    if (m_border)
        QvPaint::box(painter, box, std::nullopt, m_radius, m_border);
}

void QvContainer::setPressed(bool pressed)
{
    if (m_pressed == pressed)
        return;
    m_pressed = pressed;
    update();
}

void QvContainer::mousePressEvent(QMouseEvent *event)
{
    if (!hasGestureDetector() || event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    setPressed(true);
    m_longPressed = false;
    if (m_onLongPress) {
        if (!m_longPressTimer) {
            m_longPressTimer = new QTimer(this);
            m_longPressTimer->setSingleShot(true);
            connect(m_longPressTimer, &QTimer::timeout, this, [this] {
                if (!m_pressed)
                    return;
                m_longPressed = true;
                setPressed(false);
                if (m_onLongPress)
                    m_onLongPress();
            });
        }
        m_longPressTimer->start(kLongPressMs);
    }
}

void QvContainer::mouseReleaseEvent(QMouseEvent *event)
{
    if (!hasGestureDetector() || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    event->accept();
    if (m_longPressTimer)
        m_longPressTimer->stop();
    const bool wasPressed = m_pressed;
    const bool inside = rect().contains(event->position().toPoint());
    if (m_longPressed || !wasPressed) {
        setPressed(false);
        return;
    }
    QPointer<QvContainer> self(this);
    if (inside && m_onTapUp)
        m_onTapUp({event->position(), qvWindowPosition(this, event->position()),
                   event->globalPosition()});
    if (!self)
        return;
    setPressed(false);
    if (inside && m_onTap)
        m_onTap();
}

void QvContainer::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    if (m_hoverColour) {
        m_hovered = true;
        update();
    }
}

void QvContainer::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    if (m_hovered) {
        m_hovered = false;
        update();
    }
}
