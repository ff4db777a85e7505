#pragma once

#include "core/database/tb_group/group.h"
#include "widgets/qv_dialog/qv_bottom_dialog.h"

// The actions on one group, for the list and classic modes.
class GroupBottomDialog final : public QvBottomDialog
{
    Q_OBJECT
public:
    explicit GroupBottomDialog(Group group, QWidget *parent = nullptr);

protected:
    QWidget *buildBody() override;
    QWidget *buildFooter() override;

private:
    Group m_group;
};
