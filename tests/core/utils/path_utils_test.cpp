#include "core/utils/path_utils.h"
#include "support/test_utils.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

TEST(PathUtilsTest, InitResolvesTheSupportFolderAndLeavesTheTemporaryFolderUncreated)
{
    QDir(QDir::tempPath() + QStringLiteral("/quorvel")).removeRecursively();
    await(PathUtils::init());
    const QString support = PathUtils::applicationSupportPath();
    EXPECT_EQ(support, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    EXPECT_TRUE(support.startsWith(TestUtils::homePath()));
    EXPECT_TRUE(QFileInfo(support).isDir());
    EXPECT_EQ(await(PathUtils::getDatabasesDir()), support);

    EXPECT_EQ(PathUtils::temporaryPath(), QDir::tempPath() + QStringLiteral("/quorvel"));
    EXPECT_FALSE(QFileInfo::exists(PathUtils::temporaryPath()));
}

TEST(PathUtilsTest, SupportFolderIsResolvedAfreshAndRecreated)
{
    await(PathUtils::init());
    ASSERT_TRUE(QDir(PathUtils::applicationSupportPath()).removeRecursively());
    EXPECT_EQ(await(PathUtils::getApplicationSupportPath()), PathUtils::applicationSupportPath());
    EXPECT_TRUE(QFileInfo(PathUtils::applicationSupportPath()).isDir());
}

TEST(PathUtilsTest, ExtensionAndLocalFile)
{
    const struct
    {
        const char *path;
        const char *extension;
    } extensions[] = {
        {"/home/a/备份.qv", ".qv"}, {"a.tar.gz", ".gz"}, {"/home/a/README", ""},
        {"/home/a/.bashrc", ""},    {"dir.d/file", ""},  {"", ""},
    };
    for (const auto &c : extensions)
        EXPECT_EQ(PathUtils::getExtension(QString::fromUtf8(c.path)),
                  QString::fromUtf8(c.extension))
            << c.path;

    EXPECT_FALSE(PathUtils::isLocalFile(QStringLiteral("https://example.com/cover.jpg")));
    EXPECT_FALSE(PathUtils::isLocalFile(QStringLiteral("http://example.com/c.png")));
    EXPECT_FALSE(PathUtils::isLocalFile(QString()));
    EXPECT_TRUE(PathUtils::isLocalFile(QStringLiteral("/home/a/cover/1.jpg")));
}
