#include "core/utils/file_utils.h"
#include "support/test_utils.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The message of the FileError that run throws, "" when it throws none.
template <typename F> QString fileErrorOf(F &&run)
{
    try {
        run();
    } catch (const FileError &e) {
        return e.message();
    }
    return {};
}

struct ZipEntry
{
    QByteArray name;
    QByteArray data;
    enum Kind { file, folder, symlink } kind = file;
};

// Builds an archive with libzip, names exactly as given.
void makeZip(const QString &path, const std::vector<ZipEntry> &entries)
{
    int error = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const ZipEntry &e : entries) {
        if (e.kind == ZipEntry::folder) {
            ASSERT_GE(zip_dir_add(archive, e.name.constData(), ZIP_FL_ENC_UTF_8), 0);
            continue;
        }
        zip_source_t *source = zip_source_buffer(archive, e.data.constData(), e.data.size(), 0);
        const zip_int64_t index =
            zip_file_add(archive, e.name.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0) << e.name.constData() << zip_strerror(archive);
        if (e.kind == ZipEntry::symlink)
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

} // namespace

TEST(FileUtilsTest, ToValidFileNameReplacesWhatFileSystemsRefuse)
{
    const struct
    {
        QString in;
        QString out;
    } cases[] = {
        {QString(), QStringLiteral("未知")},
        {QStringLiteral("第一章/开端:谁?"), QStringLiteral("第一章／开端：谁？")},
        {QStringLiteral("a<b>c\\d|e\"f*g"), QStringLiteral("a＜b＞c＼d｜e＂f＊g")},
        {QStringLiteral("上\n下\r\n"), QStringLiteral("上 下  ")},
        {QStringLiteral("普通 书名"), QStringLiteral("普通 书名")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FileUtils::toValidFileName(c.in), c.out) << c.in.toStdString();
    EXPECT_EQ(FileUtils::toValidFileName(QStringLiteral("/")).at(0).unicode(), 0xFF0F);
}

TEST(FileUtilsTest, SaveTxtFileCreatesFoldersReplacesAndAppends)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("a/b"));
    const QString path =
        await(FileUtils::saveTxtFile(folder, QStringLiteral("书:1"), QStringLiteral("旧的")));
    EXPECT_EQ(path, folder + QStringLiteral("/书：1.txt"));
    EXPECT_EQ(await(FileUtils::saveTxtFile(folder, QStringLiteral("书:1"), QStringLiteral("一"))),
              path);
    EXPECT_EQ(readAll(path), QStringLiteral("一").toUtf8()) << "replace mode drops the old text";

    const auto append = FileUtils::WriteMode::append;
    await(FileUtils::saveTxtFile(folder, QStringLiteral("书:1"), QStringLiteral("二"), append));
    await(FileUtils::saveTxtFile(folder, QStringLiteral("书:1"), QStringLiteral("三"), append));
    EXPECT_EQ(readAll(path), QStringLiteral("一二三").toUtf8());

    // A folder that cannot exist (a file stands in its place) gives the empty path.
    writeFile(dir.filePath(QStringLiteral("blocker")), "x");
    EXPECT_EQ(await(FileUtils::saveTxtFile(dir.filePath(QStringLiteral("blocker/sub")),
                                           QStringLiteral("n"), QStringLiteral("t"))),
              QString());
}

TEST(FileUtilsTest, CopyReplacesAnExistingTargetAndReportsFailureAsEmpty)
{
    QTemporaryDir dir;
    const QString source = dir.filePath(QStringLiteral("cover.jpg"));
    const QString target = dir.filePath(QStringLiteral("cover/new.jpg"));
    writeFile(source, "new bytes");
    writeFile(target, "old bytes that are longer");

    EXPECT_EQ(await(FileUtils::copy(source, target)), target);
    EXPECT_EQ(readAll(target), QByteArray("new bytes"));

    EXPECT_EQ(await(FileUtils::copy(dir.filePath(QStringLiteral("missing")), target)), QString());
    EXPECT_EQ(readAll(target), QByteArray("new bytes")) << "a failed copy leaves the target";
}

TEST(FileUtilsTest, CreateFileEmptiesAnExistingFileAndFailsToTheCaller)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tmp/updateFile.deb"));
    writeFile(path, "half a download");
    await(FileUtils::createFile(path));
    EXPECT_EQ(readAll(path), QByteArray());

    await(FileUtils::createFile(dir.filePath(QStringLiteral("new/deep/file"))));
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("new/deep/file"))));

    writeFile(dir.filePath(QStringLiteral("plain")), "x");
    const QString blocked = dir.filePath(QStringLiteral("plain/file"));
    EXPECT_EQ(fileErrorOf([&] { await(FileUtils::createFile(blocked)); }),
              QStringLiteral("Cannot create file ") + blocked);
}

TEST(FileUtilsTest, UnzipWritesTheTreeAndSkipsEntriesThatLeaveTheTarget)
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("backup.qv"));
    makeZip(zipPath, {
                         {"book/", {}, ZipEntry::folder},
                         {"book/正文.txt", "正文内容"},
                         {"book/empty.txt", ""},
                         {"../evil.txt", "escaped"},
                         {"/abs-evil.txt", "absolute"},
                         {"book/../../evil2.txt", "climbed"},
                         {"..\\evil3.txt", "backslash"},
                         {"book/link", "/etc/passwd", ZipEntry::symlink},
                         {"作品相关.txt", "相关内容"},
                     });
    const QString out = dir.filePath(QStringLiteral("out"));
    await(FileUtils::unzip(zipPath, out));

    EXPECT_EQ(readAll(out + QStringLiteral("/book/正文.txt")), QStringLiteral("正文内容").toUtf8());
    EXPECT_EQ(readAll(out + QStringLiteral("/book/empty.txt")), QByteArray());
    EXPECT_EQ(readAll(out + QStringLiteral("/作品相关.txt")), QStringLiteral("相关内容").toUtf8());
    EXPECT_FALSE(QFileInfo::exists(out + QStringLiteral("/book/link")));
    for (const char *escaped : {"evil.txt", "evil2.txt", "evil3.txt", "abs-evil.txt"})
        EXPECT_FALSE(QFileInfo::exists(dir.filePath(QString::fromLatin1(escaped)))) << escaped;
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/abs-evil.txt")));
    const QStringList written = QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    EXPECT_EQ(written, (QStringList{QStringLiteral("book"), QStringLiteral("作品相关.txt")}));
}

TEST(FileUtilsTest, UnzipFailuresReachTheCaller)
{
    QTemporaryDir dir;
    const QString notZip = dir.filePath(QStringLiteral("broken.qv"));
    writeFile(notZip, "this is not an archive");
    EXPECT_NE(
        fileErrorOf([&] { await(FileUtils::unzip(notZip, dir.filePath(QStringLiteral("out")))); }),
        QString());

    const QString zipPath = dir.filePath(QStringLiteral("ok.qv"));
    makeZip(zipPath, {{"正文.txt", "x"}});
    // A folder where the file has to go: the file cannot be created.
    QDir().mkpath(dir.filePath(QStringLiteral("out2/正文.txt")));
    const QString out = dir.filePath(QStringLiteral("out2"));
    EXPECT_EQ(fileErrorOf([&] { await(FileUtils::unzip(zipPath, out)); }),
              QStringLiteral("Cannot create file ") + out + QStringLiteral("/正文.txt"));
}
