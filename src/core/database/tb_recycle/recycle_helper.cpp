#include "core/database/tb_recycle/recycle_helper.h"

#include "core/database/app_db.h"
#include "core/database/base/sync_need.h"
#include "core/database/sync_helper.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_recycle/recycle_dao.h"
#include "core/utils/string_utils.h"
#include "core/utils/time_utils.h"

void RecycleHelper::insert(DbConnection &db, const Article &article, const QString &bookName,
                           qint64 now)
{
    Recycle entry;
    entry.markNew(now);
    entry.name = article.name;
    entry.text = article.text;
    entry.type = article.type;
    entry.bookName = bookName;
    entry.wordsNumText = article.wordsNumText;
    entry.wordsNumAll = article.wordsNumAll;
    AppDb::recycleDao().insert(db, entry);
}

QCoro::Task<> RecycleHelper::insert(Article article, QString bookName)
{
    auto job = [article, bookName](DbConnection &db) {
        insert(db, article, bookName, TimeUtils::now());
    };
    co_await AppDb::run(std::move(job));
}

QCoro::Task<> RecycleHelper::keep(Article article)
{
    auto job = [article = std::move(article)](DbConnection &db) mutable {
        const WordsBean counts = StringUtils::_countWords(article.text);
        article.wordsNumText = counts.words;
        article.wordsNumAll = counts.words + counts.symbols;
        insert(db, article, ArticleHelper::bookNameOf(db, article.bookId), TimeUtils::now());
    };
    co_await AppDb::run(std::move(job));
    SyncNeed::modifySync(true);
}

qint64 RecycleHelper::getDeadlineTime()
{
    return TimeUtils::today() - kKeepMs;
}

QCoro::Task<QList<Recycle>> RecycleHelper::queryAll()
{
    auto job = [since = getDeadlineTime()](DbConnection &db) {
        return AppDb::recycleDao().queryList(db, since);
    };
    co_return co_await AppDb::run(std::move(job));
}

qint64 RecycleHelper::getSurplusDays(const Recycle &entry)
{
    const qint64 left = entry.updateTime - getDeadlineTime();
    // Floor, not truncation: an expired entry must not read as 0 days left.
    return left >= 0 ? left / kDayMs : -((-left + kDayMs - 1) / kDayMs);
}

QCoro::Task<> RecycleHelper::remove(Recycle entry)
{
    co_await SyncHelper::deleteTableRecord(AppDb::recycleDao(), entry.id);
}

void RecycleHelper::deleteList(DbConnection &db, const QList<Recycle> &entries, qint64 now)
{
    db.transaction([&] {
        for (const Recycle &entry : entries)
            SyncHelper::deleteTableRecord(db, AppDb::recycleDao(), entry.id, now);
    });
}

QCoro::Task<> RecycleHelper::deleteList(QList<Recycle> entries)
{
    auto job = [entries](DbConnection &db) {
        deleteList(db, entries, TimeUtils::now());
    };
    co_await AppDb::run(std::move(job));
}

QCoro::Task<> RecycleHelper::clearAll()
{
    // Read and deleted in one job: the entries' texts never travel to the UI thread and back.
    auto job = [](DbConnection &db) {
        deleteList(db, AppDb::recycleDao().queryList(db, 0), TimeUtils::now());
    };
    co_await AppDb::run(std::move(job));
}

QCoro::Task<> RecycleHelper::deleteExpired()
{
    auto job = [limit = getDeadlineTime()](DbConnection &db) {
        const QList<Recycle> expired = AppDb::recycleDao().getExpiredList(db, limit);
        deleteList(db, expired, TimeUtils::now());
        return !expired.isEmpty();
    };
    if (co_await AppDb::run(std::move(job)))
        SyncNeed::modifySync(true);
}

QCoro::Task<int> RecycleHelper::recovery(QList<Recycle> entries, Book book, QString type)
{
    int restored = 0;
    for (const Recycle &entry : entries) {
        const std::optional<Article> article =
            co_await ArticleHelper::insert(type, entry.name, book.id, QString(), true);
        if (!article)
            continue;
        co_await ArticleHelper::updateText(article->id, entry.text);
        co_await remove(entry);
        ++restored;
    }
    SyncNeed::modifySync(true);
    co_return restored;
}
