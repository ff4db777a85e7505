// Opening a book: a book of 2,000 chapters in 20 volumes, 5,000,000 characters in all. The
// catalog data (volumes, the chapter headers of each volume, chapters without volume, related
// notes) and the book's word total, read through the store thread as the book page does.
// Baseline in the same run: one store round trip with a trivial query.
#include "bench/bench_support.h"
#include "core/database/app_db.h"
#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_volume/volume_dao.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/setting/kv_store.h"
#include "core/utils/time_utils.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kVolumes = 20;

int chapters()
{
    return BenchSupport::smoke() ? 40 : 2'000;
}

QTemporaryDir &library()
{
    static QTemporaryDir *dir = [] {
        auto *created = new QTemporaryDir;
        QCoro::waitFor(KvStore::init());
        QCoro::waitFor(AppDb::initAt(created->filePath(QStringLiteral("qv_database.db"))));
        const int count = chapters();
        auto fill = [count](DbConnection &db) {
            db.transaction([&] {
                const QString body = QString(5'000'000 / 2'000, QChar(u'文'));
                QList<QString> volumeIds;
                for (int v = 0; v < kVolumes; ++v) {
                    Volume volume;
                    volume.id = QStringLiteral("vol%1").arg(v);
                    volume.sync = QStringLiteral("add");
                    volume.name = QStringLiteral("第%1卷").arg(v + 1);
                    volume.bookId = QStringLiteral("book");
                    volume.seq = v + 1;
                    AppDb::volumeDao().insert(db, volume);
                    volumeIds.append(volume.id);
                }
                for (int i = 0; i < count; ++i) {
                    const std::optional<Article> a = ArticleHelper::insert(
                        db, QStringLiteral("chapter"), QStringLiteral("第%1章").arg(i + 1),
                        QStringLiteral("book"), volumeIds[i % kVolumes], TimeUtils::now());
                    DbStatement s = db.prepare("UPDATE tb_article SET text = ?, wordsNumText = "
                                               "2500, wordsNumAll = 2500 WHERE id = ?");
                    s.bindAll(body, a->id);
                    s.exec();
                }
                for (const char *name : {"作品设定", "作品大纲", "角色设定", "灵感记录"})
                    ArticleHelper::insert(db, QStringLiteral("relate"), QString::fromUtf8(name),
                                          QStringLiteral("book"), QString(), TimeUtils::now());
            });
        };
        QCoro::waitFor(AppDb::run(std::move(fill)));
        return created;
    }();
    return *dir;
}

struct Catalog
{
    QList<Volume> volumes;
    QList<QList<SimpleArticle>> chapters;
    QList<SimpleArticle> loose;
    QList<SimpleArticle> notes;
    qint64 words = 0;
};

QCoro::Task<Catalog> readCatalog()
{
    const QString book = QStringLiteral("book");
    const QString chapter = QStringLiteral("chapter");
    Catalog catalog;
    catalog.volumes = co_await VolumeHelper::queryListByBookId(book);
    for (const Volume &volume : std::as_const(catalog.volumes))
        catalog.chapters.append(
            co_await ArticleHelper::querySimpleArticles(chapter, book, volume.id));
    catalog.loose = co_await ArticleHelper::querySimpleArticles(chapter, book, QString());
    catalog.notes =
        co_await ArticleHelper::querySimpleArticles(QStringLiteral("relate"), book, QString());
    auto words = [book](DbConnection &db) {
        return AppDb::articleDao().queryWordsOfBookBySetting(db, book, false);
    };
    catalog.words = co_await AppDb::run(std::move(words));
    co_return catalog;
}

void BM_CatalogAndWordTotal2000Chapters(benchmark::State &state)
{
    library();
    for (auto _ : state) {
        Catalog catalog = QCoro::waitFor(readCatalog());
        benchmark::DoNotOptimize(catalog);
        if (catalog.words != qint64(chapters()) * 2500)
            state.SkipWithError("wrong word total");
    }
}
BENCHMARK(BM_CatalogAndWordTotal2000Chapters)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BaselineStoreRoundTrip(benchmark::State &state)
{
    library();
    for (auto _ : state) {
        auto job = [](DbConnection &db) {
            return db.queryColumn("SELECT 1").size();
        };
        benchmark::DoNotOptimize(QCoro::waitFor(AppDb::run(std::move(job))));
    }
}
BENCHMARK(BM_BaselineStoreRoundTrip)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
