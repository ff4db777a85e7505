#include "features/home/popups/menu_support.h"

#include "widgets/dialog/popup_utils.h"
#include "core/utils/async_utils.h"

#include <QWidget>

void ShelfMenus::open(QWidget *context, QPoint globalPos, const QList<QvPopupItem> &items)
{
    if (!context)
        return;
    const QPointF position = context->window()->mapFromGlobal(globalPos);
    unawaited(PopupUtils::showList(context, items, position));
}
