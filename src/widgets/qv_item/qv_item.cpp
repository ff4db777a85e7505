#include "widgets/qv_item/qv_item.h"

#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_geometry.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

QvItem::QvItem(Options options, QWidget *parent)
    : QWidget(parent)
    , m_options(std::move(options))
{
    QvDialogAssets::ensureLoaded();
    setFixedHeight(40);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(0);

    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    names->setContentsMargins(0, 0, 0, 0);
    names->addStretch(1);
    m_name = new QvText(m_options.name);
    m_name->setFontSize(m_options.largeName ? 14 : 12);
    m_name->setColorRole(&QvBaseTheme::text66);
    // Fixed line boxes, so name and subtitle fit the 40-high row with any fallback font.
    m_name->setLineHeight(1.3);
    names->addWidget(m_name);
    if (!m_options.subtitle.isEmpty()) {
        m_subtitle = new QvText(m_options.subtitle);
        m_subtitle->setFontSize(11);
        m_subtitle->setColorRole(&QvBaseTheme::grey80);
        m_subtitle->setLineHeight(1.3);
        names->addWidget(m_subtitle);
    }
    names->addStretch(1);
    row->addLayout(names);
    row->addStretch(1);

    if (!m_options.value.isEmpty()) {
        m_value = new QvText(m_options.value);
        m_value->setFontSize(11);
        if (m_options.highlighted)
            m_value->setColorRole(&QvBaseTheme::linkBlue);
        else if (m_options.emphasised)
            m_value->setColorRole(&QvBaseTheme::text33);
        else
            m_value->setColorRole(&QvBaseTheme::grey80);
        m_value->setFontWeight(m_options.emphasised ? QFont::Bold : QFont::Normal);
        row->addWidget(m_value, 0, Qt::AlignVCenter);
    }
    if (m_options.trailing) {
        // A flexible control (a slider) takes the free room by its flex and gives way to the
        // name, which keeps its one line.
        const int flex = QvLayoutProps::flex(m_options.trailing);
        if (flex > 0)
            m_name->setSizePolicy(QSizePolicy::Minimum, m_name->sizePolicy().verticalPolicy());
        row->addWidget(m_options.trailing, flex, Qt::AlignVCenter);
    }
    if (m_options.arrow) {
        m_arrow = new QvSvg(QStringLiteral("assets/icons/ic_common_arrow_right.svg"));
        m_arrow->setSvgSize(17, 17);
        m_arrow->setFixedSize(17, 17);
        m_arrow->setColorRole(&QvBaseTheme::text99);
        row->addWidget(m_arrow, 0, Qt::AlignVCenter);
    }
    if (m_options.onTap)
        setCursor(Qt::PointingHandCursor);
}

QSize QvItem::sizeHint() const
{
    return QSize(QWidget::sizeHint().width(), 40);
}

void QvItem::mousePressEvent(QMouseEvent *event)
{
    if (!m_options.onTap || event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    event->accept();
    m_pressed = true;
}

void QvItem::mouseReleaseEvent(QMouseEvent *event)
{
    const bool pressed = m_pressed;
    m_pressed = false;
    if (pressed && m_options.onTap && rect().contains(event->position().toPoint())) {
        event->accept();
        const auto onTap = m_options.onTap;
        onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}
