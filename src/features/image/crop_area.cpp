#include "features/image/crop_area.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace {
// The frame and the corner marks are white edged with a dark line, so they show on a light
// picture and on the white around it alike.
const QColor kEdge(0, 0, 0, 110);
const QColor kMask(0, 0, 0, 120);
constexpr qreal kMarkLength = 16;
constexpr qreal kMarkWidth = 3;
} // namespace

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
    // Inside the largest rectangle of the aspect the picture holds, centred: a rectangle as
    // large as the picture would hide its own frame on the picture's edge and leave no mask.
    const QRectF picture = pictureRect();
    QSizeF size(picture.width(), picture.width() / m_aspect);
    if (size.height() > picture.height())
        size = QSizeF(picture.height() * m_aspect, picture.height());
    size *= kInitialShare;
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

QPointF CropArea::cornerOf(const QRectF &rect, Corner corner)
{
    switch (corner) {
    case Corner::TopLeft:
        return rect.topLeft();
    case Corner::TopRight:
        return rect.topRight();
    case Corner::BottomLeft:
        return rect.bottomLeft();
    case Corner::BottomRight:
        break;
    }
    return rect.bottomRight();
}

std::optional<CropArea::Corner> CropArea::cornerAt(QPointF at) const
{
    for (Corner corner :
         {Corner::BottomRight, Corner::TopLeft, Corner::TopRight, Corner::BottomLeft}) {
        const QPointF point = cornerOf(m_selection, corner);
        if (qAbs(at.x() - point.x()) <= kHandle && qAbs(at.y() - point.y()) <= kHandle)
            return corner;
    }
    return std::nullopt;
}

void CropArea::resizeFrom(Corner corner, QPointF to)
{
    const QRectF picture = pictureRect();
    const bool right = corner == Corner::TopRight || corner == Corner::BottomRight;
    const bool bottom = corner == Corner::BottomLeft || corner == Corner::BottomRight;
    // The opposite corner stays where it is.
    const QPointF anchor(right ? m_selection.left() : m_selection.right(),
                         bottom ? m_selection.top() : m_selection.bottom());
    const qreal roomWidth = right ? picture.right() - anchor.x() : anchor.x() - picture.left();
    const qreal roomHeight = bottom ? picture.bottom() - anchor.y() : anchor.y() - picture.top();
    const qreal room = qMin(roomWidth, roomHeight * m_aspect);
    // The pointer's two distances from the anchor, as widths, meet halfway.
    qreal width = (qAbs(to.x() - anchor.x()) + qAbs(to.y() - anchor.y()) * m_aspect) / 2;
    width = qBound(qMin<qreal>(kHandle * 2, room), width, room);
    const qreal height = width / m_aspect;
    m_selection = QRectF(right ? anchor.x() : anchor.x() - width,
                         bottom ? anchor.y() : anchor.y() - height, width, height);
    update();
}

QRect CropArea::selectionInImage() const
{
    const QRectF picture = pictureRect();
    if (picture.isEmpty())
        return {};
    const qreal factor = m_image.width() / picture.width();
    const QRectF inImage((m_selection.left() - picture.left()) * factor,
                         (m_selection.top() - picture.top()) * factor, m_selection.width() * factor,
                         m_selection.height() * factor);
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
    painter.fillPath(mask.subtracted(hole), kMask);

    // Thirds, then the frame: a white line with a dark edge just outside it.
    painter.setPen(QPen(QColor(255, 255, 255, 110), 1));
    for (int i = 1; i < 3; ++i) {
        const qreal x = m_selection.left() + m_selection.width() * i / 3;
        const qreal y = m_selection.top() + m_selection.height() * i / 3;
        painter.drawLine(QPointF(x, m_selection.top()), QPointF(x, m_selection.bottom()));
        painter.drawLine(QPointF(m_selection.left(), y), QPointF(m_selection.right(), y));
    }
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(kEdge, 1));
    painter.drawRect(m_selection.adjusted(-1.5, -1.5, 1.5, 1.5));
    painter.setPen(QPen(Qt::white, 1.5));
    painter.drawRect(m_selection.adjusted(-0.25, -0.25, 0.25, 0.25));

    // A mark on each corner, each of which resizes the rectangle.
    const qreal out = kMarkWidth / 2;
    for (Corner corner :
         {Corner::TopLeft, Corner::TopRight, Corner::BottomLeft, Corner::BottomRight}) {
        const QPointF point = cornerOf(m_selection, corner);
        const qreal sx = corner == Corner::TopLeft || corner == Corner::BottomLeft ? 1 : -1;
        const qreal sy = corner == Corner::TopLeft || corner == Corner::TopRight ? 1 : -1;
        const QPointF tip = point + QPointF(-sx * out, -sy * out);
        QPainterPath mark;
        mark.moveTo(tip + QPointF(sx * kMarkLength, 0));
        mark.lineTo(tip);
        mark.lineTo(tip + QPointF(0, sy * kMarkLength));
        painter.setPen(QPen(kEdge, kMarkWidth + 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPath(mark);
        painter.setPen(QPen(Qt::white, kMarkWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawPath(mark);
    }
}

void CropArea::updateCursor(QPointF at)
{
    if (m_grab == Grab::Move) {
        setCursor(Qt::SizeAllCursor);
        return;
    }
    const std::optional<Corner> corner = m_grab == Grab::Resize ? m_corner : cornerAt(at);
    if (corner) {
        const bool falling = *corner == Corner::TopLeft || *corner == Corner::BottomRight;
        setCursor(falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
    } else if (m_selection.contains(at)) {
        setCursor(Qt::SizeAllCursor);
    } else {
        unsetCursor();
    }
}

void CropArea::mousePressEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    if (const std::optional<Corner> corner = cornerAt(at)) {
        m_grab = Grab::Resize;
        m_corner = *corner;
        m_last = at - cornerOf(m_selection, *corner);
    } else if (m_selection.contains(at)) {
        m_grab = Grab::Move;
        m_last = at;
    }
}

void CropArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF at = event->position();
    if (m_grab == Grab::Move) {
        setSelection(m_selection.translated(at - m_last));
        m_last = at;
    } else if (m_grab == Grab::Resize) {
        resizeFrom(m_corner, at - m_last);
    }
    updateCursor(at);
}

void CropArea::mouseReleaseEvent(QMouseEvent *event)
{
    m_grab = Grab::None;
    updateCursor(event->position());
}
