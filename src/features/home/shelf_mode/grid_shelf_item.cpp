#include "features/home/shelf_mode/grid_shelf_item.h"

#include "core/extensions/num_unit_extension.h"
#include "core/utils/string_utils.h"
#include "features/home/covers/group_cover.h"
#include "features/home/covers/normal_book_cover.h"
#include "features/home/popups/book_context_menu.h"
#include "features/home/popups/group_context_menu.h"
#include "features/home/shelf_mode/shelf_actions.h"
#include "features/home/shelf_mode/shelf_drag_state.h"
#include "features/home/shelf_mode/shelf_order.h"
#include "widgets/qv_text.h"

#include <QGraphicsOpacityEffect>

using NumUnitExtension::autoSize;

GridShelfItem::GridShelfItem(ShelfItem item, qreal scale, QWidget *parent)
    : ShelfCell(std::move(item), parent)
    , m_scale(scale)
{
    const qreal coverScale = autoSize(1) * scale;
    auto openItem = [this] {
        ShelfActions::open(this->item());
    };
    const bool isBook = std::holds_alternative<Book>(this->item());
    if (isBook) {
        NormalBookCover::Options options;
        options.scale = coverScale;
        options.showMore = true;
        options.allowShadow = true;
        options.defaultImage = true;
        options.hoverCounts = true;
        auto *cover = new NormalBookCover(std::get<Book>(this->item()), options);
        cover->onMore = [this](QPoint at) {
            BookContextMenu::show(this, at, std::get<Book>(this->item()));
        };
        m_cover = cover;
    } else {
        auto *cover = new GroupCover(std::get<Group>(this->item()), coverScale, true, true);
        cover->onMore = [this](QPoint at) {
            GroupContextMenu::show(this, at, std::get<Group>(this->item()));
        };
        m_cover = cover;
    }
    m_cover->onTap = openItem;
    m_cover->setParent(this);

    m_name = new QvText;
    m_name->setParent(this);
    m_name->setFontSize(autoSize(14.5));
    m_name->setFontWeight(isBook ? QFont::Normal : QFont::Bold);
    m_name->setColorRole(&QvBaseTheme::text33);
    m_name->setMaxLines(2);
    m_name->setElide(true);
    m_name->setTextAlign(Qt::AlignHCenter);
    m_name->setBoxPadding(QMarginsF(0, 6, 0, 0));
    m_name->setOnTap(openItem);

    m_line = new QvText;
    m_line->setParent(this);
    m_line->setFontSize(autoSize(12));
    m_line->setFontWeight(isBook ? QFont::Normal : QFont::Bold);
    m_line->setColorRole(&QvBaseTheme::text99);
    m_line->setMaxLines(1);
    m_line->setElide(true);
    m_line->setTextAlign(Qt::AlignHCenter);
    m_line->setBoxPadding(QMarginsF(0, 2, 0, 0));
    m_line->setOnTap(openItem);
    showTexts();
    takeSecondaryTaps();
}

void GridShelfItem::showTexts()
{
    if (const Book *book = std::get_if<Book>(&item())) {
        m_name->setText(StringUtils::isolated(book->name));
        m_line->setText(StringUtils::isolated(book->author) + QStringLiteral(" 著"));
    } else {
        const Group &group = std::get<Group>(item());
        m_name->setText(StringUtils::isolated(group.name));
        m_line->setText(QStringLiteral("共") + QString::number(group.bookCount) +
                        QStringLiteral("本"));
    }
    // A name of another length may take another line (once the cell has its width: laid
    // out at a made-up one, every text would be shaped once more for nothing).
    if (testAttribute(Qt::WA_Resized))
        placeChildren();
}

const NormalBookCover *GridShelfItem::ribbonCover() const
{
    return m_hidden ? nullptr : ShelfCell::ribbonCover();
}

qreal GridShelfItem::coverScaleAt(int width) const
{
    return NormalBookCover::scaleToFit(autoSize(1) * m_scale, width);
}

int GridShelfItem::heightAt(int width) const
{
    const int coverHeight = NormalBookCover::coverSize(coverScaleAt(width)).toSize().height();
    return coverHeight + m_name->heightForWidth(width) + m_line->heightForWidth(width);
}

// Placed by hand rather than by a box layout: a layout asks every text for its natural size
// (the text shaped at unbounded width, twice) before it lays the text out at the cell's width.
// Here each name is shaped once, at the width it is drawn.
void GridShelfItem::resizeEvent(QResizeEvent *)
{
    placeChildren();
}

void GridShelfItem::placeChildren()
{
    const int w = width();
    // Whole within the cell: a cover wider than the cell would lose its edges, and with the
    // left one its spine shadow and the part of its ribbon that lies on the cover.
    m_cover->setScale(coverScaleAt(w));
    m_cover->move((w - m_cover->width()) / 2, 0);
    const int nameHeight = m_name->heightForWidth(w);
    m_name->setGeometry(0, m_cover->height(), w, nameHeight);
    m_line->setGeometry(0, m_cover->height() + nameHeight, w, m_line->heightForWidth(w));
}

void GridShelfItem::itemChanged()
{
    if (const Book *book = std::get_if<Book>(&item()))
        static_cast<NormalBookCover *>(m_cover)->setBook(*book);
    else
        static_cast<GroupCover *>(m_cover)->setGroup(std::get<Group>(item()));
    showTexts();
}

void GridShelfItem::setContentHidden(bool hidden)
{
    if (m_hidden == hidden)
        return;
    m_hidden = hidden;
    for (QWidget *child : {static_cast<QWidget *>(m_cover), static_cast<QWidget *>(m_name),
                           static_cast<QWidget *>(m_line)}) {
        // Drawn fully transparent rather than hidden: the slot keeps its size, and the pressed
        // cover keeps the mouse grab the drag runs on.
        if (hidden) {
            auto *effect = new QGraphicsOpacityEffect(child);
            effect->setOpacity(0);
            child->setGraphicsEffect(effect);
        } else {
            child->setGraphicsEffect(nullptr);
        }
    }
}

bool GridShelfItem::dragEnter(const std::any &data)
{
    const auto *dragged = std::any_cast<ShelfItem>(&data);
    if (dragged && m_list && ShelfOrder::reordersOnEnter(*dragged, item())) {
        const QString draggedId = ShelfOrder::idOf(*dragged);
        const QString targetId = ShelfOrder::idOf(item());
        m_list->update(
            [&](QList<ShelfItem> &items) { ShelfOrder::moveItem(items, draggedId, targetId); });
    }
    return true;
}

void GridShelfItem::dragMove(const std::any &)
{
    ShelfDragState::targetItem().set(item());
}

void GridShelfItem::dragLeave(const std::any &)
{
    ShelfDragState::targetItem().set(std::nullopt);
}
