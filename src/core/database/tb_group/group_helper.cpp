#include "core/database/tb_group/group_helper.h"

#include "core/database/app_db.h"
#include "core/database/events.h"
#include "core/database/shelf_helper.h"
#include "core/database/sync_helper.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_group/group_dao.h"
#include "core/event/event_bus.h"
#include "core/setting/setting_utils.h"
#include "core/utils/time_utils.h"

QList<Group> GroupHelper::queryAll(DbConnection &db, bool onlyText)
{
    return ShelfHelper::readShelf(db, onlyText).groups;
}

QCoro::Task<QList<Group>> GroupHelper::queryAll()
{
    auto job = [onlyText = SettingUtils::isOnlyTextMode().getValue()](DbConnection &db) {
        return queryAll(db, onlyText);
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<std::optional<Group>> GroupHelper::queryById(QString id)
{
    auto job = [id](DbConnection &db) {
        return AppDb::groupDao().queryLive(db, id);
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<std::optional<Group>> GroupHelper::insert(QString name)
{
    auto job = [name](DbConnection &db) {
        return db.transaction([&] {
            const qint64 now = TimeUtils::now();
            Group group;
            group.markNew(now);
            group.name = name;
            group.remarks = QString(QLatin1String(""));
            group.seq = ShelfHelper::queryMaxSeq(db) + 1;
            return AppDb::groupDao().insertAndQuery(db, group);
        });
    };
    const std::optional<Group> stored = co_await AppDb::run(std::move(job));
    if (stored)
        EventBusUtils::eventBus().fire(EventGroupAdd{});
    co_return stored;
}

QCoro::Task<std::optional<Group>> GroupHelper::update(Group group, bool fireEvent)
{
    auto job = [group](DbConnection &db) mutable -> std::optional<Group> {
        if (!AppDb::groupDao().change(db, group, TimeUtils::now()))
            return std::nullopt;
        return group;
    };
    const std::optional<Group> written = co_await AppDb::run(std::move(job));
    if (!written)
        co_return std::nullopt;
    group = *written;
    if (fireEvent)
        EventBusUtils::eventBus().fire(EventGroupUpdate{});
    co_return group;
}

QCoro::Task<std::optional<Group>> GroupHelper::rename(QString id, QString name)
{
    auto job = [id, name](DbConnection &db) {
        return AppDb::groupDao().changeStored(
            db, id, [&name](Group &row) { row.name = name; }, TimeUtils::now());
    };
    const std::optional<Group> written = co_await AppDb::run(std::move(job));
    if (written)
        EventBusUtils::eventBus().fire(EventGroupUpdate{});
    co_return written;
}

QCoro::Task<> GroupHelper::remove(Group group)
{
    auto job = [id = group.id](DbConnection &db) {
        db.transaction([&] {
            const qint64 now = TimeUtils::now();
            SyncHelper::deleteTableRecord(db, AppDb::groupDao(), id, now);
            // One after the other: each book's place is read after the previous one moved,
            // so they arrive at the end of the top level in the group's order.
            for (const Book &book : AppDb::bookDao().queryAll(db)) {
                if (book.groupId != id)
                    continue;
                const qint64 seq = ShelfHelper::queryMaxSeq(db) + 1;
                AppDb::bookDao().changeStored(
                    db, book.id,
                    [&](Book &row) {
                        row.groupId = QString(QLatin1String(""));
                        row.seq = seq;
                    },
                    now);
            }
        });
    };
    co_await AppDb::run(std::move(job));
    EventBusUtils::eventBus().fire(EventGroupDelete{});
}

QCoro::Task<QString> GroupHelper::queryGroupInfo(Group group)
{
    co_return QStringLiteral("分组：") + group.name + QStringLiteral("\n作品：") +
        QString::number(group.bookCount) + QStringLiteral("本\n总字数：") +
        QString::number(group.wordsNum) + QStringLiteral("字\n创建时间：") +
        TimeUtils::msToStr(group.createTime) + QStringLiteral("\n修改时间：") +
        TimeUtils::msToStr(group.updateTime);
}
