#include "widgets/qv_dialog/qv_dialog_title_bar_desktop.h"

#include "widgets/dialog/navigator_utils.h"
#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

QvDialogTitleBarDesktop::QvDialogTitleBarDesktop(const QString &title, QWidget *parent)
    : QWidget(parent)
{
    QvDialogAssets::ensureLoaded();
    setFixedHeight(44);
    m_title = new QvText(title, this);
    m_title->setFontSize(15);
    m_title->setFontWeight(QFont::Bold);
    m_title->setColorRole(&QvBaseTheme::text33);
    m_title->setTextAlign(Qt::AlignHCenter);
    m_title->setElide(true);
    m_title->setMaxLines(1);
    m_close = new QvSvg(QStringLiteral("assets/icons/ic_common_close.svg"), this);
    m_close->setSvgSize(18, 18);
    m_close->setFixedSize(18, 18);
    m_close->setColorRole(&QvBaseTheme::text99);
    m_close->setCursor(Qt::PointingHandCursor);
    m_close->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void QvDialogTitleBarDesktop::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

bool QvDialogTitleBarDesktop::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest)
        placeChildren();
    return QWidget::event(event);
}

void QvDialogTitleBarDesktop::placeChildren()
{
    const int h = m_title->heightForWidth(width() - 2 * 50);
    m_title->setGeometry(50, (height() - h) / 2, width() - 2 * 50, h);
    m_close->move(width() - 16 - 18, 15);
}

void QvDialogTitleBarDesktop::paintEvent(QPaintEvent *)
{
    const QvBaseTheme colours = QvThemeUtils::getColors(this);
    QPainter painter(this);
    painter.fillRect(rect(), colours.cardFF);
    painter.setPen(QPen(colours.lineE8, 0.5));
    painter.drawLine(QPointF(0, height() - 0.25), QPointF(width(), height() - 0.25));
}

void QvDialogTitleBarDesktop::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_close->geometry().adjusted(-6, -6, 6, 6).contains(event->position().toPoint())) {
        event->accept();
        NavigatorUtils::pop();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void QvDialogTitleBarDesktop::mousePressEvent(QMouseEvent *event)
{
    // Taken, so the release comes here.
    event->accept();
}
