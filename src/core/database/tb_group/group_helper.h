#pragma once

#include "core/database/tb_group/group.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

class DbConnection;

// The groups of the shelf: create, read, edit and delete (their books return to the top level).
class GroupHelper final
{
public:
    GroupHelper() = delete;

    // Store side: every group with covers (of its first four books, empty values included),
    // bookCount and wordsNum.
    static QList<Group> queryAll(DbConnection &db, bool onlyText);

    static QCoro::Task<QList<Group>> queryAll();
    // The group as its screens see it, counts empty: none when missing or a tombstone.
    static QCoro::Task<std::optional<Group>> queryById(QString id);
    // The stored group at the end of the shelf, or none when it was not found after the insert.
    static QCoro::Task<std::optional<Group>> insert(QString name);
    // The change rule on the given group; returns it as written, none when it is gone.
    static QCoro::Task<std::optional<Group>> update(Group group, bool fireEvent);
    // Sets only the name on the row as stored; the row afterwards, or none when it is gone.
    // Fires the group update.
    static QCoro::Task<std::optional<Group>> rename(QString id, QString name);
    // Deletes the group; its books go to the end of the top level, in the group's order.
    static QCoro::Task<> remove(Group group);
    // The info text from the counts the group carries (filled by queryAll).
    static QCoro::Task<QString> queryGroupInfo(Group group);
};
