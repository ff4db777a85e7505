#pragma once

#include "core/database/tb_article/article.h"
#include "core/database/tb_volume/volume.h"

#include <QPoint>

class BookLogic;
class QWidget;

// The catalog's right-click menus: on the panel, on a volume row and on a chapter or note row.
namespace CatalogMenus {

void showCatalogMenu(QWidget *host, QPoint globalPosition, BookLogic *bookLogic, bool isRelate);
void showVolumeMenu(QWidget *host, QPoint globalPosition, BookLogic *bookLogic,
                    const Volume &volume);
void showArticleMenu(QWidget *host, QPoint globalPosition, BookLogic *bookLogic,
                     const Article &article);

} // namespace CatalogMenus
