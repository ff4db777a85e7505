#include "features/home/popups/menu_support.h"

#include "widgets/dialog/popup_utils.h"
#include "core/utils/async_utils.h"
#include "features/start/ui_report.h"
#include "widgets/qv_popup/qv_popup_view.h"

#include <QPointer>
#include <QWidget>

void ShelfMenus::open(QWidget *context, QPoint globalPos, const QList<QvPopupItem> &items)
{
    if (!context)
        return;
    const QPointF position = context->window()->mapFromGlobal(globalPos);
    if (!UiReport::enabled()) {
        unawaited(PopupUtils::showList(context, items, position));
        return;
    }
    // For the whole-application tests: each menu that does open, by its first entry.
    const QPointer<QvPopupView> before = PopupUtils::openPopup();
    const QString first = items.isEmpty() ? QString() : items.first().title;
    unawaitedCall([=]() -> QCoro::Task<> {
        co_await PopupUtils::showList(context, items, position);
        if (QvPopupView *shown = PopupUtils::openPopup(); shown && shown != before.data())
            UiReport::position(QStringLiteral("menu of ") + first, shown);
    });
}
