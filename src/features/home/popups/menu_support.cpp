#include "features/home/popups/menu_support.h"

#include "core/utils/async_utils.h"
#include "features/start/ui_report.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_container.h"
#include "widgets/qv_popup/qv_list_popup.h"
#include "widgets/qv_popup/qv_popup_view.h"

#include <QPointer>
#include <QWidget>

void ShelfMenus::open(QWidget *context, QPoint globalPos, const QList<QvPopupItem> &items)
{
    if (!context)
        return;
    const QPointF position = context->window()->mapFromGlobal(globalPos);
    const QPointer<QvPopupView> before = PopupUtils::openPopup();
    unawaited(PopupUtils::showList(context, items, position));
    // For the whole-application tests: each menu that does open, by its first entry, and where
    // each of its entries shows.
    QvPopupView *shown = PopupUtils::openPopup();
    if (!UiReport::enabled() || !shown || shown == before.data())
        return;
    if (!items.isEmpty())
        UiReport::position(QStringLiteral("menu of ") + items.first().title, shown);
    if (auto *list = shown->findChild<QvListPopup *>()) {
        for (int i = 0; i < list->rowCount() && i < items.size(); ++i)
            UiReport::positionAtFirstPaint(QStringLiteral("shelf menu ") + items[i].title,
                                           list->row(i));
    }
}
