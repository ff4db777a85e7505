#include "widgets/qv_wrap.h"

#include <QResizeEvent>
#include <algorithm>

QvWrap::QvWrap(int spacing, int runSpacing, QWidget *parent)
    : QWidget(parent)
    , m_spacing(spacing)
    , m_runSpacing(runSpacing)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void QvWrap::setItems(const QList<QWidget *> &items)
{
    // Later, not now: an item may be replacing the items from its own click.
    for (QWidget *old : std::as_const(m_items)) {
        old->hide();
        old->deleteLater();
    }
    m_items = items;
    for (QWidget *item : std::as_const(m_items)) {
        item->setParent(this);
        item->show();
    }
    layoutItems(width(), true);
    updateGeometry();
}

int QvWrap::layoutItems(int width, bool apply) const
{
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (QWidget *item : m_items) {
        const QSize size = item->sizeHint().boundedTo(QSize(std::max(width, 1), QWIDGETSIZE_MAX));
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += rowHeight + m_runSpacing;
            rowHeight = 0;
        }
        if (apply)
            item->setGeometry(x, y, size.width(), size.height());
        x += size.width() + m_spacing;
        rowHeight = std::max(rowHeight, size.height());
    }
    return m_items.isEmpty() ? 0 : y + rowHeight;
}

int QvWrap::heightForWidth(int width) const
{
    return layoutItems(width, false);
}

QSize QvWrap::sizeHint() const
{
    const int w = std::max(width(), 100);
    return {w, heightForWidth(w)};
}

QSize QvWrap::minimumSizeHint() const
{
    return {0, 0};
}

void QvWrap::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutItems(event->size().width(), true);
}
