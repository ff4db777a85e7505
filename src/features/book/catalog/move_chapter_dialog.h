#pragma once

#include "features/book/catalog/move_chapter_dialog_logic.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_dialog/qv_dialog.h"

#include <QCoroTask>

class VolumeDropDown;

// "移动至分卷": moves one chapter to the end of another volume (or out of any).
class MoveChapterDialog final : public QvDialog
{
    Q_OBJECT
public:
    static inline const QString routeName = QStringLiteral("MoveChapterDialog");

    explicit MoveChapterDialog(Article article, QWidget *parent = nullptr);
    ~MoveChapterDialog() override;

    QCoro::Task<RouteResult> show();

    MoveChapterDialogLogic &logic() { return m_logic; }
    VolumeDropDown *dropDown() const { return m_dropDown; }

private:
    bool onKeyHandler(const QKeyEvent &event);
    QCoro::Task<> confirm();

    MoveChapterDialogLogic m_logic;
    VolumeDropDown *m_dropDown;
    int m_keyHandler = 0;
};
