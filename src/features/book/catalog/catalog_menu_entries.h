#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_volume/volume.h"
#include "widgets/qv_popup/qv_popup_item.h"

#include <QList>

#include <QPoint>

class BookLogic;
class QWidget;

// The catalog's right-click menus: on the panel, on a volume row and on a chapter or note row.
namespace CatalogMenus {

// The entries, in order, with their dividers and danger marks.
QList<QvPopupItem> catalogMenuItems(BookLogic *bookLogic, bool isRelate);
QList<QvPopupItem> volumeMenuItems(BookLogic *bookLogic, const Volume &volume);
QList<QvPopupItem> articleMenuItems(BookLogic *bookLogic, const Article &article);

// At the pointer's global position, over host's window.

void showCatalogMenu(QWidget *host, QPoint globalPosition, BookLogic *bookLogic, bool isRelate);
void showVolumeMenu(QWidget *host, QPoint globalPosition, BookLogic *bookLogic,
                    const Volume &volume);
void showArticleMenu(QWidget *host, QPoint globalPosition, BookLogic *bookLogic,
                     const Article &article);

} // namespace CatalogMenus
