#include "features/home/dialogs/shelf_sheet_grid.h"

#include "features/home/home_assets.h"
#include "widgets/qv_dialog/qv_dialog_item_circle.h"

#include <QGridLayout>

QWidget *buildShelfSheetGrid(const QList<ShelfSheetEntry> &entries,
                             std::function<void()> closeSheet)
{
    HomeAssets::ensureLoaded();
    constexpr int kColumns = 4;
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->setHorizontalSpacing(8);
    layout->setVerticalSpacing(16);
    for (int i = 0; i < entries.size(); ++i) {
        const ShelfSheetEntry entry = entries.at(i);
        auto *item =
            new QvDialogItemCircle(entry.label, entry.icon, entry.danger, [entry, closeSheet] {
                closeSheet();
                entry.action();
            });
        layout->addWidget(item, i / kColumns, i % kColumns, Qt::AlignHCenter);
    }
    for (int column = 0; column < kColumns; ++column)
        layout->setColumnStretch(column, 1);
    return grid;
}
