#pragma once

#include "core/database/tb_article/article.h"
#include "widgets/qv_popup/qv_popup_item.h"

#include <QList>
#include <QPoint>

class BookLogic;
class QWidget;

// The right-click menu of a chapter or note row: "新建章节" (in the article's volume),
// "新建分卷" |, "在新标签页打开" |, "重命名", "详细信息", "移至分卷" (chapters only),
// "导出" + the type's label |, "删除" + the type's label (danger); | marks a divider.
class ArticleContextMenu final
{
public:
    ArticleContextMenu() = delete;

    // At the pointer's global position, over context's window; article was just read again
    // from the store.
    static void show(QWidget *context, QPoint position, BookLogic *bookLogic,
                     const Article &article);
    // The entries, in order, with their dividers and danger marks.
    static QList<QvPopupItem> items(BookLogic *bookLogic, const Article &article);
};
