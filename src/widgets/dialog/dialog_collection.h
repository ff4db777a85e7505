#pragma once

#include "core/database/tb_group/group.h"

#include <QCoroTask>
#include <QString>

// The small input, confirm and message dialogs of the library's items.
class DialogCollection
{
public:
    static constexpr int kNameMaxUnits = 100;

    // The shared name rule of the name dialogs, on the text exactly as typed: the long toast
    // to show, or "" when the name is accepted (1 to 100 UTF-16 units).
    static QString validateName(const QString &name, const QString &emptyMessage,
                                const QString &tooLongMessage);

    static QCoro::Task<> showCreateGroupDialog();
    // Renames the group; holders see the new name through the group-update event (a record
    // held by reference could be gone by the time the writer confirms).
    static QCoro::Task<> showRenameGroupDialog(Group group);
};
