#pragma once

#include "widgets/qv_popup/qv_popup_item.h"

#include <QList>
#include <QPoint>
#include <QString>
#include <functional>

class BookLogic;
class QWidget;

// What the catalog's three right-click menus (CatalogContextMenu, VolumeContextMenu,
// ArticleContextMenu) build their entries from and how they open.
namespace CatalogMenuEntries {

// One entry: no icon, always enabled.
QvPopupItem entry(const QString &title, std::function<void()> onTap, bool danger = false,
                  bool dividerAfter = false);

// The list popup at the pointer's global position, over context's window; nothing when
// context is gone or has no window.
void showAt(QWidget *context, QPoint position, const QList<QvPopupItem> &items);

// "新建章节" from any menu: the new-chapter dialog preselects volumeId ("" for "未分卷").
std::function<void()> addChapterIn(BookLogic *bookLogic, const QString &volumeId);

} // namespace CatalogMenuEntries
