#pragma once

#include "widgets/qv_popup/qv_popup_item.h"

#include <QCoroTask>
#include <QList>
#include <QPointF>

class QWidget;
class QvPopupView;

// The one application-wide popup: context menus and small floating panels laid over the
// navigator. A second show while one is open is ignored.
class PopupUtils
{
public:
    // Opens child at position (window coordinates) unless context is gone or a popup is open.
    // Takes ownership of child (it is deleted when it cannot be shown).
    static QCoro::Task<> show(QWidget *context, QPointF position, QWidget *child);
    static QCoro::Task<> showList(QWidget *context, QList<QvPopupItem> items, QPointF position);
    // Removes the open popup, if any.
    static void dismiss();

    static bool isOpen();
    static QvPopupView *openPopup();
};
