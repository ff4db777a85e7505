#pragma once

#include "core/database/shelf_helper.h"
#include "widgets/qv_popup/qv_popup_item.h"

#include <QList>
#include <QPoint>

class QWidget;

// A group's menu. Opens at a global position.
class GroupContextMenu
{
public:
    static void show(QWidget *context, QPoint globalPos, const Group &group);
    static QList<QvPopupItem> items(const Group &group);
};
