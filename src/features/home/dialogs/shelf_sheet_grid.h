#pragma once

#include <QString>
#include <QWidget>
#include <functional>

// The icon grid of the book and group sheets: round icon items, four to a row. Every item
// closes its sheet first, then acts.
struct ShelfSheetEntry
{
    QString label;
    QString icon;
    std::function<void()> action;
    bool danger = false;
};
QWidget *buildShelfSheetGrid(const QList<ShelfSheetEntry> &entries,
                             std::function<void()> closeSheet);
