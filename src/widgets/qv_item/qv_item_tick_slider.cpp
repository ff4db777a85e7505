#include "widgets/qv_item/qv_item_tick_slider.h"

#include "core/extensions/num_unit_extension.h"
#include "widgets/qv_geometry.h"
#include "widgets/qv_slider/qv_slider.h"
#include "widgets/qv_theme/qv_theme_settings.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

static constexpr int kGap = 6;

QvItemTickSlider::QvItemTickSlider(double value, double min, double max, int divisions,
                                   std::function<void(double)> onChanged, QStringList tickLabels,
                                   QMarginsF padding, QWidget *parent)
    : QWidget(parent)
    , m_min(min)
    , m_max(max)
    , m_divisions(divisions)
    , m_labels(std::move(tickLabels))
    , m_padding(padding)
{
    QvLayoutProps::setFlex(this, 99);
    m_slider = new QvSlider(value, min, max, divisions, this);
    QvTickSliderTrackShape tick;
    tick.divisions = divisions;
    tick.tickColor = QvThemeUtils::getColors(this).textAA;
    tick.tickExtent = 3;
    m_slider->setTickShape(tick);
    m_slider->setOnChanged([this, onChanged = std::move(onChanged)](double v) {
        if (onChanged)
            onChanged(v);
    });
    QObject::connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, [this] {
        QvTickSliderTrackShape shape;
        shape.divisions = m_divisions;
        shape.tickColor = QvThemeUtils::getColors(this).textAA;
        m_slider->setTickShape(shape);
        update();
    });
}

int QvItemTickSlider::currentIndex(double value, double min, double max, int divisions)
{
    if (max <= min || divisions <= 0)
        return 0;
    const long index = std::lround((value - min) / (max - min) * divisions);
    return static_cast<int>(qBound(0L, index, static_cast<long>(divisions)));
}

int QvItemTickSlider::currentIndex() const
{
    return currentIndex(m_slider->value(), m_min, m_max, m_divisions);
}

qreal QvItemTickSlider::labelSidePadding()
{
    const qreal overlayWidth = 0;
    const qreal thumbWidth = QvSliderThumbShape().preferredSize().width();
    return qMax(overlayWidth, thumbWidth) / 2;
}

qreal QvItemTickSlider::labelFontSize() const
{
    return NumUnitExtension::autoSize(12.5) * QvThemeSettings::textScale();
}

QFont QvItemTickSlider::labelFont() const
{
    QFont font = this->font();
    font.setPixelSize(qMax(1, qRound(labelFontSize())));
    return font;
}

qreal QvItemTickSlider::stripHeight() const
{
    const QFontMetricsF metrics(labelFont());
    qreal tallest = 0;
    for (const QString &label : m_labels)
        tallest = qMax(tallest,
                       label.isEmpty() ? metrics.height() : metrics.boundingRect(label).height());
    return qMax(tallest, metrics.height());
}

QRectF QvItemTickSlider::labelRect(int index) const
{
    const QFontMetricsF metrics(labelFont());
    const qreal side = labelSidePadding();
    const qreal left = m_padding.left() + side;
    const qreal w = width() - m_padding.left() - m_padding.right() - 2 * side;
    const int n = static_cast<int>(m_labels.size());
    const qreal center = n < 2 ? w / 2 : w / (n - 1) * index;
    const qreal labelWidth = metrics.horizontalAdvance(m_labels.value(index));
    const qreal top = m_slider->geometry().bottom() + 1 + kGap;
    return QRectF(left + center - labelWidth / 2, top, labelWidth, stripHeight());
}

QColor QvItemTickSlider::labelColor(int index) const
{
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    return index == currentIndex() ? colours.theme : colours.text66;
}

void QvItemTickSlider::setValue(double value)
{
    m_slider->setValue(value);
    update();
}

QSize QvItemTickSlider::sizeHint() const
{
    return QSize(200, qCeil(m_padding.top() + m_slider->sizeHint().height() + kGap + stripHeight() +
                            m_padding.bottom()));
}

void QvItemTickSlider::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_slider->setGeometry(qRound(m_padding.left()), qRound(m_padding.top()),
                          qRound(width() - m_padding.left() - m_padding.right()),
                          m_slider->sizeHint().height());
}

void QvItemTickSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(labelFont());
    for (int i = 0; i < m_labels.size(); ++i) {
        if (m_labels[i].isEmpty())
            continue;
        painter.setPen(labelColor(i));
        painter.drawText(labelRect(i), Qt::AlignHCenter | Qt::AlignTop, m_labels[i]);
    }
}
