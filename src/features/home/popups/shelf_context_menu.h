#pragma once

#include "core/database/shelf_helper.h"
#include "widgets/qv_popup/qv_popup_item.h"

#include <QList>
#include <QPoint>

class QWidget;

// The shelf-area menu, at a global position. groupId "" is the top-level shelf; a group's id
// is the inside of that group, which offers only "新建作品" (a book in that group).
class ShelfContextMenu
{
public:
    static void show(QWidget *context, QPoint globalPos, const QString &groupId);
    static QList<QvPopupItem> items(const QString &groupId);
};
