#include "widgets/qv_reorderable_wrap.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QMouseEvent>

namespace {

// What a drag of one of our items carries: the control it belongs to and the item's index.
struct WrapDrag
{
    const QvReorderableWrap *wrap;
    int index;
};

} // namespace

QvReorderableWrap::QvReorderableWrap(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QvReorderableWrap::~QvReorderableWrap()
{
    qApp->removeEventFilter(this);
}

void QvReorderableWrap::setItems(const QList<QWidget *> &items, QWidget *trailing)
{
    m_drags.clear();
    qDeleteAll(m_items);
    m_items = items;
    if (m_trailing != trailing)
        delete m_trailing.data();
    m_trailing = trailing;
    for (int i = 0; i < m_items.size(); ++i) {
        QWidget *item = m_items[i];
        item->setParent(this);
        item->show();
        QvWindowDrag::Options options;
        options.data = [this, i] {
            return std::any(WrapDrag{this, i});
        };
        options.onStarted = [this, i] {
            startDrag(i);
        };
        options.onEnd = [this](bool) {
            endDrag();
        };
        m_drags.push_back(std::make_unique<QvWindowDrag>(item, std::move(options)));
    }
    if (m_trailing) {
        m_trailing->setParent(this);
        m_trailing->show();
    }
    layoutItems(width(), true);
    updateGeometry();
}

int QvReorderableWrap::layoutItems(int width, bool apply) const
{
    QList<QWidget *> all = m_items;
    if (m_trailing)
        all.append(m_trailing);
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QWidget *w : std::as_const(all)) {
        const QSize size = w->sizeHint();
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + kSpacing;
            rowHeight = 0;
        }
        if (apply)
            w->setGeometry(QRect(QPoint(x, y), size));
        x += size.width() + kSpacing;
        rowHeight = qMax(rowHeight, size.height());
    }
    return all.isEmpty() ? 0 : y + rowHeight;
}

int QvReorderableWrap::heightForWidth(int width) const
{
    return layoutItems(width, false);
}

QSize QvReorderableWrap::sizeHint() const
{
    const int w = width() > 0 ? width() : 300;
    return QSize(w, heightForWidth(w));
}

void QvReorderableWrap::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutItems(width(), true);
}

int QvReorderableWrap::targetIndex(int from, QPoint point) const
{
    // Counts the other items that lie before the point in reading order.
    int before = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        if (i == from)
            continue;
        const QRect r = m_items[i]->geometry();
        const bool earlierRow = r.bottom() < point.y();
        const bool sameRowLeft =
            r.top() <= point.y() && point.y() <= r.bottom() && r.center().x() < point.x();
        if (earlierRow || sameRowLeft)
            ++before;
    }
    return before;
}

bool QvReorderableWrap::dragEnter(const std::any &data)
{
    const auto *drag = std::any_cast<WrapDrag>(&data);
    return drag && drag->wrap == this;
}

void QvReorderableWrap::drop(const std::any &data)
{
    const auto *drag = std::any_cast<WrapDrag>(&data);
    if (!drag || drag->wrap != this)
        return;
    const int from = drag->index;
    const int to = targetIndex(from, mapFromGlobal(m_pointer));
    if (to != from && m_onMove)
        // The move rebuilds the items, and with them the drag that is still finishing.
        QMetaObject::invokeMethod(
            this,
            [this, from, to] {
                if (m_onMove)
                    m_onMove(from, to);
            },
            Qt::QueuedConnection);
}

void QvReorderableWrap::startDrag(int index)
{
    m_dragged = index;
    m_pointer = QCursor::pos();
    // Installed after the drag's own filter, so it sees each move and the release first.
    qApp->installEventFilter(this);
    // The item stays where it was, faded, while its image follows the pointer. Hiding it
    // would take the pointer's grab away from it, and with that the release.
    if (QWidget *item = m_items.value(index)) {
        auto *fade = new QGraphicsOpacityEffect(item);
        fade->setOpacity(0.3);
        item->setGraphicsEffect(fade);
    }
}

void QvReorderableWrap::endDrag()
{
    qApp->removeEventFilter(this);
    if (QWidget *item = m_items.value(m_dragged))
        item->setGraphicsEffect(nullptr);
    m_dragged = -1;
}

bool QvReorderableWrap::eventFilter(QObject *watched, QEvent *event)
{
    if (watched->isWidgetType() &&
        (event->type() == QEvent::MouseMove || event->type() == QEvent::MouseButtonRelease))
        m_pointer = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
    return QWidget::eventFilter(watched, event);
}
