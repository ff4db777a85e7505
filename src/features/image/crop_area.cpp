#include "features/image/crop_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

CropArea::CropArea(QImage image, qreal aspect, QWidget *parent)
    : QWidget(parent)
    , m_image(std::move(image))
    , m_aspect(aspect > 0 ? aspect : 1)
{
    setMouseTracking(true);
}

QSize CropArea::sizeHint() const
{
    return {360, 400};
}

QRectF CropArea::pictureRect() const
{
    if (m_image.isNull())
        return {};
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    return {(width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
            fitted.height()};
}

void CropArea::resetSelection()
{
    // The largest rectangle of the aspect inside the picture, centred.
    const QRectF picture = pictureRect();
    QSizeF size(picture.width(), picture.width() / m_aspect);
    if (size.height() > picture.height())
        size = QSizeF(picture.height() * m_aspect, picture.height());
    m_selection = QRectF(picture.center() - QPointF(size.width() / 2, size.height() / 2), size);
    update();
}

void CropArea::setSelection(QRectF rect)
{
    const QRectF picture = pictureRect();
    // Keep the aspect and the rectangle inside the picture.
    rect.setHeight(rect.width() / m_aspect);
    if (rect.width() > picture.width()) {
        rect.setWidth(picture.width());
        rect.setHeight(rect.width() / m_aspect);
    }
    if (rect.height() > picture.height()) {
        rect.setHeight(picture.height());
        rect.setWidth(rect.height() * m_aspect);
    }
    rect.moveLeft(qBound(picture.left(), rect.left(), picture.right() - rect.width()));
    rect.moveTop(qBound(picture.top(), rect.top(), picture.bottom() - rect.height()));
    m_selection = rect;
    update();
}

QRect CropArea::selectionInImage() const
{
    const QRectF picture = pictureRect();
    if (picture.isEmpty())
        return {};
    const qreal factor = m_image.width() / picture.width();
    const QRectF inImage((m_selection.left() - picture.left()) * factor,
                         (m_selection.top() - picture.top()) * factor,
                         m_selection.width() * factor, m_selection.height() * factor);
    return inImage.toRect().intersected(m_image.rect());
}

void CropArea::resizeEvent(QResizeEvent *)
{
    resetSelection();
}

void CropArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.fillRect(rect(), Qt::white);
    painter.drawImage(pictureRect(), m_image);
    QPainterPath mask;
    mask.addRect(pictureRect());
    QPainterPath hole;
    hole.addRect(m_selection);
    painter.fillPath(mask.subtracted(hole), QColor(0, 0, 0, 120));
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawRect(m_selection);
    const QRectF handle(m_selection.bottomRight() - QPointF(kHandle, kHandle), QSizeF(kHandle, kHandle));
    painter.fillRect(handle, Qt::white);
}

void CropArea::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    const QRectF handle(m_selection.bottomRight() - QPointF(kHandle, kHandle),
                        QSizeF(kHandle * 2, kHandle * 2));
    if (handle.contains(at))
        m_grab = Grab::Resize;
    else if (m_selection.contains(at))
        m_grab = Grab::Move;
    m_last = at;
}

void CropArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF delta = event->position() - m_last;
    m_last = event->position();
    if (m_grab == Grab::Move) {
        setSelection(m_selection.translated(delta));
    } else if (m_grab == Grab::Resize) {
        QRectF grown = m_selection;
        grown.setWidth(qMax<qreal>(kHandle * 2, m_selection.width() + delta.x()));
        setSelection(grown);
    }
}

void CropArea::mouseReleaseEvent(QMouseEvent *)
{
    m_grab = Grab::None;
}
