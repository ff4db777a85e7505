#include "core/database/tb_volume/volume_helper.h"

#include "core/database/app_db.h"
#include "core/database/events.h"
#include "core/database/sync_helper.h"
#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/database/tb_volume/volume_dao.h"
#include "core/event/event_bus.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/setting_utils.h"
#include "core/utils/id_utils.h"
#include "core/utils/time_utils.h"

#include <QHash>

void VolumeHelper::remove(DbConnection &db, const Volume &volume, const QString &deviceId,
                          qint64 now)
{
    moveToRecycleBin(db, volume, ArticleHelper::bookNameOf(db, volume.bookId), now);
    StatHelper::recordToday(db, 0, 0, 0, 0, deviceId, now);
}

void VolumeHelper::moveToRecycleBin(DbConnection &db, const Volume &volume, const QString &bookName,
                                    qint64 now)
{
    const QList<Article> chapters = AppDb::articleDao().queryArticles(
        db, ArticleHelper::chapterType(), volume.bookId, volume.id);
    for (const Article &chapter : chapters)
        ArticleHelper::moveToRecycleBin(db, chapter, bookName, now);
    SyncHelper::deleteTableRecord(db, AppDb::volumeDao(), volume.id, now);
}

QCoro::Task<QList<Volume>> VolumeHelper::queryListByBookId(QString bookId)
{
    auto job = [bookId](DbConnection &db) {
        return AppDb::volumeDao().queryListByBookId(db, bookId);
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<std::optional<Volume>> VolumeHelper::queryById(QString id)
{
    auto job = [id](DbConnection &db) {
        return AppDb::volumeDao().queryLive(db, id);
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<std::optional<Volume>> VolumeHelper::insert(QString name, QString bookId,
                                                        bool fireEvent)
{
    auto job = [name, bookId](DbConnection &db) {
        return db.transaction([&] {
            const VolumeDao &dao = AppDb::volumeDao();
            const qint64 now = TimeUtils::now();
            Volume volume;
            volume.markNew(now);
            volume.name = name;
            volume.bookId = bookId;
            volume.seq = dao.queryMaxSeq(db) + 1;
            return dao.insertAndQuery(db, volume);
        });
    };
    const std::optional<Volume> stored = co_await AppDb::run(std::move(job));
    if (stored && fireEvent)
        EventBusUtils::eventBus().fire(EventVolumeAdd{*stored});
    co_return stored;
}

QCoro::Task<std::optional<Volume>> VolumeHelper::update(Volume volume, bool fireEvent)
{
    auto job = [volume](DbConnection &db) mutable -> std::optional<Volume> {
        if (!AppDb::volumeDao().change(db, volume, TimeUtils::now()))
            return std::nullopt;
        return volume;
    };
    const std::optional<Volume> written = co_await AppDb::run(std::move(job));
    if (!written)
        co_return std::nullopt;
    volume = *written;
    if (fireEvent)
        EventBusUtils::eventBus().fire(EventVolumeUpdate{volume});
    co_return volume;
}

QCoro::Task<std::optional<Volume>> VolumeHelper::rename(QString id, QString name)
{
    auto job = [id, name](DbConnection &db) {
        return AppDb::volumeDao().changeStored(
            db, id, [&name](Volume &row) { row.name = name; }, TimeUtils::now());
    };
    const std::optional<Volume> written = co_await AppDb::run(std::move(job));
    if (written)
        EventBusUtils::eventBus().fire(EventVolumeUpdate{*written});
    co_return written;
}

QCoro::Task<WriteResult> VolumeHelper::sort(QList<Volume> volumes)
{
    auto job = [volumes](DbConnection &db) {
        return db.transaction([&] {
            const VolumeDao &dao = AppDb::volumeDao();
            const qint64 now = TimeUtils::now();
            WriteResult result = WriteResult::Unchanged;
            for (qsizetype i = 0; i < volumes.size(); ++i) {
                if (volumes[i].seq == i)
                    continue;
                // The order is the only change: the other fields stay as stored.
                const bool placed =
                    dao.changeStored(
                           db, volumes[i].id, [i](Volume &row) { row.seq = i; }, now)
                        .has_value();
                result = placed && result != WriteResult::Gone ? WriteResult::Written
                                                               : WriteResult::Gone;
            }
            return result;
        });
    };
    const WriteResult result = co_await AppDb::run(std::move(job));
    EventBusUtils::eventBus().fire(EventVolumeSort{});
    co_return result;
}

QCoro::Task<> VolumeHelper::remove(Volume volume, bool fireEvent)
{
    const QString deviceId = DeviceIdUtils::getDeviceId();
    auto job = [volume, deviceId](DbConnection &db) {
        db.transaction([&] { remove(db, volume, deviceId, TimeUtils::now()); });
    };
    co_await AppDb::run(std::move(job));
    if (fireEvent)
        EventBusUtils::eventBus().fire(EventVolumeDelete{volume.bookId});
}

QCoro::Task<QString> VolumeHelper::queryVolumeInfo(Volume volume)
{
    const bool onlyText = SettingUtils::isOnlyTextMode().getValue();
    auto job = [volume, onlyText](DbConnection &db) {
        const ArticleDao &dao = AppDb::articleDao();
        return std::pair{dao.queryCountOfVolume(db, volume.bookId, volume.id),
                         dao.queryWordsOfVolumeBySetting(db, volume.bookId, volume.id, onlyText)};
    };
    const auto [chapters, words] = co_await AppDb::run(std::move(job));
    co_return QStringLiteral("分卷名：") + volume.name + QStringLiteral("\n章节数：") +
        QString::number(chapters) + QStringLiteral("章\n总字数：") + QString::number(words) +
        QStringLiteral("字\n创建时间：") + TimeUtils::msToStr(volume.createTime) +
        QStringLiteral("\n修改时间：") + TimeUtils::msToStr(volume.updateTime);
}

QCoro::Task<QList<VolumeSearchResult>> VolumeHelper::searchKey(std::optional<QString> bookId,
                                                               QString key)
{
    auto job = [bookId, key](DbConnection &db) {
        QList<VolumeSearchResult> results;
        QHash<QString, QString> bookNames;
        for (const Volume &volume : AppDb::volumeDao().searchKey(db, bookId, key)) {
            if (!bookNames.contains(volume.bookId)) {
                bookNames.insert(volume.bookId, ArticleHelper::bookNameOf(db, volume.bookId));
            }
            results.append({volume, bookNames.value(volume.bookId)});
        }
        return results;
    };
    co_return co_await AppDb::run(std::move(job));
}
