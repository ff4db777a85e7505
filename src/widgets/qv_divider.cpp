#include "widgets/qv_divider.h"

#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>

QvDivider::QvDivider(QWidget *parent)
    : QvDivider(std::nullopt, 0.5, std::nullopt, {}, parent)
{}

QvDivider::QvDivider(std::optional<qreal> width, std::optional<qreal> height,
                     std::optional<QColor> colour, QMarginsF margin, QWidget *parent)
    : QWidget(parent)
    , m_width(width)
    , m_height(height)
    , m_colour(std::move(colour))
    , m_margin(margin)
{
    setAttribute(Qt::WA_TranslucentBackground);
    applyPolicy();
}

void QvDivider::applyPolicy()
{
    setSizePolicy(m_width ? QSizePolicy::Fixed : QSizePolicy::Expanding,
                  m_height ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    updateGeometry();
    update();
}

void QvDivider::setLineWidth(std::optional<qreal> width)
{
    m_width = width;
    applyPolicy();
}

void QvDivider::setLineHeight(std::optional<qreal> height)
{
    m_height = height;
    applyPolicy();
}

void QvDivider::setColor(const std::optional<QColor> &colour)
{
    m_colour = colour;
    update();
}

void QvDivider::setMargin(const QMarginsF &margin)
{
    m_margin = margin;
    applyPolicy();
}

void QvDivider::setColorRole(QColor QvBaseTheme::*role)
{
    m_role = role;
    m_colour.reset();
    update();
}

QColor QvDivider::currentColor() const
{
    return m_colour ? *m_colour : QvThemeUtils::getColors(this).*m_role;
}

QSize QvDivider::sizeHint() const
{
    // Hairlines of half a pixel still take a whole device pixel row.
    const qreal w = m_width.value_or(0) + m_margin.left() + m_margin.right();
    const qreal h = m_height.value_or(0) + m_margin.top() + m_margin.bottom();
    return QSize(qCeil(w), qCeil(h));
}

void QvDivider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF box = QRectF(rect()).marginsRemoved(m_margin);
    if (m_height)
        box.setHeight(*m_height);
    if (m_width)
        box.setWidth(*m_width);
    painter.fillRect(box, currentColor());
}
