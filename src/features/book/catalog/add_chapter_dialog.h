#pragma once

#include "features/book/catalog/add_chapter_dialog_logic.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_text_field/qv_focus_node.h"

#include <QCoroTask>

class QvTextField;
class VolumeDropDown;

// "新建章节": a volume and a name for a new chapter of the open book.
class AddChapterDialog final : public QvDialog
{
    Q_OBJECT
public:
    static inline const QString routeName = QStringLiteral("AddChapterDialog");

    explicit AddChapterDialog(QWidget *parent = nullptr);
    ~AddChapterDialog() override;

    QCoro::Task<RouteResult> show();

    AddChapterDialogLogic &logic() { return m_logic; }
    VolumeDropDown *dropDown() const { return m_dropDown; }
    QvTextField *nameField() const { return m_nameField; }

private:
    bool onKeyHandler(const QKeyEvent &event);
    QCoro::Task<> confirm();

    AddChapterDialogLogic m_logic;
    VolumeDropDown *m_dropDown;
    QvTextField *m_nameField;
    int m_keyHandler = 0;
};
