#include "core/database/shelf_helper.h"

#include "core/database/app_db.h"
#include "core/database/base/sync_need.h"
#include "core/database/events.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_group/group_dao.h"
#include "core/event/event_bus.h"
#include "core/setting/setting_utils.h"
#include "core/utils/time_utils.h"

#include <QHash>
#include <algorithm>

namespace {
qint64 seqOf(const ShelfItem &item)
{
    return std::visit([](const auto &value) { return value.seq; }, item);
}
} // namespace

qint64 ShelfHelper::queryMaxSeq(DbConnection &db)
{
    return std::max(AppDb::groupDao().queryMaxSeq(db), AppDb::bookDao().queryMaxSeq(db)) + 1;
}

ShelfHelper::Shelf ShelfHelper::readShelf(DbConnection &db, bool onlyText)
{
    Shelf shelf;
    shelf.groups = AppDb::groupDao().queryAll(db);
    QHash<QString, qsizetype> groupAt;
    for (qsizetype i = 0; i < shelf.groups.size(); ++i)
        groupAt.insert(shelf.groups[i].id, i);
    QList<Book> books = AppDb::bookDao().queryAll(db);
    AppDb::bookDao().fillCounts(db, books, onlyText);
    QList<Book> orphans;
    for (Book &book : books) {
        if (book.groupId.isEmpty()) {
            shelf.topLevel.append(std::move(book));
            continue;
        }
        const auto at = groupAt.constFind(book.groupId);
        if (at == groupAt.constEnd()) {
            orphans.append(std::move(book));
            continue;
        }
        Group &group = shelf.groups[at.value()];
        if (group.covers.size() < 4)
            group.covers.append(book.getCover());
        ++group.bookCount;
        group.wordsNum += book.wordsNum;
    }
    shelf.topLevel.append(orphans);
    return shelf;
}

QList<ShelfItem> ShelfHelper::queryList(DbConnection &db, bool onlyText)
{
    Shelf shelf = readShelf(db, onlyText);
    QList<ShelfItem> items;
    items.reserve(shelf.groups.size() + shelf.topLevel.size());
    for (Group &group : shelf.groups)
        items.append(std::move(group));
    for (Book &book : shelf.topLevel)
        items.append(std::move(book));
    // Stable: items sharing a seq keep groups before books, each in their own order.
    std::stable_sort(items.begin(), items.end(),
                     [](const ShelfItem &a, const ShelfItem &b) { return seqOf(a) < seqOf(b); });
    return items;
}

QCoro::Task<qint64> ShelfHelper::queryMaxSeq()
{
    auto job = [](DbConnection &db) {
        return queryMaxSeq(db);
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<QList<ShelfItem>> ShelfHelper::queryList()
{
    auto job = [onlyText = SettingUtils::isOnlyTextMode().getValue()](DbConnection &db) {
        return db.transaction([&] { return queryList(db, onlyText); }, "BEGIN");
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<WriteResult> ShelfHelper::sort(QList<ShelfItem> items)
{
    auto job = [items](DbConnection &db) {
        return db.transaction([&] {
            WriteResult result = WriteResult::Unchanged;
            const qint64 maxSeq = queryMaxSeq(db);
            const Book *first = items.isEmpty() ? nullptr : std::get_if<Book>(&items.first());
            const bool groupList = first && !first->groupId.isEmpty();
            const qint64 now = TimeUtils::now();
            for (qsizetype i = 0; i < items.size(); ++i) {
                const qint64 wanted = groupList ? i + maxSeq + 1 : i;
                if (seqOf(items[i]) == wanted)
                    continue;
                // The order is the only change: the other fields stay as stored.
                const auto place = [wanted](auto &row) {
                    row.seq = wanted;
                };
                bool placed = false;
                if (const Group *group = std::get_if<Group>(&items[i]))
                    placed = AppDb::groupDao().changeStored(db, group->id, place, now).has_value();
                else
                    placed = AppDb::bookDao()
                                 .changeStored(db, std::get<Book>(items[i]).id, place, now)
                                 .has_value();
                result = placed && result != WriteResult::Gone ? WriteResult::Written
                                                               : WriteResult::Gone;
            }
            return result;
        });
    };
    const WriteResult result = co_await AppDb::run(std::move(job));
    SyncNeed::modifySync(true);
    EventBusUtils::eventBus().fire(EventShelfSort{});
    co_return result;
}
