#pragma once

#include "core/database/tb_group/group.h"

#include <QCoroTask>

// Asks before a group is dissolved; its books go to the end of the top-level shelf.
class DeleteGroupDialog
{
public:
    static QCoro::Task<> show(Group group);
};
