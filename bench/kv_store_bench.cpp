// A key-value read sits on per-keystroke paths (tab state, the day's typed words), so it must
// be served from memory. Compares KvStore::getString with a plain SQLite SELECT of the same
// value by key, prepared once, from a table of the same size.
#include "bench/bench_support.h"
#include "core/setting/kv_store.h"

#include <QCoroTask>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kKeys = 500;

QString keyAt(int i)
{
    return QStringLiteral("spKeyTagPageIds_v2_%1").arg(i, 32, 10, QLatin1Char('0'));
}

QString valueAt(int i)
{
    return QStringLiteral("%1,").arg(i, 32, 16, QLatin1Char('a')).repeated(5);
}

// Keys are made before timing, so both sides measure only the read.
const QStringList &keys()
{
    static const QStringList all = [] {
        QStringList list;
        for (int i = 0; i < kKeys; ++i)
            list.append(keyAt(i));
        return list;
    }();
    return all;
}

void ensureStore()
{
    static const bool ready = [] {
        QCoro::waitFor(KvStore::init());
        for (int i = 0; i < kKeys; ++i)
            KvStore::putString(keyAt(i), valueAt(i));
        return true;
    }();
    (void)ready;
}

void BM_KvStoreGetString(benchmark::State &state)
{
    ensureStore();
    int i = 0;
    for (auto _ : state) {
        QString value = KvStore::getString(keys()[i % kKeys], QString());
        benchmark::DoNotOptimize(value);
        ++i;
    }
}
BENCHMARK(BM_KvStoreGetString);

// The baseline: one indexed SELECT per read, on a warm WAL database.
void BM_SqliteSelectBaseline(benchmark::State &state)
{
    QTemporaryDir dir;
    sqlite3 *db = nullptr;
    sqlite3_open(QDir(dir.path()).filePath(QStringLiteral("plain.db")).toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "PRAGMA journal_mode = WAL; CREATE TABLE kv (key TEXT PRIMARY KEY, value TEXT) "
                 "WITHOUT ROWID; BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt *insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO kv VALUES (?1, ?2)", -1, &insert, nullptr);
    for (int i = 0; i < kKeys; ++i) {
        const QByteArray key = keyAt(i).toUtf8();
        const QByteArray value = valueAt(i).toUtf8();
        sqlite3_bind_text(insert, 1, key.constData(), key.size(), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, value.constData(), value.size(), SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);

    QList<QByteArray> utf8Keys;
    for (const QString &key : keys())
        utf8Keys.append(key.toUtf8());
    sqlite3_stmt *select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr);
    int i = 0;
    for (auto _ : state) {
        const QByteArray &key = utf8Keys[i % kKeys];
        sqlite3_bind_text(select, 1, key.constData(), key.size(), SQLITE_STATIC);
        QString value;
        if (sqlite3_step(select) == SQLITE_ROW)
            value =
                QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(select, 0)),
                                  sqlite3_column_bytes(select, 0));
        sqlite3_reset(select);
        benchmark::DoNotOptimize(value);
        ++i;
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
}
BENCHMARK(BM_SqliteSelectBaseline);

// For reference: a write goes through to the file (encrypt, one upsert) at once.
void BM_KvStorePutString(benchmark::State &state)
{
    ensureStore();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(KvStore::putString(keys()[i % kKeys], valueAt(i)));
        ++i;
    }
}
BENCHMARK(BM_KvStorePutString);

} // namespace
