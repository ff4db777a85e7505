#include "features/editor/modules/speed/speed_card.h"

#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

SpeedCard::SpeedCard(const QString &label, QWidget *parent)
    : QWidget(parent)
    , m_label(new QvText(label))
    , m_value(new QvText)
    , m_unit(new QvText)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(12, 8, 10, 8);
    column->setSpacing(2);
    m_label->setFontSize(12.5);
    m_label->setColorRole(&QvBaseTheme::text66);
    column->addWidget(m_label);
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(0);
    line->addStretch(1);
    m_value->setFontSize(13);
    m_value->setFontWeight(QFont::Bold);
    m_value->setLetterSpacing(0.7);
    m_value->setColorRole(&QvBaseTheme::text33);
    m_unit->setFontSize(12);
    m_unit->setColorRole(&QvBaseTheme::text66);
    line->addWidget(m_value, 0, Qt::AlignBottom);
    line->addWidget(m_unit, 0, Qt::AlignBottom);
    column->addLayout(line);
}

void SpeedCard::setValue(const QString &value, const QString &unit)
{
    m_value->setText(value);
    // The blank between the value and its unit belongs to the unit.
    m_unit->setText(unit.isEmpty() ? QString() : QStringLiteral(" ") + unit);
}

void SpeedCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor tint = QvThemeUtils::getColors(this).text00;
    tint.setAlphaF(0.04);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint);
    painter.drawRoundedRect(QRectF(rect()), 5, 5);
}
