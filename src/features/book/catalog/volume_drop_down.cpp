#include "features/book/catalog/volume_drop_down.h"

#include "core/utils/async_utils.h"
#include "core/utils/string_utils.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

VolumeDropDown::VolumeDropDown(VolumeChoiceLogic *logic, qreal fontSize, QWidget *parent)
    : QWidget(parent)
    , m_logic(logic)
    , m_fontSize(fontSize)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(36);
    logic->selectItem.watch(this, [this] { update(); });
}

QSize VolumeDropDown::sizeHint() const
{
    return QSize(200, 36);
}

void VolumeDropDown::openList()
{
    if (!m_logic)
        return;
    QList<QvPopupItem> items;
    for (const DropDownItem &item : m_logic->items()) {
        QvPopupItem entry;
        entry.title = StringUtils::isolated(item.name);
        const QPointer<VolumeChoiceLogic> logic = m_logic;
        entry.onTap = [logic, item] {
            if (logic)
                logic->select(item);
        };
        items.append(entry);
    }
    const QPoint at = mapTo(window(), QPoint(0, height()));
    unawaited(PopupUtils::showList(this, items, at));
}

void VolumeDropDown::paintEvent(QPaintEvent *)
{
    if (!m_logic)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    QFont font;
    font.setPixelSize(qRound(m_fontSize));
    painter.setFont(font);
    painter.setPen(colours.text33);
    const QRect text = rect().adjusted(0, 0, -24, 0);
    painter.drawText(
        text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine,
        QFontMetrics(font).elidedText(StringUtils::isolated(m_logic->selectItem.get().name),
                                      Qt::ElideRight, text.width()));
    QPainterPath arrow;
    const QPointF c(width() - 12, height() / 2.0);
    arrow.moveTo(c.x() - 5, c.y() - 2.5);
    arrow.lineTo(c.x(), c.y() + 2.5);
    arrow.lineTo(c.x() + 5, c.y() - 2.5);
    painter.setPen(QPen(hasFocus() ? colours.theme : colours.text66, 1.5, Qt::SolidLine,
                        Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(arrow);
}

void VolumeDropDown::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    openList();
}

void VolumeDropDown::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        openList();
        return;
    }
    QWidget::keyPressEvent(event);
}
