#include "widgets/qv_popup/qv_popup_view.h"

#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_paint.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {
int g_shownCount = 0;

// The popup's shadow, around and under its frame. A widget of its own that takes no mouse
// events: a press on the shadow is a press outside the popup, and it reaches what lies below.
class PopupShadow final : public QWidget
{
public:
    explicit PopupShadow(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QvBaseTheme colors = QvThemeUtils::getColors(this);
        const int m = QvPopupView::shadowMargin;
        const QRectF frame = QRectF(rect()).adjusted(m, m, -m, -m);
        const QColor shadowColour = colors.isDark ? QColor(0, 0, 0, 90) : QColor(0, 0, 0, 46);
        QvPaint::box(painter, frame, colors.cardFF, QvPopupView::radius,
                     QvBorder{colors.borderE0, 0.5}, {QvShadow{shadowColour, QPointF(0, 2), 5}});
    }
};
} // namespace

QvPopupView::QvPopupView(QPointF position, std::function<void()> onClose, QWidget *child,
                         QWidget *parent)
    : QWidget(parent)
    , m_position(position)
    , m_onClose(std::move(onClose))
    , m_child(child)
{
    ++g_shownCount;
    setAttribute(Qt::WA_TranslucentBackground);
    if (parent)
        m_shadow = new PopupShadow(parent);
    if (child) {
        child->setParent(this);
        child->show();
    }
    m_window = parent ? parent->window() : nullptr;
    qApp->installEventFilter(this);
    place();
}

QvPopupView::~QvPopupView()
{
    --g_shownCount;
    delete m_shadow.data();
}

int QvPopupView::shownCount()
{
    return g_shownCount;
}

QPoint QvPopupView::placement(QPointF point, QSize frame, QSize area, int bottomInset)
{
    const qreal rightLimit = area.width() - 6;
    const qreal bottomLimit = area.height() - bottomInset - 6;
    const qreal left =
        point.x() + frame.width() > rightLimit ? rightLimit - frame.width() : point.x() + 1;
    const qreal top =
        point.y() + frame.height() > bottomLimit ? bottomLimit - frame.height() : point.y() + 1;
    return QPoint(qRound(left), qRound(top));
}

void QvPopupView::place()
{
    QSize content(0, 0);
    if (m_child) {
        content = m_child->sizeHint();
        if (!content.isValid())
            content = m_child->size();
        content = content.expandedTo(m_child->minimumSizeHint())
                      .expandedTo(m_child->minimumSize())
                      .boundedTo(m_child->maximumSize());
        if (m_child->hasHeightForWidth())
            content.setHeight(m_child->heightForWidth(content.width()));
    }
    const QSize frame(content.width(), content.height() + 2 * verticalPadding);
    const QSize area = parentWidget() ? parentWidget()->size() : frame;
    const QPoint topLeft = placement(m_position, frame, area);
    setGeometry(QRect(topLeft, frame));
}

QRect QvPopupView::frameGeometry() const
{
    return geometry();
}

void QvPopupView::followWithShadow()
{
    if (!m_shadow)
        return;
    m_shadow->setGeometry(
        geometry().adjusted(-shadowMargin, -shadowMargin, shadowMargin, shadowMargin));
    m_shadow->setVisible(isVisible());
    m_shadow->stackUnder(this);
}

bool QvPopupView::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ZOrderChange:
        followWithShadow();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void QvPopupView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    followWithShadow();
    if (m_child)
        m_child->setGeometry(rect().adjusted(0, verticalPadding, 0, -verticalPadding));
}

void QvPopupView::paintEvent(QPaintEvent *)
{
    // The card; the shadow around it is painted beneath, by the shadow widget.
    QPainter painter(this);
    const QvBaseTheme colors = QvThemeUtils::getColors(this);
    QvPaint::box(painter, QRectF(rect()), colors.cardFF, radius, QvBorder{colors.borderE0, 0.5},
                 {});
}

void QvPopupView::closePopup()
{
    if (m_closing)
        return;
    m_closing = true;
    qApp->removeEventFilter(this);
    hide();
    std::function<void()> onClose = m_onClose;
    PopupUtils::dismiss();
    if (onClose)
        onClose();
}

bool QvPopupView::eventFilter(QObject *watched, QEvent *event)
{
    if (m_closing)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // Only the press as it reaches a widget (not the copy sent to the window first).
        if (!watched->isWidgetType())
            return false;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QRect frame(mapToGlobal(QPoint(0, 0)), size());
        if (!frame.contains(mouse->globalPosition().toPoint()))
            closePopup();
        return false;
    }
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Escape)
            return false;
        key->accept();
        if (event->type() == QEvent::KeyPress)
            closePopup();
        return true;
    }
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == m_window)
            closePopup();
        return false;
    default:
        return false;
    }
}
