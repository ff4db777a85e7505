#include "features/settings/setting_radio.h"

#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QPainter>

SettingRadio::SettingRadio(const QString &label, bool selected, std::function<void()> onTap,
                           QWidget *parent)
    : QvTitleBarTapTarget(std::move(onTap), parent)
    , m_selected(selected)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kCircle + 8, 0, 4, 0);
    row->setSpacing(0);
    m_label = new QvText(label);
    m_label->setFontSize(14);
    m_label->setColorRole(&QvBaseTheme::text33);
    // The label is part of the radio's one tap target.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_label, 0, Qt::AlignVCenter);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString SettingRadio::label() const
{
    return m_label->text();
}

void SettingRadio::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void SettingRadio::paintEvent(QPaintEvent *)
{
    const QvBaseTheme palette = QvThemeUtils::getColors(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(0.5, (height() - kCircle) / 2.0 + 0.5, kCircle - 1, kCircle - 1);
    painter.setPen(QPen(m_selected ? palette.theme : palette.textAA, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle);
    if (m_selected) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette.theme);
        painter.drawEllipse(circle.center(), 3.5, 3.5);
    }
}
