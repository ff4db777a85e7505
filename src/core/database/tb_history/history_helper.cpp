#include "core/database/tb_history/history_helper.h"

#include "core/database/app_db.h"
#include "core/database/sync_helper.h"
#include "core/database/tb_history/history_dao.h"
#include "core/utils/id_utils.h"
#include "core/utils/time_utils.h"

namespace {

// True when the UTF-8 text is empty or made of U+3000 (E3 80 80) alone.
bool onlyIdeographicSpaces(const QByteArray &utf8)
{
    if (utf8.size() % 3 != 0)
        return false;
    for (qsizetype i = 0; i < utf8.size(); i += 3) {
        if (uchar(utf8[i]) != 0xE3 || uchar(utf8[i + 1]) != 0x80 || uchar(utf8[i + 2]) != 0x80)
            return false;
    }
    return true;
}

} // namespace

bool HistoryHelper::checkAndInsert(DbConnection &db, bool force, const QString &articleId,
                                   const QByteArray &textUtf8, qint64 wordsNumText,
                                   qint64 wordsNumAll, qint64 now)
{
    const HistoryDao &dao = AppDb::historyDao();
    const std::optional<qint64> last = dao.queryLastCreateTime(db, articleId);
    if (last) {
        if (!force && now - *last < kMinIntervalMs)
            return false;
        const std::optional<QByteArray> newest = dao.queryFirstTextUtf8(db, articleId);
        if (newest && *newest == textUtf8)
            return false;
    }
    if (onlyIdeographicSpaces(textUtf8))
        return false;
    DbStatement insert = db.prepare("INSERT INTO tb_history (id, sync, createTime, updateTime, "
                                    "articleId, wordsNumText, wordsNumAll, text) VALUES (?, ?, "
                                    "?, ?, ?, ?, ?, ?)");
    insert.bindAll(IdUtils::createUUID(), SyncMark::add(), now, now, articleId, wordsNumText,
                   wordsNumAll);
    insert.bindUtf8(8, textUtf8);
    insert.exec();
    dao.deleteOverLimit(db, articleId);
    return true;
}

bool HistoryHelper::checkAndInsert(DbConnection &db, bool force, const Article &article, qint64 now)
{
    return checkAndInsert(db, force, article.id, article.text.toUtf8(), article.wordsNumText,
                          article.wordsNumAll, now);
}

void HistoryHelper::deleteAllOf(DbConnection &db, const QString &articleId, qint64 now)
{
    const HistoryDao &dao = AppDb::historyDao();
    for (const QString &id : dao.queryIds(db, articleId))
        SyncHelper::deleteTableRecord(db, dao, id, now);
}

QCoro::Task<> HistoryHelper::checkAndInsert(bool force, Article article)
{
    auto job = [force, article](DbConnection &db) {
        db.transaction([&] { checkAndInsert(db, force, article, TimeUtils::now()); });
    };
    co_await AppDb::run(std::move(job));
}

QCoro::Task<QList<History>> HistoryHelper::queryList(QString articleId)
{
    auto job = [articleId](DbConnection &db) {
        return AppDb::historyDao().queryList(db, articleId);
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<QList<History>> HistoryHelper::queryBriefList(QString articleId)
{
    auto job = [articleId](DbConnection &db) {
        return AppDb::historyDao().queryBriefList(db, articleId);
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<std::optional<QString>> HistoryHelper::queryText(QString historyId)
{
    auto job = [historyId](DbConnection &db) {
        return AppDb::historyDao().queryText(db, historyId);
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<> HistoryHelper::remove(History history)
{
    co_await SyncHelper::deleteTableRecord(AppDb::historyDao(), history.id);
}
