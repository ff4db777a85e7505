#pragma once

#include "core/database/app_db.h"
#include "core/database/base/base.h"
#include "core/database/tb_article/article.h"
#include "core/database/tb_history/history_helper.h"
#include "core/utils/time_utils.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>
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
    // the push was under way stays pending. A tombstone keeps "del": only the service's own
    // "del" reply removes it, so a deletion can never come back. Row: anything with id, sync
    // and updateTime (the pushed records or their Sync entries).
    template <typename Dao, typename Row>
    static void resetSync(DbConnection &db, const Dao &dao, const QList<Row> &rows)
    {
        db.transaction([&] {
            for (const Row &row : rows) {
                if (row.sync != SyncMark::del())
                    dao.resetSync(db, row.id, row.updateTime);
            }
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

    // What the apply does with one service row, given its marker and the stored row's.
    enum class ApplyStep { skip, remove, insert, overwrite };
    // A stored row that holds a local change ("add", "update": made after the push) or a
    // tombstone keeps it: the change goes out with the next run. An "add" is always an insert,
    // which fails for an id stored here and so ends the run as failed.
    static ApplyStep applyStep(const QString &replyMark, const std::optional<QString> &storedMark);

    // Applies the service's rows of one table in order by the marker each arrived with (see
    // applyStep); for an article whose stored text is overwritten by a different one, the
    // stored text first becomes a forced snapshot. Joins the caller's transaction: a failure
    // rolls back everything the enclosing job wrote.
    template <typename Dao>
    static void syncToLocal(DbConnection &db, const Dao &dao,
                            const QList<typename Dao::Record> &rows, qint64 now)
    {
        using Record = typename Dao::Record;
        db.transaction([&] {
            for (Record row : rows) {
                const QString mark = row.sync;
                row.sync = QString(QLatin1String(""));
                std::optional<Record> stored = dao.query(db, row.id);
                const std::optional<QString> storedMark =
                    stored ? std::optional<QString>(stored->sync) : std::nullopt;
                switch (applyStep(mark, storedMark)) {
                case ApplyStep::skip:
                    if constexpr (std::is_same_v<Record, Article>) {
                        // A text that arrives for a chapter changed here since the push does
                        // not replace the local change, which goes out with the next run; it
                        // is kept as a snapshot, so neither side's words are lost.
                        if (stored && mark == SyncMark::update() && stored->text != row.text)
                            HistoryHelper::checkAndInsert(db, true, row, now);
                    }
                    break;
                case ApplyStep::remove:
                    dao.remove(db, row);
                    break;
                case ApplyStep::insert:
                    dao.insert(db, row);
                    break;
                case ApplyStep::overwrite:
                    if constexpr (std::is_same_v<Record, Article>) {
                        if (stored->text != row.text)
                            HistoryHelper::checkAndInsert(db, true, *stored, now);
                    }
                    dao.update(db, row);
                    break;
                }
            }
        });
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

    // Whether any row of the six synced tables is pending, a lone statistics row included.
    static bool hasPendingRows(DbConnection &db);
    static QCoro::Task<bool> hasPendingRows();

    // Whether the synced tables hold changes worth a push: any pending group, book, volume,
    // article or recycle row, or at least two pending statistics rows.
    static bool checkDbNeedPush(DbConnection &db);
    static QCoro::Task<bool> checkDbNeedPush();
};
