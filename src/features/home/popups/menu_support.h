#pragma once

#include "widgets/qv_popup/qv_popup_item.h"

#include <QList>
#include <QPoint>

class QWidget;

namespace ShelfMenus {
// Opens the list popup at a global position (the popup lies in window coordinates).
void open(QWidget *context, QPoint globalPos, const QList<QvPopupItem> &items);
} // namespace ShelfMenus
