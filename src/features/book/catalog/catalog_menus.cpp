#include "features/book/catalog/catalog_menus.h"

namespace CatalogMenus {
void showCatalogMenu(QWidget *, QPoint, BookLogic *, bool) {}
void showVolumeMenu(QWidget *, QPoint, BookLogic *, const Volume &) {}
void showArticleMenu(QWidget *, QPoint, BookLogic *, const Article &) {}
} // namespace CatalogMenus
