#include "core/setting/kv_cipher.h"
#include "core/setting/kv_store.h"
#include "core/setting/kv_store_database.h"
#include "kv_test_support.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

QString dbPath(const QString &folder)
{
    return QDir(folder).filePath(QLatin1StringView(KvStoreDatabase::databaseFileName));
}

QString keyPath(const QString &folder)
{
    return QDir(folder).filePath(QLatin1StringView(KvStoreDatabase::keyFileName));
}

// A store with enough values to span several pages, then closed (which folds the journal into
// the store file).
void makeClosedStore(const QString &folder)
{
    auto store = KvStoreDatabase::open(folder);
    for (int i = 0; i < 200; ++i)
        ASSERT_TRUE(store->put(QStringLiteral("key%1").arg(i),
                               QStringLiteral("value %1 ").arg(i).repeated(10)));
    ASSERT_TRUE(store->put(QStringLiteral("number"), qint64(42)));
}

std::string openError(const QString &folder)
{
    try {
        KvStoreDatabase::open(folder);
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return {};
}

void execSql(const QString &path, const char *sql)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char *error = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
    const std::string text = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// Flips one byte of the sealed value stored for key: at offset from the start (the ciphertext)
// or, for a negative offset, from the end (the authentication tag).
void flipValueByte(const QString &path, const char *key, int offset)
{
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_stmt *read = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM kv_values WHERE key = ?", -1, &read, nullptr);
    sqlite3_bind_text(read, 1, key, -1, SQLITE_STATIC);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    QByteArray value(static_cast<const char *>(sqlite3_column_blob(read, 0)),
                     sqlite3_column_bytes(read, 0));
    sqlite3_finalize(read);
    const qsizetype at = offset >= 0 ? offset : value.size() + offset;
    value[at] = char(value[at] ^ 0x01);
    sqlite3_stmt *write = nullptr;
    sqlite3_prepare_v2(db, "UPDATE kv_values SET value = ? WHERE key = ?", -1, &write, nullptr);
    sqlite3_bind_blob(write, 1, value.constData(), int(value.size()), SQLITE_STATIC);
    sqlite3_bind_text(write, 2, key, -1, SQLITE_STATIC);
    EXPECT_EQ(sqlite3_step(write), SQLITE_DONE);
    sqlite3_finalize(write);
    sqlite3_close(db);
}

// The files of a folder after a refused open, for comparing with the files before: SQLite may
// leave its shared-memory index and an empty journal beside a store it only looked at.
// A refused store is left as it was found: no journal files beside it either.
QMap<QString, QByteArray> filesAfter(const QString &folder, const QMap<QString, QByteArray> &)
{
    return snapshot(folder);
}

// The message init() fails with, "" when it succeeds.
QCoro::Task<std::string> initError()
{
    try {
        co_await KvStore::init();
    } catch (const std::runtime_error &error) {
        co_return error.what();
    }
    co_return std::string();
}

} // namespace

TEST(KvStoreTest, AbsentKeysGiveTheirDefaultsAndValuesKeepTheirTypes)
{
    initStore();
    EXPECT_EQ(KvStore::getInt(u"none"_s, -7), -7);
    EXPECT_EQ(KvStore::getDouble(u"none"_s, 2.5), 2.5);
    EXPECT_EQ(KvStore::getString(u"none"_s, u"dflt"_s), u"dflt"_s);
    EXPECT_TRUE(KvStore::getBool(u"none"_s, true));

    EXPECT_TRUE(KvStore::putInt(u"i"_s, std::numeric_limits<qint64>::min()));
    EXPECT_TRUE(KvStore::putDouble(u"d"_s, -0.1));
    EXPECT_TRUE(KvStore::putString(u"s"_s, u"第一章 \u00a0\u2028 end"_s));
    EXPECT_TRUE(KvStore::putString(u"empty"_s, QString()));
    EXPECT_TRUE(KvStore::putBool(u"b"_s, false));
    EXPECT_EQ(KvStore::getInt(u"i"_s, 0), std::numeric_limits<qint64>::min());
    EXPECT_EQ(KvStore::getDouble(u"d"_s, 0), -0.1);
    EXPECT_EQ(KvStore::getString(u"s"_s, {}), u"第一章 \u00a0\u2028 end"_s);
    EXPECT_EQ(KvStore::getString(u"empty"_s, u"x"_s), QString());
    EXPECT_FALSE(KvStore::getBool(u"b"_s, true));

    // A write replaces the value whatever its type; reading it as another type gives the default.
    EXPECT_TRUE(KvStore::putString(u"i"_s, u"now text"_s));
    EXPECT_EQ(KvStore::getInt(u"i"_s, 5), 5);
    EXPECT_EQ(KvStore::getString(u"i"_s, {}), u"now text"_s);

    KvStore::remove(u"b"_s);
    EXPECT_TRUE(KvStore::getBool(u"b"_s, true));
    EXPECT_FALSE(KvStore::contains(u"b"_s));
}

TEST(KvStoreTest, WritesReachTheFileAtOnceAndAnotherInstanceSeesThem)
{
    initStore();
    KvStore::putString(u"a"_s, u"first"_s);
    KvStore::putInt(u"n"_s, 1);
    KvStore::remove(u"n"_s);
    {
        // A second connection on the same folder, while the first stays open.
        auto second = KvStoreDatabase::open(kvFolder());
        ASSERT_NE(second->find(u"a"_s), nullptr);
        EXPECT_EQ(std::get<QString>(*second->find(u"a"_s)), u"first"_s);
        EXPECT_EQ(second->find(u"n"_s), nullptr);
        EXPECT_TRUE(second->put(u"b"_s, KvValue(u"from second"_s)));
    }
    // Each write touches only its own key: the first instance's next write keeps "b".
    KvStore::putString(u"c"_s, u"third"_s);
    KvStore::sync();
    auto third = KvStoreDatabase::open(kvFolder());
    EXPECT_EQ(std::get<QString>(*third->find(u"a"_s)), u"first"_s);
    EXPECT_EQ(std::get<QString>(*third->find(u"b"_s)), u"from second"_s);
    EXPECT_EQ(std::get<QString>(*third->find(u"c"_s)), u"third"_s);
}

// Runs only as the child of the test below.
TEST(KvStoreChildProcess, WritesForParent)
{
    const QString folder = qEnvironmentVariable("QV_KV_CHILD_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "only run by SecondProcessSeesWrites";
    auto store = KvStoreDatabase::open(folder);
    const KvValue *fromParent = store->find(u"parent"_s);
    ASSERT_NE(fromParent, nullptr);
    ASSERT_EQ(std::get<QString>(*fromParent), u"written by the parent"_s);
    ASSERT_TRUE(store->put(u"child"_s, KvValue(qint64(4242))));
    ASSERT_TRUE(store->sync());
}

TEST(KvStoreTest, SecondProcessSeesWrites)
{
    initStore();
    KvStore::putString(u"parent"_s, u"written by the parent"_s);

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"QV_KV_CHILD_FOLDER"_s, kvFolder());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {u"--gtest_filter=KvStoreChildProcess.WritesForParent"_s});
    ASSERT_TRUE(child.waitForFinished(60'000));
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();

    // The parent keeps writing while the child's value is in the file, and a fresh open sees
    // both.
    EXPECT_TRUE(KvStore::putBool(u"after"_s, true));
    auto reopened = KvStoreDatabase::open(kvFolder());
    EXPECT_EQ(std::get<qint64>(*reopened->find(u"child"_s)), 4242);
    EXPECT_TRUE(std::get<bool>(*reopened->find(u"after"_s)));
}

TEST(KvStoreTest, NoValueTextIsReadableInTheFilesAndTheKeyFileIsOwnerOnly)
{
    initStore();
    const QString marker = u"plain-marker-正文秘密-9137"_s;
    KvStore::putString(u"secret"_s, marker);
    KvStore::putString(u"user"_s, u"{\"nickName\":\"plain-nick-name\"}"_s);
    const auto filesBeforeSync = snapshot(kvFolder());
    KvStore::sync();
    const auto files = snapshot(kvFolder());

    const QString key = QString::fromLatin1(readBytes(keyPath(kvFolder())));
    EXPECT_TRUE(KvCipher::isValidCryptKey(key)) << key.toStdString();
    for (const auto &set : {filesBeforeSync, files}) {
        for (auto it = set.cbegin(); it != set.cend(); ++it) {
            EXPECT_FALSE(it.value().contains(marker.toUtf8())) << it.key().toStdString();
            EXPECT_FALSE(it.value().contains("plain-nick-name")) << it.key().toStdString();
            if (!it.key().endsWith(QLatin1StringView(KvStoreDatabase::keyFileName))) {
                EXPECT_FALSE(it.value().contains(key.toLatin1())) << it.key().toStdString();
            }
        }
    }
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(keyPath(kvFolder())).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST(KvStoreTest, EachRunMakesItsOwnRandomKey)
{
    QSet<QString> keys;
    for (int i = 0; i < 20; ++i) {
        const QString key = KvCipher::createCryptKey();
        EXPECT_TRUE(KvCipher::isValidCryptKey(key)) << key.toStdString();
        keys.insert(key);
    }
    EXPECT_EQ(keys.size(), 20);
}

TEST(KvStoreTest, AValueMovedToAnotherKeyDoesNotOpen)
{
    const QString folder = kvFolder();
    {
        auto store = KvStoreDatabase::open(folder);
        store->put(u"lockPassword"_s, KvValue(u"hash-a"_s));
        store->put(u"other"_s, KvValue(u"hash-b"_s));
    }
    execSql(dbPath(folder),
            "UPDATE kv_values SET nonce = (SELECT nonce FROM kv_values WHERE key = 'other'), "
            "value = (SELECT value FROM kv_values WHERE key = 'other') WHERE key = "
            "'lockPassword'");
    const auto before = snapshot(folder);
    EXPECT_NE(openError(folder).find("does not match"), std::string::npos);
    EXPECT_EQ(filesAfter(folder, before), before);
}

struct DamageCase
{
    const char *name;
    std::function<void(const QString &folder)> damage;
    const char *message;
};

// Each case damages a store of its own: the cases may share one process, and a store left
// damaged by one must not be the next one's starting point.
class KvStoreDamageTest : public ::testing::TestWithParam<DamageCase>
{
protected:
    QTemporaryDir dir;
};

TEST_P(KvStoreDamageTest, OpenFailsAndLeavesTheFilesAsTheyWere)
{
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.filePath(QLatin1StringView(KvStore::folderName));
    makeClosedStore(folder);
    GetParam().damage(folder);
    const auto before = snapshot(folder);

    const std::string error = openError(folder);
    EXPECT_NE(error.find(GetParam().message), std::string::npos) << error;
    EXPECT_EQ(filesAfter(folder, before), before);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KvStoreDamageTest,
    ::testing::Values(
        DamageCase{
            "garbage",
            [](const QString &folder) { writeBytes(dbPath(folder), QByteArray(20'000, '\x5a')); },
            "damaged"},
        DamageCase{"truncatedToHalf",
                   [](const QString &folder) {
                       QFile file(dbPath(folder));
                       file.resize(file.size() / 2);
                   },
                   "damaged"},
        DamageCase{"truncatedToOnePage",
                   [](const QString &folder) { QFile(dbPath(folder)).resize(4096); }, "damaged"},
        DamageCase{"truncatedInsideTheHeader",
                   [](const QString &folder) { QFile(dbPath(folder)).resize(60); }, "damaged"},
        DamageCase{"anotherKey",
                   [](const QString &folder) {
                       writeBytes(keyPath(folder), KvCipher::createCryptKey().toLatin1());
                   },
                   "does not match"},
        // The sealed value of "number" (the integer 42) altered or read as another type: the
        // authentication verdict refuses each, even where the bytes would decode.
        DamageCase{"valueByteFlipped",
                   [](const QString &folder) { flipValueByte(dbPath(folder), "number", 0); },
                   "does not match"},
        DamageCase{"tagByteFlipped",
                   [](const QString &folder) { flipValueByte(dbPath(folder), "number", -1); },
                   "does not match"},
        DamageCase{"integerRetaggedAsReal",
                   [](const QString &folder) {
                       execSql(dbPath(folder),
                               "UPDATE kv_values SET type = 2 WHERE key = 'number'");
                   },
                   "does not match"},
        DamageCase{"keyFileMissing", [](const QString &folder) { QFile::remove(keyPath(folder)); },
                   "is missing"},
        DamageCase{"keyFileUnreadable",
                   [](const QString &folder) {
                       QFile::remove(keyPath(folder));
                       QDir().mkpath(keyPath(folder));
                   },
                   "cannot read the key file"},
        DamageCase{"keyFileMalformed",
                   [](const QString &folder) { writeBytes(keyPath(folder), "short"); },
                   "not a valid key"},
        DamageCase{"foreignDatabase",
                   [](const QString &folder) {
                       QFile::remove(dbPath(folder));
                       execSql(dbPath(folder), "CREATE TABLE other (x); INSERT INTO other "
                                               "VALUES (1)");
                   },
                   "not a key-value store"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KvStoreTest, InitReportsADamagedStoreAndKeepsIt)
{
    const QString folder = kvFolder();
    makeClosedStore(folder);
    writeBytes(keyPath(folder), KvCipher::createCryptKey().toLatin1());
    const auto before = snapshot(folder);
    const std::string error = await(initError());
    EXPECT_NE(error.find("does not match"), std::string::npos) << error;
    EXPECT_FALSE(KvStore::isOpen());
    EXPECT_EQ(filesAfter(folder, before), before);
}

TEST(KvStoreTest, AnEmptyStoreFileWithoutJournalOpensAsANewStore)
{
    const QString folder = kvFolder();
    writeBytes(dbPath(folder), QByteArray());
    auto store = KvStoreDatabase::open(folder);
    EXPECT_EQ(store->count(), 0);
    EXPECT_TRUE(store->put(u"k"_s, KvValue(true)));
}
