#include "widgets/qv_dialog/qv_dialog.h"

#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/navigator.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

int qvHeightAt(const QWidget *widget, int width)
{
    if (!widget || widget->isHidden())
        return 0;
    const int h =
        widget->hasHeightForWidth() ? widget->heightForWidth(width) : widget->sizeHint().height();
    return qMax(h, widget->minimumHeight());
}

namespace {
// The body's own size follows the viewport width, so height-for-width bodies wrap.
class BodyScrollArea final : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QScrollArea::resizeEvent(event);
        fit();
    }
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            fit();
        return QScrollArea::event(event);
    }
    // A body whose size hint changed (a line shown, a longer text, a new text scale) tells its
    // parent, the viewport: the body is fitted again and the dialog placed again, so it grows
    // and shrinks with its content instead of keeping its first height.
    bool viewportEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest) {
            fit();
            updateGeometry();
        }
        return QScrollArea::viewportEvent(event);
    }

public:
    void fit()
    {
        if (QWidget *w = widget()) {
            const int width = viewport()->width();
            // A body that scrolls on its own takes the room there is: grown past it, this
            // area would add a second scroll bar that scrolls the body's own out of sight.
            const bool scrollsItself = qobject_cast<QAbstractScrollArea *>(w) != nullptr;
            w->resize(width, scrollsItself ? viewport()->height()
                                           : qMax(qvHeightAt(w, width), viewport()->height()));
        }
    }
};
} // namespace

QvDialog::QvDialog(QWidget *body, QWidget *parent)
    : QWidget(parent)
{
    m_scroll = new BodyScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->setWidgetResizable(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setAutoFillBackground(false);
    m_scroll->setStyleSheet(QString());
    QObject::connect(QvThemeUtils::changed(), &ObservableSignal::changed, this,
                     [this] { update(); });
    if (body)
        setBody(body);
}

void QvDialog::setBody(QWidget *body)
{
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    m_body = body;
    if (body) {
        m_scroll->setWidget(body);
        // The scroll area turns the fill on; the body shows the card colour behind it.
        body->setAutoFillBackground(false);
    }
    updateGeometry();
    relayout();
}

void QvDialog::setHeader(QWidget *header)
{
    delete m_header;
    m_header = header;
    if (header) {
        header->setParent(this);
        header->show();
    }
    updateGeometry();
    relayout();
}

void QvDialog::setFooter(QWidget *footer)
{
    delete m_footer;
    m_footer = footer;
    if (footer) {
        footer->setParent(this);
        footer->show();
    }
    updateGeometry();
    relayout();
}

void QvDialog::setDialogWidth(qreal width)
{
    m_width = width;
    updateGeometry();
    relayout();
}

void QvDialog::setPadding(const QMarginsF &padding)
{
    m_padding = padding;
    updateGeometry();
    relayout();
}

void QvDialog::setMargin(const QMarginsF &margin)
{
    m_margin = margin;
    updateGeometry();
    relayout();
}

void QvDialog::setBodyMaxHeightFactor(qreal factor)
{
    m_bodyMaxFactor = factor;
    updateGeometry();
    relayout();
}

int QvDialog::bodyHeight(int width) const
{
    const int h = qvHeightAt(m_body, width);
    const QWidget *host = parentWidget();
    if (m_bodyMaxFactor <= 0 || !host || host->height() <= 0)
        return h;
    return qMin(h, qRound(host->height() * m_bodyMaxFactor));
}

void QvDialog::addStackWidget(QWidget *widget, Qt::Alignment alignment, QPoint offset)
{
    widget->setParent(this);
    widget->show();
    m_stacked.append(Stacked{widget, alignment, offset});
    relayout();
}

bool QvDialog::closeDialog(const std::optional<QVariant> &result)
{
    Route *route = AppNavigation::routeOf(this);
    return route && route->close(result);
}

int QvDialog::widthFor(int available) const
{
    const int wanted = qRound(m_width);
    if (available <= 0)
        return wanted;
    return qMax(0, qMin(wanted, available - qRound(m_margin.left() + m_margin.right())));
}

int QvDialog::maxHeight() const
{
    const QWidget *host = parentWidget();
    if (!host || host->height() <= 0)
        return QWIDGETSIZE_MAX;
    return qMax(qRound(kMinHeight), host->height() - qRound(m_margin.top() + m_margin.bottom()));
}

int QvDialog::naturalHeight(int width) const
{
    const int inner = qMax(0, width - qRound(m_padding.left() + m_padding.right()));
    const int h = qvHeightAt(m_header, inner) + bodyHeight(inner) + qvHeightAt(m_footer, inner) +
                  qRound(m_padding.top() + m_padding.bottom());
    return qMax(h, qRound(kMinHeight));
}

QSize QvDialog::sizeHint() const
{
    const int w = widthFor(parentWidget() ? parentWidget()->width() : 0);
    return QSize(w, heightForWidth(w));
}

QSize QvDialog::minimumSizeHint() const
{
    return QSize(0, qRound(kMinHeight));
}

int QvDialog::heightForWidth(int width) const
{
    return qMin(naturalHeight(width), maxHeight());
}

void QvDialog::relayout()
{
    const QRect inner = QRectF(rect()).marginsRemoved(m_padding).toRect();
    int top = inner.top();
    int bottom = inner.bottom() + 1;
    if (m_header) {
        const int h = qvHeightAt(m_header, inner.width());
        m_header->setGeometry(inner.left(), top, inner.width(), h);
        top += h;
    }
    if (m_footer) {
        const int h = qvHeightAt(m_footer, inner.width());
        bottom -= h;
        m_footer->setGeometry(inner.left(), bottom, inner.width(), h);
    }
    m_scroll->setGeometry(inner.left(), top, inner.width(), qMax(0, bottom - top));
    static_cast<BodyScrollArea *>(m_scroll)->fit();
    for (const Stacked &s : std::as_const(m_stacked)) {
        if (!s.widget)
            continue;
        const QSize size = s.widget->sizeHint();
        int x = (width() - size.width()) / 2;
        int y = (height() - size.height()) / 2;
        if (s.alignment & Qt::AlignLeft)
            x = 0;
        if (s.alignment & Qt::AlignRight)
            x = width() - size.width();
        if (s.alignment & Qt::AlignTop)
            y = 0;
        if (s.alignment & Qt::AlignBottom)
            y = height() - size.height();
        s.widget->setGeometry(QRect(QPoint(x, y) + s.offset, size));
        s.widget->raise();
    }
}

void QvDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
    painter.fillPath(path, QvThemeUtils::getColors(this).cardFF);
}

void QvDialog::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

bool QvDialog::event(QEvent *event)
{
    if (event->type() == QEvent::LayoutRequest) {
        updateGeometry();
        relayout();
    }
    return QWidget::event(event);
}
