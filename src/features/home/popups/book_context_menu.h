#pragma once

#include "core/database/shelf_helper.h"
#include "widgets/qv_popup/qv_popup_item.h"

#include <QList>
#include <QPoint>

class QWidget;

// A book's menu. Opens at a global position.
class BookContextMenu
{
public:
    static void show(QWidget *context, QPoint globalPos, const Book &book);
    static QList<QvPopupItem> items(const Book &book);
};
