#pragma once

#include "core/database/base/write_result.h"
#include "core/database/tb_book/book.h"
#include "core/database/tb_group/group.h"

#include <QCoroTask>
#include <QList>
#include <variant>

class DbConnection;

// An item of the shelf's top level, or of a group's page.
using ShelfItem = std::variant<Group, Book>;

// The one order shared by groups and the books outside any group.
class ShelfHelper final
{
public:
    ShelfHelper() = delete;

    // ---- Store side ----

    // The next shelf position: the highest seq of both tables (tombstones included) plus 1.
    // Whatever goes to the end of the shelf takes this plus 1.
    static qint64 queryMaxSeq(DbConnection &db);

    struct Shelf
    {
        // Every group with covers (of its first four books), bookCount and wordsNum.
        QList<Group> groups;
        // The books outside any group, then the orphans (their group is gone), with counts.
        QList<Book> topLevel;
    };
    // The whole shelf from one read of each table: every book's counts come from one pass of
    // the grouped queries, and the books are then dealt to their groups in shelf order.
    static Shelf readShelf(DbConnection &db, bool onlyText);
    static QList<ShelfItem> queryList(DbConnection &db, bool onlyText);

    // ---- UI side ----

    static QCoro::Task<qint64> queryMaxSeq();
    // The top level: the groups with their covers and counts and the top-level books (orphans
    // included) with their counts, by seq.
    static QCoro::Task<QList<ShelfItem>> queryList();
    // Stores a new order: the top level takes 0, 1, 2, ...; a group's books (the list starts
    // with a book inside a group) take places above every seq of the shelf. Only items whose
    // seq changes are written. Always raises the sync flag and fires EventShelfSort. Gone
    // when any listed item is gone (the others are placed all the same).
    static QCoro::Task<WriteResult> sort(QList<ShelfItem> items);
};
