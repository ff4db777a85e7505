#include "core/database/tb_stat/stat_helper.h"

#include "core/database/app_db.h"
#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_stat/running_input_writer.h"
#include "core/database/tb_stat/stat_dao.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/setting_keys.h"
#include "core/setting/setting_utils.h"
#include "core/utils/id_utils.h"
#include "core/utils/time_utils.h"

#include <QDateTime>
#include <algorithm>

void StatHelper::recordToday(DbConnection &db, qint64 txtInput, qint64 allInput, qint64 writeMs,
                             qint64 idleMs, const QString &deviceId, qint64 now)
{
    const StatDao &dao = AppDb::statDao();
    const WordTotalBean totals = dao.queryWordCount(db);
    writeMs = std::max<qint64>(0, writeMs);
    idleMs = std::max<qint64>(0, idleMs);
    const qint64 today = TimeUtils::dayStart(now);
    std::optional<Stat> mine;
    for (const Stat &row : dao.queryByDate(db, today)) {
        if (row.deviceId == deviceId) {
            mine = row;
            break;
        }
    }
    if (!mine) {
        Stat row;
        row.markNew(now);
        row.date = today;
        row.wordsTxtTotal = totals.wordText;
        row.wordsAllTotal = totals.wordAll;
        row.wordsTxtInput = std::max<qint64>(0, txtInput);
        row.wordsAllInput = std::max<qint64>(0, allInput);
        row.deviceId = deviceId;
        row.writeDuration = writeMs;
        row.idleDuration = idleMs;
        dao.insert(db, row);
        return;
    }
    Stat row = *mine;
    const bool totalsDiffer =
        row.wordsTxtTotal != totals.wordText || row.wordsAllTotal != totals.wordAll;
    if (!totalsDiffer && txtInput == 0 && allInput == 0 && writeMs == 0 && idleMs == 0)
        return;
    row.wordsTxtTotal = totals.wordText;
    row.wordsAllTotal = totals.wordAll;
    row.wordsTxtInput = std::max<qint64>(0, row.wordsTxtInput + txtInput);
    row.wordsAllInput = std::max<qint64>(0, row.wordsAllInput + allInput);
    row.writeDuration += writeMs;
    row.idleDuration += idleMs;
    dao.change(db, row, now);
}

QCoro::Task<> StatHelper::recordToday(qint64 txtInput, qint64 allInput, qint64 writeMs,
                                      qint64 idleMs)
{
    const QString deviceId = DeviceIdUtils::getDeviceId();
    auto job = [=](DbConnection &db) {
        db.transaction([&] {
            recordToday(db, txtInput, allInput, writeMs, idleMs, deviceId, TimeUtils::now());
        });
    };
    co_await AppDb::run(std::move(job));
}

QString StatHelper::runningInputKey(qint64 day, const QString &articleId)
{
    return SettingKeys::articleTodayInputKey(day, articleId);
}

std::optional<qint64> StatHelper::addRunningInput(qint64 stored, qint64 delta)
{
    const qint64 sum = stored + delta;
    if (sum < 0)
        return std::nullopt;
    return sum;
}

bool StatHelper::hasInputTodayByArticle(const QString &articleId, qint64 delta)
{
    const QString key = runningInputKey(TimeUtils::today(), articleId);
    const std::optional<qint64> sum = addRunningInput(RunningInputWriter::value(key, 0), delta);
    if (!sum)
        return false;
    RunningInputWriter::put(key, *sum);
    return true;
}

QCoro::Task<QList<Stat>> StatHelper::queryCurDeviceStat(qint64 from, qint64 to)
{
    const QString deviceId = DeviceIdUtils::getDeviceId();
    auto job = [from, to](DbConnection &db) {
        return AppDb::statDao().queryList(db, from, to);
    };
    QList<Stat> rows = co_await AppDb::run(std::move(job));
    rows.removeIf([&](const Stat &row) { return row.deviceId != deviceId; });
    co_return rows;
}

StatBean StatHelper::queryWordStat(DbConnection &db, Days days, bool onlyText, qint64 today)
{
    const StatDao &dao = AppDb::statDao();
    const int n = daysCount(days);
    // Calendar days: each day's midnight comes from the date, so a daylight-saving change
    // (a 23- or 25-hour day) neither skips nor doubles a day.
    const QDate lastDate = QDateTime::fromMSecsSinceEpoch(today).date();
    const QDate firstDate = lastDate.addDays(-(n - 1));
    const qint64 from = firstDate.startOfDay().toMSecsSinceEpoch();
    const QList<Stat> rows = dao.queryList(db, from, today);
    auto totalOf = [&](const Stat &row) {
        return onlyText ? row.wordsTxtTotal : row.wordsAllTotal;
    };
    auto inputOf = [&](const Stat &row) {
        return onlyText ? row.wordsTxtInput : row.wordsAllInput;
    };

    StatBean bean;
    qint64 previousTotal = 0;
    for (int i = 0; i < n; ++i) {
        const QDate date = firstDate.addDays(i);
        const qint64 d = date.startOfDay().toMSecsSinceEpoch();
        const Stat *latest = nullptr;
        qint64 input = 0;
        for (const Stat &row : rows) {
            if (row.date != d)
                continue;
            if (!latest || row.updateTime > latest->updateTime)
                latest = &row;
            input += inputOf(row);
        }
        qint64 total = 0;
        if (latest) {
            total = totalOf(*latest);
        } else if (i == 0) {
            const std::optional<Stat> before = dao.queryLastDateNewlyStat(db, d);
            total = before ? totalOf(*before) : 0;
        } else {
            total = previousTotal;
        }
        previousTotal = total;
        const QString label = date.toString(QStringLiteral("MM/dd"));
        bean.totalSpots.append({label, total});
        bean.inputSpots.append({label, input});
    }
    const ArticleDao &articles = AppDb::articleDao();
    for (const Book &book : AppDb::bookDao().queryAll(db))
        bean.bookSpots.append(
            {book.name, articles.queryWordsOfBookBySetting(db, book.id, onlyText)});
    std::stable_sort(bean.bookSpots.begin(), bean.bookSpots.end(),
                     [](const QvSpot &a, const QvSpot &b) { return a.value > b.value; });
    return bean;
}

QCoro::Task<StatBean> StatHelper::queryWordStat(Days days)
{
    const bool onlyText = SettingUtils::isOnlyTextMode().getValue();
    auto job = [days, onlyText](DbConnection &db) {
        return queryWordStat(db, days, onlyText, TimeUtils::today());
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<qint64> StatHelper::queryWordCount()
{
    const bool onlyText = SettingUtils::isOnlyTextMode().getValue();
    const WordTotalBean total =
        co_await AppDb::run([](DbConnection &db) { return AppDb::statDao().queryWordCount(db); });
    co_return onlyText ? total.wordText : total.wordAll;
}

QCoro::Task<qint64> StatHelper::queryChapterCount()
{
    co_return co_await AppDb::run(
        [](DbConnection &db) { return AppDb::statDao().queryChapterCount(db); });
}

QCoro::Task<qint64> StatHelper::queryBookCount()
{
    co_return co_await AppDb::run(
        [](DbConnection &db) { return AppDb::statDao().queryBookCount(db); });
}
