#include "core/utils/file_failure.h"
#include "core/utils/path_utils.h"
#include "support/test_utils.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <sys/stat.h>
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

namespace {
constexpr uid_t kOtherUser = 65534;

int modeOf(const QString &path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

uid_t ownerOf(const QString &path)
{
    struct stat st = {};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_uid : uid_t(-1);
}

bool giveAway(const QString &path, int mode)
{
    const QByteArray native = QFile::encodeName(path);
    return ::chown(native.constData(), kOtherUser, kOtherUser) == 0 &&
           ::chmod(native.constData(), mode_t(mode)) == 0;
}

// Restores TMPDIR (the case's own) when a case changed it.
struct TmpDirGuard
{
    QByteArray saved = qgetenv("TMPDIR");
    ~TmpDirGuard() { qputenv("TMPDIR", saved); }
};
} // namespace

// What may stand in the shared temporary folder before we use it, and where our files go then.
// The fallback is "tmp" inside the application-support folder; nothing is ever written into a
// folder another user owns or could swap.
TEST(PathUtilsTest, TemporaryFolderIsOursAndPrivateWhateverStoodThereBefore)
{
    // Changing another user's folder needs root; the cases are about folders others made.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make folders of another user";
    const TmpDirGuard guard;
    const QString system = QDir::tempPath();
    const QString name = QStringLiteral("/quorvel-%1").arg(::getuid());
    enum class Before {
        nothing,
        ownOpenFolder,    // ours, 0755: closed, then used
        othersOpenFolder, // "quorvel-<uid>" made by another user, mode 0777
        link,             // "quorvel-<uid>" a link to a folder elsewhere
        file,             // "quorvel-<uid>" a plain file
        othersSubFolder,  // ours, but "import" inside it is another user's 0777 folder
        missingTmpDir,    // TMPDIR names a folder that does not exist
        openTmpDir,       // TMPDIR writable by all, without the sticky bit
        stickyTmpDir,     // TMPDIR writable by all with the sticky bit (like /tmp)
        othersTmpDir,     // TMPDIR owned by another user
    };
    const struct
    {
        const char *what;
        Before before;
        bool system; // the system's folder is used, else the fallback
    } cases[] = {
        {"nothing there", Before::nothing, true},
        {"our own open folder", Before::ownOpenFolder, true},
        {"another user's 0777 folder", Before::othersOpenFolder, false},
        {"a link", Before::link, false},
        {"a file", Before::file, false},
        {"another user's folder inside ours", Before::othersSubFolder, false},
        {"TMPDIR missing", Before::missingTmpDir, false},
        {"TMPDIR open to all", Before::openTmpDir, false},
        {"TMPDIR sticky", Before::stickyTmpDir, true},
        {"TMPDIR of another user", Before::othersTmpDir, false},
    };
    const QString elsewhere = TestUtils::homePath() + QStringLiteral("/elsewhere");
    const QString fallback = PathUtils::applicationSupportPath() + QStringLiteral("/tmp");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh start: no folder of ours anywhere, TMPDIR the case's own.
        qputenv("TMPDIR", guard.saved);
        for (const QString &folder : QStringList{system + name, fallback, elsewhere}) {
            QFile::remove(folder);
            QDir(folder).removeRecursively();
        }
        ASSERT_TRUE(QDir().mkpath(elsewhere));
        QString tmpDir = system;
        switch (c.before) {
        case Before::nothing:
            break;
        case Before::ownOpenFolder:
            ASSERT_TRUE(QDir().mkpath(system + name + QStringLiteral("/import")));
            ASSERT_EQ(::chmod(QFile::encodeName(system + name).constData(), 0755), 0);
            break;
        case Before::othersOpenFolder:
            ASSERT_TRUE(QDir().mkpath(system + name));
            ASSERT_TRUE(giveAway(system + name, 0777));
            break;
        case Before::link:
            ASSERT_TRUE(QFile::link(elsewhere, system + name));
            break;
        case Before::file:
            ASSERT_TRUE(QFile(system + name).open(QIODevice::WriteOnly));
            break;
        case Before::othersSubFolder:
            ASSERT_TRUE(QDir().mkpath(system + name + QStringLiteral("/import")));
            ASSERT_TRUE(giveAway(system + name + QStringLiteral("/import"), 0777));
            break;
        case Before::missingTmpDir:
            tmpDir = TestUtils::homePath() + QStringLiteral("/no-such-folder");
            break;
        case Before::openTmpDir:
        case Before::stickyTmpDir:
        case Before::othersTmpDir:
            tmpDir = TestUtils::homePath() + QStringLiteral("/shared-tmp");
            QDir(tmpDir).removeRecursively();
            ASSERT_TRUE(QDir().mkpath(tmpDir));
            if (c.before == Before::othersTmpDir) {
                ASSERT_TRUE(giveAway(tmpDir, 0755));
            } else {
                ASSERT_EQ(::chmod(QFile::encodeName(tmpDir).constData(),
                                  c.before == Before::openTmpDir ? 0777 : 01777),
                          0);
            }
            break;
        }
        qputenv("TMPDIR", QFile::encodeName(tmpDir));
        await(PathUtils::init());

        const QString root = c.system ? QDir(tmpDir).canonicalPath() + name : fallback;
        EXPECT_EQ(PathUtils::createTemporaryFolder(QStringLiteral("import")),
                  root + QStringLiteral("/import"));
        EXPECT_EQ(PathUtils::temporaryPath(), root);
        for (const QString &folder : QStringList{root, root + QStringLiteral("/import")}) {
            EXPECT_FALSE(QFileInfo(folder).isSymLink()) << qPrintable(folder);
            EXPECT_EQ(modeOf(folder), 0700) << qPrintable(folder);
            EXPECT_EQ(ownerOf(folder), ::geteuid()) << qPrintable(folder);
        }
        // What another user made is left as it was, and nothing went into it.
        EXPECT_TRUE(QDir(elsewhere).isEmpty());
        if (c.before == Before::othersOpenFolder) {
            EXPECT_EQ(modeOf(system + name), 0777);
        }
        if (c.before == Before::othersSubFolder) {
            EXPECT_EQ(modeOf(system + name + QStringLiteral("/import")), 0777);
            EXPECT_TRUE(QDir(system + name + QStringLiteral("/import")).isEmpty());
        }
        // Never at the root of the file system.
        EXPECT_FALSE(QFileInfo::exists(QDir::rootPath() + name.mid(1)));
    }
}

TEST(PathUtilsTest, FreshFoldersAreNewPrivateAndNeverWhatStoodThere)
{
    await(PathUtils::init());
    const QString first = PathUtils::createFreshTemporaryFolder(QStringLiteral("import"),
                                                                QStringLiteral("1700000000000"));
    ASSERT_EQ(first, PathUtils::temporaryPath() + QStringLiteral("/import/1700000000000"));
    EXPECT_EQ(modeOf(first), 0700);
    // The same name again, and a link planted under the next name: each time a new folder.
    const QString elsewhere = TestUtils::homePath() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, first + QStringLiteral("_1")));
    const QString second = PathUtils::createFreshTemporaryFolder(QStringLiteral("import"),
                                                                 QStringLiteral("1700000000000"));
    EXPECT_EQ(second, first + QStringLiteral("_2"));
    EXPECT_EQ(modeOf(second), 0700);
    EXPECT_TRUE(QFileInfo(first + QStringLiteral("_1")).isSymLink());
    // Names that would leave the temporary folder are refused.
    EXPECT_EQ(PathUtils::createFreshTemporaryFolder(QStringLiteral("import"), QStringLiteral("..")),
              QString());
    EXPECT_EQ(PathUtils::createTemporaryFolder(QStringLiteral("../x")), QString());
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
