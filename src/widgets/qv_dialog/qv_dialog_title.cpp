#include "widgets/qv_dialog/qv_dialog_title.h"

#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_tooltip.h"

#include <QHBoxLayout>

QvDialogTitle::QvDialogTitle(const QString &title, const QString &helpText, QWidget *parent)
    : QWidget(parent)
{
    QvDialogAssets::ensureLoaded();
    if (title.isEmpty()) {
        setFixedHeight(0);
        return;
    }
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 16, 10);
    row->setSpacing(6);
    m_title = new QvText(title);
    m_title->setFontSize(16);
    m_title->setFontWeight(QFont::Bold);
    m_title->setColorRole(&QvBaseTheme::text33);
    row->addWidget(m_title);
    if (!helpText.isEmpty()) {
        m_help = new QvSvg(QStringLiteral("assets/icons/ic_common_helper.svg"));
        m_help->setSvgSize(14, 14);
        m_help->setFixedSize(14, 14);
        m_help->setColorRole(&QvBaseTheme::text33);
        m_help->setCursor(Qt::PointingHandCursor);
        m_help->setToolTip(helpText);
        new QvTooltip(m_help, helpText);
        row->addWidget(m_help);
    }
    row->addStretch(1);
}

QSize QvDialogTitle::sizeHint() const
{
    if (!m_title)
        return QSize(0, 0);
    return QWidget::sizeHint();
}
