#include "core/font/ttf_utils.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"
#include "core/utils/worker_manger_utils.h"
#include "font_fixture.h"
#include "support/test_utils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace FontFixture;

namespace {

class TtfUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        await(KvStore::init());
        await(WorkerMangerUtils::init());
        ASSERT_TRUE(m_dir.isValid());
    }

    QString path(const QString &name) const { return m_dir.filePath(name); }

    static QByteArray fontNamed(const QString &name)
    {
        return buildFont(
            {windowsName(1033, QStringLiteral("English Name")), windowsName(2052, name)});
    }

    static QString cacheKey(const QString &file)
    {
        const QFileInfo info(file);
        return SettingKeys::fontFamilyCacheKey(
            info.absoluteFilePath(), info.lastModified().toMSecsSinceEpoch(), info.size());
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(TtfUtilsTest, ListsFontFilesOfAtLeastTwoMebibytes)
{
    const qint64 limit = TtfUtils::minFontFileSize;
    ASSERT_EQ(limit, 2097152);
    ASSERT_TRUE(
        writeFontFile(path(QStringLiteral("exact.ttf")), fontNamed(QStringLiteral("刚好")), limit));
    ASSERT_TRUE(writeFontFile(path(QStringLiteral("short.ttf")), fontNamed(QStringLiteral("差一")),
                              limit - 1));
    ASSERT_TRUE(writeFontFile(path(QStringLiteral("UPPER.OTF")), fontNamed(QStringLiteral("大写")),
                              limit + 10));
    ASSERT_TRUE(
        writeFontFile(path(QStringLiteral("notes.txt")), fontNamed(QStringLiteral("文本")), limit));
    ASSERT_TRUE(writeFontFile(path(QStringLiteral("sub/inner.ttf")),
                              fontNamed(QStringLiteral("子目录")), limit));
    ASSERT_TRUE(
        writeFontFile(path(QStringLiteral(" My Collection .ttc")), buildCollectionHeader(), limit));
    ASSERT_TRUE(writeFontFile(path(QStringLiteral("No Name.ttf")),
                              buildFont({windowsName(1033, QStringLiteral("style"), 2)}), limit));

    const QList<QvFont> fonts = await(TtfUtils::loadFontList(m_dir.path()));
    const QList<QvFont> expected = {
        {QStringLiteral("My Collection"), path(QStringLiteral(" My Collection .ttc"))},
        {QStringLiteral("No Name"), path(QStringLiteral("No Name.ttf"))},
        {QStringLiteral("大写"), path(QStringLiteral("UPPER.OTF"))},
        {QStringLiteral("刚好"), path(QStringLiteral("exact.ttf"))},
    };
    EXPECT_EQ(fonts, expected);
    // Families from the file name are cached too.
    EXPECT_EQ(KvStore::getString(cacheKey(path(QStringLiteral("No Name.ttf"))), QString()),
              QStringLiteral("No Name"));
    EXPECT_FALSE(KvStore::contains(cacheKey(path(QStringLiteral("short.ttf")))));
}

TEST_F(TtfUtilsTest, MissingFolderGivesNothing)
{
    EXPECT_TRUE(await(TtfUtils::loadFontList(path(QStringLiteral("absent")))).isEmpty());
    EXPECT_TRUE(await(TtfUtils::loadFontList(QString())).isEmpty());
}

TEST_F(TtfUtilsTest, DamagedFileIsSkippedAndNotCached)
{
    QByteArray damaged = fontNamed(QStringLiteral("坏"));
    set32(damaged, nameRecordAt + 8, 0x7FFFFFF0u);
    ASSERT_TRUE(
        writeFontFile(path(QStringLiteral("a-damaged.ttf")), damaged, TtfUtils::minFontFileSize));
    ASSERT_TRUE(writeFontFile(path(QStringLiteral("b-good.ttf")), fontNamed(QStringLiteral("好")),
                              TtfUtils::minFontFileSize));

    const QList<QvFont> fonts = await(TtfUtils::loadFontList(m_dir.path()));
    ASSERT_EQ(fonts.size(), 1);
    EXPECT_EQ(fonts.first().family, QStringLiteral("好"));
    EXPECT_FALSE(KvStore::contains(cacheKey(path(QStringLiteral("a-damaged.ttf")))));
    EXPECT_THROW(await(TtfUtils::parseFontName(path(QStringLiteral("a-damaged.ttf")))),
                 TtfFormatError);
    EXPECT_THROW(await(TtfUtils::parseFontName(path(QStringLiteral("absent.ttf")))),
                 std::runtime_error);
}

TEST_F(TtfUtilsTest, CachedFamilyIsUsedUntilTheFileChanges)
{
    const QString file = path(QStringLiteral("cached.ttf"));
    ASSERT_TRUE(writeFontFile(file, fontNamed(QStringLiteral("旧名")), TtfUtils::minFontFileSize));
    const QDateTime modified = QFileInfo(file).lastModified();

    ASSERT_EQ(await(TtfUtils::loadFontList(m_dir.path())).value(0).family, QStringLiteral("旧名"));
    EXPECT_EQ(KvStore::getString(cacheKey(file), QString()), QStringLiteral("旧名"));

    // Same path, size and time but other bytes: a listing that read the file would see the
    // new name, so the old one proves the cache answered.
    ASSERT_TRUE(writeFontFile(file, fontNamed(QStringLiteral("新名")), TtfUtils::minFontFileSize));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(modified, QFileDevice::FileModificationTime));
    }
    ASSERT_EQ(cacheKey(file), SettingKeys::fontFamilyCacheKey(QFileInfo(file).absoluteFilePath(),
                                                              modified.toMSecsSinceEpoch(),
                                                              TtfUtils::minFontFileSize));
    EXPECT_EQ(await(TtfUtils::loadFontList(m_dir.path())).value(0).family, QStringLiteral("旧名"));

    // Touching the file gives it a new key: read again.
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(modified.addSecs(5), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(await(TtfUtils::loadFontList(m_dir.path())).value(0).family, QStringLiteral("新名"));
}
