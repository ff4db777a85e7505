#include "features/login/login_check_box.h"

#include "features/login/login_page.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>
#include <QPainterPath>

LoginCheckBox::LoginCheckBox(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void LoginCheckBox::setChecked(bool checked)
{
    if (m_checked == checked)
        return;
    m_checked = checked;
    update();
}

void LoginCheckBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(QPointF(width() / 2.0 - 7, height() / 2.0 - 7), QSizeF(14, 14));
    if (!m_checked) {
        p.setPen(QPen(QvThemeUtils::getColors(this).textAA, 1));
        p.drawEllipse(circle.adjusted(0.5, 0.5, -0.5, -0.5));
        return;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(LoginPage::accent));
    p.drawEllipse(circle);
    QPainterPath check;
    check.moveTo(circle.left() + 3.5, circle.center().y());
    check.lineTo(circle.left() + 6, circle.center().y() + 2.5);
    check.lineTo(circle.right() - 3.2, circle.top() + 4.5);
    p.setPen(QPen(Qt::white, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(check);
}
