#pragma once

#include "widgets/qv_popup/qv_popup_item.h"

#include <QList>
#include <QPoint>

class BookLogic;
class QWidget;

// The right-click menu of the catalog panel itself: "新建相关" while the "相关" tab is
// selected, else "新建章节" (in "未分卷") and "新建分卷".
class CatalogContextMenu final
{
public:
    CatalogContextMenu() = delete;

    // At the pointer's global position, over context's window. isRelate: the "相关" tab is
    // selected.
    static void show(QWidget *context, QPoint position, BookLogic *bookLogic, bool isRelate);
    // The entries, in order, with their dividers and danger marks.
    static QList<QvPopupItem> items(BookLogic *bookLogic, bool isRelate);
};
