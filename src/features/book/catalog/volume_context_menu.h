#pragma once

#include "core/database/tb_volume/volume.h"
#include "widgets/qv_popup/qv_popup_item.h"

#include <QCoroTask>
#include <QList>
#include <QPoint>

class BookLogic;
class QWidget;

// The right-click menu of a volume row: "新建章节" (in this volume), "新建分卷", "重命名",
// "导出分卷", "详细信息" and "删除分卷" (danger), without dividers.
class VolumeContextMenu final
{
public:
    VolumeContextMenu() = delete;

    // At the pointer's global position, over context's window; volume was just read again
    // from the store.
    static void show(QWidget *context, QPoint position, BookLogic *bookLogic, const Volume &volume);
    // The entries, in order, with their danger marks.
    static QList<QvPopupItem> items(BookLogic *bookLogic, const Volume &volume);

private:
    // The export text: each chapter in stored order as its name, "\n\n", its text, "\n\n";
    // "" without chapters. No volume or book title.
    static QCoro::Task<QString> generateVolumeText(Volume volume);
    // "导出分卷": asks where to save that text (named after the volume) and writes it.
    static QCoro::Task<> exportVolume(Volume volume);
};
