#include "features/home/shelf_mode/grid_shelf.h"

#include "core/database/tb_book/book_helper.h"
#include "core/utils/async_utils.h"
#include "core/utils/string_utils.h"
#include "core/utils/toast_utils.h"
#include "features/home/covers/normal_book_cover.h"
#include "features/home/shelf_mode/grid_left_strip.h"
#include "features/home/shelf_mode/grid_shelf_item.h"
#include "features/home/shelf_mode/shelf_drag_state.h"
#include "features/home/shelf_mode/shelf_order.h"
#include "widgets/dialog/dialog_collection.h"
#include "widgets/qv_window_drag.h"

#include <QPainter>

GridShelf::GridShelf(Observable<QList<ShelfItem>> &items, qreal scale,
                     QPointer<QAbstractScrollArea> *scrollController, QWidget *parent)
    : ShelfView(items, AlignedGrid::gridMode(scale), scrollController, parent)
    , m_scale(scale)
{
    auto rescale = [] {
        if (QvWindowDrag *drag = QvWindowDrag::active())
            drag->setImageScale(dragImageScale());
    };
    ShelfDragState::targetItem().watch(this, rescale);
    ShelfDragState::isOutGroupPage().watch(this, rescale);
    watchRibbonLooks();
    populate();
}

qreal GridShelf::dragImageScale()
{
    const auto &dragged = ShelfDragState::dragItem().get();
    const auto &target = ShelfDragState::targetItem().get();
    const bool intoGroup =
        dragged && target && ShelfOrder::isBook(*dragged) && ShelfOrder::isGroup(*target);
    return intoGroup || ShelfDragState::isOutGroupPage().get() ? kIntoGroupScale : 1.0;
}

ShelfCell *GridShelf::createCell(const ShelfItem &item)
{
    auto *cell = new GridShelfItem(item, m_scale);
    buildDragItem(cell);
    return cell;
}

void GridShelf::buildDragItem(GridShelfItem *cell)
{
    Observable<QList<ShelfItem>> *list = &items();
    cell->setList(list);
    if (ShelfOrder::isGroup(cell->item()))
        cell->setLeftStrip(new GridLeftStrip(cell));
    QvWindowDrag::Options options;
    options.data = [cell] {
        return std::any(cell->item());
    };
    // The image shows the ribbon that reaches above the cell, too.
    const NormalBookCover *ribbon = cell->ribbonCover();
    const int above = ribbon ? int(std::ceil(qMax<qreal>(0, -ribbon->ribbonBounds().top()))) : 0;
    options.sourceInImage = QPoint(0, above);
    options.image = [cell, above] {
        // The item as it stands on the shelf: no hover layer (the pointer lit it, the image
        // is the item's look) and nothing behind it.
        const qreal dpr = cell->devicePixelRatioF();
        QPixmap image((QSizeF(cell->width(), cell->height() + above) * dpr).toSize());
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        CoverBase *cover = cell->cover();
        cover->setHoverLayerHidden(true);
        cell->render(&image, QPoint(0, above), QRegion(), QWidget::DrawChildren);
        cover->setHoverLayerHidden(false);
        if (const NormalBookCover *book = cell->ribbonCover()) {
            QPainter painter(&image);
            painter.translate(book->mapTo(cell, QPoint(0, above)));
            book->paintRibbonOutside(painter);
        }
        if (image.deviceIndependentSize().width() > kImageMaxWidth) {
            image = image.scaledToWidth(int(kImageMaxWidth * image.devicePixelRatio()),
                                        Qt::SmoothTransformation);
        }
        return image;
    };
    options.onStarted = [cell] {
        ShelfDragState::dragItem().set(cell->item());
    };
    options.onEnd = [list](bool dropped) {
        unawaited(DialogCollection::showingFailure(QStringLiteral("移动失败"),
                                                   endDrag(list->get(), dropped)));
    };
    new QvWindowDrag(cell, options);
    // The dragged item's own cell stays as an empty slot of its size.
    ShelfDragState::dragItem().watch(cell, [cell] {
        const auto &dragged = ShelfDragState::dragItem().get();
        cell->setContentHidden(dragged &&
                               ShelfOrder::idOf(*dragged) == ShelfOrder::idOf(cell->item()));
    });
}

QCoro::Task<> GridShelf::endDrag(QList<ShelfItem> list, bool dropped)
{
    const std::optional<ShelfItem> dragged = ShelfDragState::dragItem().get();
    const std::optional<ShelfItem> target = ShelfDragState::targetItem().get();
    ShelfDragState::reset();
    if (dropped) {
        const ShelfOrder::DropDecision decision = ShelfOrder::decideDrop(dragged, target);
        if (decision.kind == ShelfOrder::DropDecision::Kind::MoveToGroup) {
            co_await BookHelper::moveToGroup(std::get<Book>(*dragged), decision.groupId);
            ToastUtils::show(QStringLiteral("移至分组：") +
                             StringUtils::isolated(decision.groupName));
            co_return;
        }
    }
    co_await ShelfHelper::sort(list);
}
