#pragma once

#include "core/database/app_db.h"
#include "core/database/base/base.h"
#include "core/database/tb_article/article.h"
#include "core/database/tb_history/history_helper.h"
#include "core/utils/time_utils.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <type_traits>

// The store side of sync: tombstones, clearing markers after a push and applying the
// service's rows. Each operation is one store job; the functions taking a DbConnection run
// inside a job that is already on the store thread.
class SyncHelper final
{
public:
    SyncHelper() = delete;

    // Deletes one row: nothing when absent, outright when "add" (never pushed), otherwise a
    // tombstone: marker "del" and updateTime = now, the other columns kept.
    template <typename Dao>
    static void deleteTableRecord(DbConnection &db, const Dao &dao, const QString &id, qint64 now)
    {
        dao.removeOrMarkDeleted(db, id, now);
    }

    template <typename Dao> static QCoro::Task<> deleteTableRecord(const Dao &dao, QString id)
    {
        const Dao *table = &dao;
        auto job = [table, id](DbConnection &db) {
            deleteTableRecord(db, *table, id, TimeUtils::now());
        };
        co_await AppDb::run(std::move(job));
    }

    // After the service accepted a push: clears the marker of every row that was sent, but
    // only while the row's updateTime still equals the pushed one, so a change made while
    // the push was under way stays pending. Row: anything with id and updateTime (the pushed
    // records or their Sync entries).
    template <typename Dao, typename Row>
    static void resetSync(DbConnection &db, const Dao &dao, const QList<Row> &rows)
    {
        db.transaction([&] {
            for (const Row &row : rows)
                dao.resetSync(db, row.id, row.updateTime);
        });
    }

    template <typename Dao, typename Row>
    static QCoro::Task<> resetSync(const Dao &dao, QList<Row> rows)
    {
        const Dao *table = &dao;
        auto job = [table, rows](DbConnection &db) {
            resetSync(db, *table, rows);
        };
        co_await AppDb::run(std::move(job));
    }

    // Applies the service's rows of one table in order by the marker each arrived with:
    // "del" removes, "add" inserts (an existing id fails), "update" overwrites by id (for an
    // article whose stored text differs, the stored text first becomes a forced snapshot);
    // anything else is passed over. A failing row stops the apply; the rows before it stay.
    template <typename Dao>
    static void syncToLocal(DbConnection &db, const Dao &dao,
                            const QList<typename Dao::Record> &rows, qint64 now)
    {
        using Record = typename Dao::Record;
        // One transaction for speed; on a failure the rows applied so far are committed.
        db.execScript("BEGIN IMMEDIATE");
        try {
            for (Record row : rows) {
                const QString mark = row.sync;
                row.sync = QString(QLatin1String(""));
                if (mark == SyncMark::del()) {
                    dao.remove(db, row);
                } else if (mark == SyncMark::add()) {
                    dao.insert(db, row);
                } else if (mark == SyncMark::update()) {
                    if constexpr (std::is_same_v<Record, Article>) {
                        const auto stored = dao.query(db, row.id);
                        if (stored && stored->text != row.text)
                            HistoryHelper::checkAndInsert(db, true, *stored, now);
                    }
                    dao.update(db, row);
                }
            }
        } catch (...) {
            db.execScript("COMMIT");
            throw;
        }
        db.execScript("COMMIT");
    }

    template <typename Dao>
    static QCoro::Task<> syncToLocal(const Dao &dao, QList<typename Dao::Record> rows)
    {
        const Dao *table = &dao;
        auto job = [table, rows](DbConnection &db) {
            syncToLocal(db, *table, rows, TimeUtils::now());
        };
        co_await AppDb::run(std::move(job));
    }

    // Whether the synced tables hold changes worth a push: any pending group, book, volume,
    // article or recycle row, or at least two pending statistics rows.
    static bool checkDbNeedPush(DbConnection &db);
    static QCoro::Task<bool> checkDbNeedPush();
};
