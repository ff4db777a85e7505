#include "features/home/shelf_mode/shelf_cell.h"

#include "features/home/covers/normal_book_cover.h"
#include "features/home/popups/book_context_menu.h"
#include "features/home/popups/group_context_menu.h"

#include <QLayout>
#include <QMouseEvent>

ShelfCell::ShelfCell(ShelfItem item, QWidget *parent)
    : QWidget(parent)
    , m_item(std::move(item))
{}

void ShelfCell::setItem(const ShelfItem &item)
{
    if (item == m_item)
        return;
    m_item = item;
    itemChanged();
}

int ShelfCell::heightAt(int width) const
{
    if (layout() && layout()->hasHeightForWidth())
        return layout()->totalHeightForWidth(width);
    return sizeHint().height();
}

const NormalBookCover *ShelfCell::ribbonCover() const
{
    // A cell builds its cover once, with itself.
    if (!m_bookCoverFound) {
        m_bookCoverFound = true;
        m_bookCover = findChild<const NormalBookCover *>();
    }
    return m_bookCover.data();
}

void ShelfCell::secondaryTap(QPoint globalPos)
{
    if (const Book *book = std::get_if<Book>(&m_item))
        BookContextMenu::show(this, globalPos, *book);
    else
        GroupContextMenu::show(this, globalPos, std::get<Group>(m_item));
}

void ShelfCell::takeSecondaryTaps()
{
    installEventFilter(this);
    for (QWidget *child : findChildren<QWidget *>())
        child->installEventFilter(this);
}

bool ShelfCell::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            secondaryTap(mouse->globalPosition().toPoint());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
