#include "core/utils/file_failure.h"
#include "core/utils/path_utils.h"
#include "support/test_utils.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <unistd.h>

TEST(PathUtilsTest, InitResolvesTheSupportFolderOwnerOnlyAndLeavesTheTemporaryFolderUncreated)
{
    // The case's own temporary folder (the test entry point points TMPDIR into its home).
    ASSERT_TRUE(QDir::tempPath().startsWith(TestUtils::homePath()));
    await(PathUtils::init());
    const QString support = PathUtils::applicationSupportPath();
    EXPECT_EQ(support, QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    EXPECT_TRUE(support.startsWith(TestUtils::homePath()));
    EXPECT_TRUE(QFileInfo(support).isDir());
    EXPECT_EQ(QFileInfo(support).permissions() & 0x7077, QFile::Permissions(0x7000));
    EXPECT_EQ(await(PathUtils::getDatabasesDir()), support);

    EXPECT_EQ(PathUtils::temporaryPath(),
              QDir::tempPath() + QStringLiteral("/quorvel-%1").arg(::getuid()));
    EXPECT_FALSE(QFileInfo::exists(PathUtils::temporaryPath()));
}

TEST(PathUtilsTest, InitFailsNamingTheFolderWhenItCannotBeCreated)
{
    const QString support = PathUtils::locateApplicationSupportPath();
    QDir().mkpath(QFileInfo(support).absolutePath());
    ASSERT_TRUE(QFile(support).open(QIODevice::WriteOnly)); // a file where the folder should be
    try {
        await(PathUtils::init());
        FAIL() << "no failure";
    } catch (const FileFailure &error) {
        // What is wrong in plain words, and the folder's path on a line of its own.
        const QStringList lines = error.writerText().split(u'\n');
        EXPECT_EQ(lines.first(), QStringLiteral("数据文件夹的位置上是一个文件，不是文件夹。"));
        EXPECT_EQ(lines.last(), QDir::toNativeSeparators(support));
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains(support)) << error.what();
    }
}

TEST(PathUtilsTest, TemporaryFolderIsTheUsersOwnAndPrivate)
{
    await(PathUtils::init());
    const QString path = PathUtils::temporaryPath();
    enum class Before { nothing, openFolder, link, file, othersFolder };
    const struct
    {
        Before before;
        bool used;
    } cases[] = {
        {Before::nothing, true},
        {Before::openFolder, true}, // our own folder, tightened
        {Before::link, false},
        {Before::file, false},
        {Before::othersFolder, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.before));
        QFile::remove(path);
        QDir(path).removeRecursively();
        const QString elsewhere = QDir::tempPath() + QStringLiteral("/elsewhere");
        QDir().mkpath(elsewhere);
        switch (c.before) {
        case Before::nothing:
            break;
        case Before::openFolder:
            QDir().mkpath(path);
            QFile::setPermissions(path, QFile::Permissions(0x7755));
            break;
        case Before::link:
            ASSERT_TRUE(QFile::link(elsewhere, path));
            break;
        case Before::file:
            ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly));
            break;
        case Before::othersFolder:
            // Only root can hand a folder to another user.
            if (::geteuid() != 0)
                continue;
            QDir().mkpath(path);
            ASSERT_EQ(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
            break;
        }
        EXPECT_EQ(PathUtils::createTemporaryFolder(), c.used ? path : QString());
        if (c.used) {
            const QFileInfo info(path);
            EXPECT_TRUE(info.isDir() && !info.isSymLink());
            EXPECT_EQ(info.permissions() & 0x7077, QFile::Permissions(0x7000));
        }
    }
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
