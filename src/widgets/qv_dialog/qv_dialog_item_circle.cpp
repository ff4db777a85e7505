#include "widgets/qv_dialog/qv_dialog_item_circle.h"

#include "core/extensions/num_unit_extension.h"
#include "widgets/qv_container.h"
#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"

#include <QMouseEvent>
#include <QVBoxLayout>

QvDialogItemCircle::QvDialogItemCircle(const QString &label, const QString &iconPath, bool isDanger,
                                       std::function<void()> onTap, QWidget *parent)
    : QWidget(parent)
    , m_onTap(std::move(onTap))
{
    QvDialogAssets::ensureLoaded();
    const qreal tile = NumUnitExtension::autoSize(52);
    auto *icon = new QvSvg(iconPath);
    icon->setSvgSize(tile - 30, tile - 30);
    icon->setColorRole(&QvBaseTheme::text33);
    auto *circle = new QvContainer(icon);
    circle->setBoxWidth(tile);
    circle->setBoxHeight(tile);
    circle->setPadding(QMarginsF(15, 15, 15, 15));
    circle->setRadius(tile / 2);
    circle->setColorRole(&QvBaseTheme::blockF4);
    circle->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label = new QvText(label);
    m_label->setFontSize(13);
    m_label->setMaxLines(1);
    m_label->setElide(true);
    m_label->setTextAlign(Qt::AlignHCenter);
    m_label->setColorRole(isDanger ? &QvBaseTheme::danger : &QvBaseTheme::grey80);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(circle, 0, Qt::AlignHCenter);
    column->addWidget(m_label);
    setCursor(Qt::PointingHandCursor);
}

void QvDialogItemCircle::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
        m_onTap) {
        event->accept();
        m_onTap();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void QvDialogItemCircle::mousePressEvent(QMouseEvent *event)
{
    // Taken, so the release comes here.
    event->accept();
}
