#pragma once

#include "features/book/catalog/group_list.h"

#include <QStringList>
#include <QTest>
#include <QWidget>

// Small helpers the workspace's tests share: what a list shows and where a writer clicks.
namespace CatalogTestUtils {

// The first visible widget of that type under root, or nullptr.
template <typename T> T *shown(QWidget *root)
{
    for (T *w : root->findChildren<T *>()) {
        if (w->isVisible())
            return w;
    }
    return nullptr;
}

inline void click(QWidget *w)
{
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// The names the list's rows show, top to bottom.
inline QStringList rowNames(GroupList *list)
{
    QStringList names;
    for (const QvNode &row : list->rowModel()->rows())
        names.append(row.volume()    ? row.volume()->name
                     : row.article() ? row.article()->name
                                     : QString());
    return names;
}

inline int rowOf(GroupList *list, const QString &name)
{
    return int(rowNames(list).indexOf(name));
}

} // namespace CatalogTestUtils
