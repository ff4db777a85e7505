#include "widgets/qv_item/qv_item_slider.h"

#include "core/extensions/num_unit_extension.h"
#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_geometry.h"
#include "widgets/qv_slider/qv_slider.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <cmath>

QvItemSlider::QvItemSlider(double value, std::optional<double> defaultValue, double min, double max,
                           int divisions, std::function<QString(double)> valueLabel,
                           std::function<void(double)> onChanged,
                           std::function<void(double)> onChangeEnd, QWidget *parent)
    : QWidget(parent)
    , m_default(defaultValue)
    , m_min(min)
    , m_max(max)
    , m_valueLabel(std::move(valueLabel))
    , m_onChanged(std::move(onChanged))
    , m_onChangeEnd(std::move(onChangeEnd))
{
    QvDialogAssets::ensureLoaded();
    QvLayoutProps::setFlex(this, 99);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    m_slider = new QvSlider(value, min, max, divisions);
    m_slider->setOnChanged([this](double v) {
        if (m_onChanged)
            m_onChanged(v);
    });
    m_slider->setOnChangeEnd([this](double v) {
        if (m_onChangeEnd)
            m_onChangeEnd(v);
    });
    row->addWidget(m_slider, 1);
    m_label = new QvText(labelFor(value));
    m_label->setFontSize(11.5);
    m_label->setColorRole(&QvBaseTheme::text33);
    m_label->setTextAlign(Qt::AlignHCenter);
    m_label->setMinimumWidth(qCeil(NumUnitExtension::autoSize(24)));
    m_label->setBoxMargin(QMarginsF(0, 0, 2, 0));
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    if (m_default) {
        m_reset = new QvSvg(QStringLiteral("assets/icons/ic_common_reset.png"));
        m_reset->setSvgSize(12, 12);
        m_reset->setFixedSize(12, 12);
        m_reset->setColorRole(&QvBaseTheme::textC7);
        m_reset->setCursor(Qt::PointingHandCursor);
        m_reset->installEventFilter(this);
        row->addWidget(m_reset, 0, Qt::AlignVCenter);
    }
}

double QvItemSlider::getDefValue() const
{
    const double def = m_default.value_or(m_min);
    if (def < m_min)
        return m_min;
    if (def > m_max)
        return m_max;
    return def;
}

QString QvItemSlider::labelFor(double value) const
{
    if (m_valueLabel)
        return m_valueLabel(value);
    if (std::isfinite(value) && value == std::floor(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value);
}

void QvItemSlider::setValue(double value)
{
    m_slider->setValue(value);
    m_label->setText(labelFor(value));
}

void QvItemSlider::reset()
{
    if (!m_default)
        return;
    const double def = getDefValue();
    if (m_onChanged)
        m_onChanged(def);
    if (m_onChangeEnd)
        m_onChangeEnd(def);
}

bool QvItemSlider::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_reset) {
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (m_reset->rect().contains(mouse->position().toPoint()))
                reset();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
