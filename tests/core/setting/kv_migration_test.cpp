#include "core/setting/kv_store.h"
#include "core/setting/kv_store_database.h"
#include "core/utils/catch_utils.h"
#include "core/utils/time_utils.h"
#include "kv_test_support.h"

#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

enum class FileAfter { absent, unchanged, emptied };

struct MigrationCase
{
    const char *name;
    std::optional<QByteArray> prefs;                // the older file's bytes; nothing = no file
    QList<std::pair<QString, KvValue>> storeBefore; // values already in the store
    QList<std::pair<QString, KvValue>> expected;    // values readable afterwards
    QStringList notCopied;
    FileAfter fileAfter;
    bool errorLogged;
};

void expectValue(const QString &key, const KvValue &value)
{
    if (const auto *i = std::get_if<qint64>(&value)) {
        EXPECT_TRUE(KvStore::contains(key)) << key.toStdString();
        EXPECT_EQ(KvStore::getInt(key, *i + 1), *i) << key.toStdString();
    } else if (const auto *d = std::get_if<double>(&value)) {
        EXPECT_EQ(KvStore::getDouble(key, *d + 1), *d) << key.toStdString();
    } else if (const auto *b = std::get_if<bool>(&value)) {
        EXPECT_EQ(KvStore::getBool(key, !*b), *b) << key.toStdString();
    } else {
        EXPECT_EQ(KvStore::getString(key, u"<absent>"_s), std::get<QString>(value))
            << key.toStdString();
    }
}

QString todaysErrorLog()
{
    CatchUtils::flush();
    return QString::fromUtf8(
        readBytes(QDir(CatchUtils::logFolder())
                      .filePath(CatchUtils::logFileName(TimeUtils::now()) + u".txt"_s)));
}

} // namespace

class KvMigrationTest : public ::testing::TestWithParam<MigrationCase>
{
};

TEST_P(KvMigrationTest, CopiesOnceByType)
{
    const MigrationCase &c = GetParam();
    const QString prefsPath = supportFile(QString::fromLatin1(KvStore::prefsFileName));
    if (c.prefs)
        writeBytes(prefsPath, *c.prefs);
    if (!c.storeBefore.isEmpty()) {
        auto store = KvStoreDatabase::open(kvFolder());
        for (const auto &[key, value] : c.storeBefore)
            store->put(key, value);
    }

    initStore();

    for (const auto &[key, value] : c.expected)
        expectValue(key, value);
    for (const QString &key : c.notCopied)
        EXPECT_FALSE(KvStore::contains(key)) << key.toStdString();
    EXPECT_TRUE(KvStore::getBool(u"has_prefs_migrated"_s, false));

    switch (c.fileAfter) {
    case FileAfter::absent:
        EXPECT_FALSE(QFile::exists(prefsPath));
        break;
    case FileAfter::unchanged:
        EXPECT_EQ(readBytes(prefsPath), *c.prefs);
        break;
    case FileAfter::emptied:
        EXPECT_EQ(readBytes(prefsPath), "{}");
        break;
    }

    const QString log = todaysErrorLog();
    EXPECT_EQ(log.contains(u"checkPrefsMigrated: "_s), c.errorLogged) << log.toStdString();
    if (c.errorLogged) {
        EXPECT_TRUE(log.contains(u"\nStack: "_s)) << log.toStdString();
    }

    // The guard holds: a second run copies nothing, even from a new older file.
    writeBytes(prefsPath, R"({"late": 1})");
    await(KvStore::checkPrefsMigrated());
    EXPECT_FALSE(KvStore::contains(u"late"_s));
    EXPECT_EQ(readBytes(prefsPath), R"({"late": 1})");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KvMigrationTest,
    ::testing::Values(
        MigrationCase{"mixedTypesKeepsFileBecauseTheListIsNotCopied",
                      R"({"editorFontSize": 18.0, "editorRowLineWidth": 3, "isTwinSymbol": true,
                          "shelfMode": "list", "words": ["a", "b"]})",
                      {},
                      {{u"editorFontSize"_s, KvValue(18.0)},
                       {u"editorRowLineWidth"_s, KvValue(qint64(3))},
                       {u"isTwinSymbol"_s, KvValue(true)},
                       {u"shelfMode"_s, KvValue(u"list"_s)}},
                      {u"words"_s},
                      FileAfter::unchanged,
                      false},
        MigrationCase{"integersAndRealsStayApart",
                      R"({"int": 16, "real": 16.0, "big": -9007199254740993, "unicode": "原图"})",
                      {},
                      {{u"int"_s, KvValue(qint64(16))},
                       {u"real"_s, KvValue(16.0)},
                       {u"big"_s, KvValue(qint64(-9007199254740993))},
                       {u"unicode"_s, KvValue(u"原图"_s)}},
                      {},
                      FileAfter::emptied,
                      false},
        MigrationCase{
            "allSupportedIntoAnEmptyStoreEmptiesTheFile",
            R"({"a": 1, "b": false, "c": "x"})",
            {},
            {{u"a"_s, KvValue(qint64(1))}, {u"b"_s, KvValue(false)}, {u"c"_s, KvValue(u"x"_s)}},
            {},
            FileAfter::emptied,
            false},
        MigrationCase{"storeAlreadyHoldingOtherKeysKeepsTheFile",
                      R"({"a": 1})",
                      {{u"spWindowWidth"_s, KvValue(900.0)}},
                      {{u"a"_s, KvValue(qint64(1))}, {u"spWindowWidth"_s, KvValue(900.0)}},
                      {},
                      FileAfter::unchanged,
                      false},
        MigrationCase{"integerBeyondSixtyFourBitsIsSkipped",
                      R"({"huge": 18446744073709551615, "ok": 2})",
                      {},
                      {{u"ok"_s, KvValue(qint64(2))}},
                      {u"huge"_s},
                      FileAfter::unchanged,
                      false},
        MigrationCase{"noFile", std::nullopt, {}, {}, {}, FileAfter::absent, false},
        MigrationCase{"emptyObject", QByteArray("{}"), {}, {}, {}, FileAfter::unchanged, false},
        MigrationCase{"malformedFileIsLoggedAndKept",
                      QByteArray(R"({"a": 1, "b": )"),
                      {},
                      {},
                      {u"a"_s},
                      FileAfter::unchanged,
                      true},
        MigrationCase{"notAnObjectIsLoggedAndKept",
                      QByteArray(R"(["a"])"),
                      {},
                      {},
                      {},
                      FileAfter::unchanged,
                      true},
        MigrationCase{"guardAlreadySetCopiesNothing",
                      QByteArray(R"({"a": 1})"),
                      {{u"has_prefs_migrated"_s, KvValue(true)}},
                      {},
                      {u"a"_s},
                      FileAfter::unchanged,
                      false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(KvMigrationFailureTest, AnUnreadableFileIsLoggedOnceAndTheGuardIsSetAnyway)
{
    const QString prefsPath = supportFile(QString::fromLatin1(KvStore::prefsFileName));
    QDir().mkpath(prefsPath); // a folder where the file should be cannot be read
    initStore();
    EXPECT_TRUE(KvStore::getBool(u"has_prefs_migrated"_s, false));
    const QString log = todaysErrorLog();
    EXPECT_EQ(log.count(u"checkPrefsMigrated: "_s), 1) << log.toStdString();
    EXPECT_TRUE(QFileInfo(prefsPath).isDir());
}
