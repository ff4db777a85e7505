#include "widgets/qv_dialog/qv_bottom_sheet_frame.h"

#include "widgets/qv_theme/qv_theme_utils.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

QvBottomSheetFrame::QvBottomSheetFrame(QWidget *content, bool forceDarkTheme,
                                       bool isScrollControlled, QWidget *parent)
    : QWidget(parent)
    , m_content(content)
    , m_scrollControlled(isScrollControlled)
{
    if (content) {
        setObjectName(content->objectName());
        content->setParent(this);
        setMaximumWidth(content->maximumWidth());
        // A sheet that deletes itself takes its frame (and so its route) with it.
        connect(content, &QObject::destroyed, this, &QObject::deleteLater);
    }
    if (forceDarkTheme)
        QvThemeUtils::setOverride(this, QvDarkTheme());
    QObject::connect(QvThemeUtils::changed(), &ObservableSignal::changed, this,
                     [this] { update(); });
}

int QvBottomSheetFrame::maxHeight() const
{
    const QWidget *host = parentWidget();
    if (m_scrollControlled || !host || host->height() <= 0)
        return QWIDGETSIZE_MAX;
    return host->height() * 9 / 16;
}

QSize QvBottomSheetFrame::sizeHint() const
{
    return m_content ? m_content->sizeHint() : QSize(0, 0);
}

QSize QvBottomSheetFrame::minimumSizeHint() const
{
    return m_content ? m_content->minimumSizeHint() : QSize(0, 0);
}

int QvBottomSheetFrame::heightForWidth(int width) const
{
    if (!m_content)
        return 0;
    int h = m_content->hasHeightForWidth() ? m_content->heightForWidth(width)
                                           : m_content->sizeHint().height();
    h = qMax(h, m_content->minimumHeight());
    return qMin(h, qMax(maxHeight(), m_content->minimumHeight()));
}

void QvBottomSheetFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(path, QvThemeUtils::getColors(this).cardFF);
}

void QvBottomSheetFrame::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_content)
        m_content->setGeometry(rect());
}

bool QvBottomSheetFrame::event(QEvent *event)
{
    // The sheet's content changed its size: the route places the frame again.
    if (event->type() == QEvent::LayoutRequest && parentWidget())
        QCoreApplication::postEvent(parentWidget(), new QEvent(QEvent::LayoutRequest));
    return QWidget::event(event);
}
