#include "core/database/backup_import_store.h"
#include "core/database/base/sync_need.h"
#include "core/database/events.h"
#include "core/database/qv_file_utils.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/utils/path_utils.h"
#include "core/utils/qv_backup_parser.h"
#include "core/utils/worker_manger_utils.h"
#include "db_fixture.h"

#include <QDirIterator>
#include <QFile>
#include <QStringEncoder>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace {

// ---- The text format, by tables ----

struct ChapterRow
{
    int volume;
    std::string name;
    std::string text;
};

struct ParseCase
{
    const char *what;
    std::string main;
    std::vector<std::string> volumes;
    std::vector<ChapterRow> chapters;
};

QString q(const std::string &text)
{
    return QString::fromStdString(text);
}

const std::string kHead = "书名：书\n作者：人\n标签：签\n";

TEST(BackupParserTest, ChaptersVolumesAndBodiesFollowTheFileOrder)
{
    const std::vector<ParseCase> cases = {
        {"same volume twice shares it",
         kHead + "卷一 | 第一章\n甲\n卷一 | 第二章\n乙",
         {"卷一"},
         {{0, "第一章", "甲"}, {0, "第二章", "乙"}}},
        {"a name after an empty one opens a second volume",
         kHead + "卷一 | A\n | B\n卷一 | C\n",
         {"卷一", "卷一"},
         {{0, "A", ""}, {-1, "B", ""}, {1, "C", ""}}},
        {"a name coming back gives a third volume",
         kHead + "卷一 | A\n卷二 | B\n卷一 | C",
         {"卷一", "卷二", "卷一"},
         {{0, "A", ""}, {1, "B", ""}, {2, "C", ""}}},
        {"split at the first separator only",
         kHead + "卷 | 甲 | 乙\n卷 | ",
         {"卷"},
         {{0, "甲 | 乙", ""}, {0, "", ""}}},
        {"leading empty lines dropped, trailing ones kept",
         kHead + " | 章\n\n\n甲\n\n乙\n\n",
         {},
         {{-1, "章", "甲\n\n乙\n"}}},
        {"blank and full-width space lines are not empty",
         kHead + " | 章\n \n\u3000\n甲",
         {},
         {{-1, "章", " \n\u3000\n甲"}}},
        {"lines before the first header belong to nothing",
         kHead + "前言\n | 章\n正文",
         {},
         {{-1, "章", "正文"}}},
        {"a title with a separator is also a chapter",
         "书名：上 | 下\n作者：人\n标签：签\n",
         {"书名：上"},
         {{0, "下", "作者：人\n标签：签"}}},
        {"only the header: no chapters", kHead, {}, {}},
        {"CR LF and a lone CR end lines like LF",
         "书名：书\r\n作者：人\r标签：签\r\n | 章\r\n甲\r乙\r\n",
         {},
         {{-1, "章", "甲\n乙"}}},
    };
    for (const ParseCase &c : cases) {
        const QvBackupBook book = QvBackupParser::parse(q(c.main), QString());
        QStringList volumes;
        for (const std::string &v : c.volumes)
            volumes << q(v);
        EXPECT_EQ(book.volumes, volumes) << c.what;
        ASSERT_EQ(book.chapters.size(), qsizetype(c.chapters.size())) << c.what;
        for (size_t i = 0; i < c.chapters.size(); ++i) {
            EXPECT_EQ(book.chapters[i].volume, c.chapters[i].volume) << c.what << i;
            EXPECT_EQ(book.chapters[i].name, q(c.chapters[i].name)) << c.what << i;
            EXPECT_EQ(book.chapters[i].text, q(c.chapters[i].text)) << c.what << i;
        }
    }
}

TEST(BackupParserTest, HeaderValuesAreUntrimmedAndRequired)
{
    const QvBackupBook book =
        QvBackupParser::parse(QStringLiteral("书名： 题 \n作者：\n标签：a | b"), QString());
    EXPECT_EQ(book.title, QStringLiteral(" 题 "));
    EXPECT_EQ(book.author, QString());
    EXPECT_EQ(book.tags, QStringLiteral("a | b"));
    // The tag line holds the separator: it is a chapter header too.
    ASSERT_EQ(book.chapters.size(), 1);
    EXPECT_EQ(book.volumes, QStringList{QStringLiteral("标签：a")});

    for (const QString &bad :
         {QStringLiteral("书名：a\n作者：b"), QStringLiteral("书名：a\n作者：b\n标签"),
          QStringLiteral("作者：b\n书名：a\n标签：c"), QString()}) {
        try {
            QvBackupParser::parse(bad, QString());
            ADD_FAILURE() << bad.toStdString();
        } catch (const QvImportException &e) {
            EXPECT_STREQ(e.what(), "Exception: 文件内容格式错误");
        }
    }
}

TEST(BackupParserTest, NotesStartAtLinesBeginningWithTheSeparator)
{
    QvBackupBook book;
    QvBackupParser::parseNotes(QStringLiteral("无主\n | 人物\n\n甲 | 乙\n | 大纲\n | \n尾\n"),
                               book);
    ASSERT_EQ(book.notes.size(), 3);
    EXPECT_EQ(book.notes[0].name, QStringLiteral("人物"));
    EXPECT_EQ(book.notes[0].text, QStringLiteral("甲 | 乙"));
    EXPECT_EQ(book.notes[1].name, QStringLiteral("大纲"));
    EXPECT_EQ(book.notes[1].text, QString());
    EXPECT_EQ(book.notes[2].name, QString());
    EXPECT_EQ(book.notes[2].text, QStringLiteral("尾"));
    QvBackupBook none;
    QvBackupParser::parseNotes(QString(), none);
    EXPECT_TRUE(none.notes.isEmpty());
}

// ---- Import from real archives into a real library ----

struct Entry
{
    QByteArray name;
    QByteArray data;
    enum Kind { file, symlink } kind = file;
    bool utf8Flag = true;
};

void makeZip(const QString &path, const std::vector<Entry> &entries)
{
    int error = 0;
    zip_t *archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    ASSERT_NE(archive, nullptr);
    for (const Entry &e : entries) {
        zip_source_t *source = zip_source_buffer(archive, e.data.constData(), e.data.size(), 0);
        const zip_int64_t index =
            zip_file_add(archive, e.name.constData(), source,
                         (e.utf8Flag ? ZIP_FL_ENC_UTF_8 : ZIP_FL_ENC_GUESS) | ZIP_FL_OVERWRITE);
        ASSERT_GE(index, 0) << zip_strerror(archive);
        if (e.kind == Entry::symlink)
            zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFLNK | 0777) << 16);
    }
    ASSERT_EQ(zip_close(archive), 0);
}

const QByteArray kMain = QStringLiteral("正文.txt").toUtf8();
const QByteArray kRelate = QStringLiteral("作品相关.txt").toUtf8();

QByteArray utf8(const QString &text)
{
    return text.toUtf8();
}

class BackupImportTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        await(WorkerMangerUtils::init());
        SyncNeed::isNeedSync().set(false);
        QvFileUtils::setUnzipLimits({});
    }
    void TearDown() override
    {
        QvFileUtils::setUnzipLimits({});
        DbFixture::TearDown();
    }

    // Every row of every table, as text: equal before and after means nothing changed.
    QString dump()
    {
        return db([](DbConnection &c) {
            QString all;
            for (const char *table : {"tb_group", "tb_book", "tb_volume", "tb_article",
                                      "tb_history", "tb_recycle", "tb_stat"}) {
                DbStatement s = c.prepare(QByteArray("SELECT * FROM ") + table + " ORDER BY rowid");
                while (s.step()) {
                    for (int i = 0; i < s.columnCount(); ++i)
                        all += s.text(i) + u'|';
                    all += u'\n';
                }
            }
            return all;
        });
    }

    // The error text importQvFile fails with, "" when it succeeds.
    QString importError(const QString &file)
    {
        try {
            await(QvFileUtils::importQvFile(file));
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    QString archive(const std::vector<Entry> &entries, const QString &name = QStringLiteral("b.qv"))
    {
        const QString path = dir.filePath(name);
        makeZip(path, entries);
        return path;
    }

    QString importRoot() const { return PathUtils::temporaryPath() + QStringLiteral("/import"); }

    // Every file under the temporary folder and the test folder that lies outside the working
    // folders of the imports.
    QStringList filesOutsideWorkingFolders()
    {
        QStringList outside;
        for (const QString &root : {PathUtils::temporaryPath(), dir.path()}) {
            QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                if (file.startsWith(importRoot() + u'/') || file.endsWith(QLatin1String(".qv")) ||
                    file.contains(QLatin1String("qv_database.db")))
                    continue;
                outside << file;
            }
        }
        return outside;
    }
};

TEST_F(BackupImportTest, ImportsTheWholeBookInOneGoWithoutTouchingTodaysStatistics)
{
    const QString before = dump();
    const QString file = archive({
        {kMain,
         "\xEF\xBB\xBF" +
             QByteArray("书名：长夜\r\n作者：某人\r\n标签：悬疑\r\n卷一 | 第一章\r\n\r\n甲乙丙\r\n"
                        "卷一 | 第二章\r\n丁\r\n | 番外\r\n戊")},
        {kRelate, "\xEF\xBB\xBF" + utf8(q(" | 人物\n张三\n"))},
        {"other/readme.md", "ignored"},
    });
    EXPECT_EQ(importError(file), QString());
    TestUtils::drainEvents();

    const std::vector<EventBookAdd> added = eventsOf<EventBookAdd>();
    ASSERT_EQ(added.size(), 1u);
    const Book book = added[0].book;
    EXPECT_EQ(book.name, QStringLiteral("长夜"));
    EXPECT_EQ(book.author, QStringLiteral("某人"));
    EXPECT_EQ(book.flag, QStringLiteral("悬疑"));
    EXPECT_EQ(book.cover, QString());
    EXPECT_EQ(book.groupId, QString());
    EXPECT_TRUE(SyncNeed::isNeedSync().get());
    EXPECT_TRUE(eventsOf<EventArticleUpdate>().empty());

    const QList<Volume> volumes = await(VolumeHelper::queryListByBookId(book.id));
    ASSERT_EQ(volumes.size(), 1);
    EXPECT_EQ(volumes[0].name, QStringLiteral("卷一"));
    EXPECT_EQ(volumes[0].sync, QStringLiteral("add"));
    const QList<Article> chapters =
        await(ArticleHelper::queryArticles(ArticleHelper::chapterType(), book.id, volumes[0].id));
    ASSERT_EQ(chapters.size(), 2);
    EXPECT_EQ(chapters[0].name, QStringLiteral("第一章"));
    EXPECT_EQ(chapters[0].text, QStringLiteral("甲乙丙"));
    EXPECT_EQ(chapters[0].wordsNumText, 3);
    EXPECT_EQ(chapters[0].sync, QStringLiteral("add"));
    EXPECT_EQ(chapters[1].text, QStringLiteral("丁"));
    const QList<Article> loose =
        await(ArticleHelper::queryArticles(ArticleHelper::chapterType(), book.id, QString()));
    ASSERT_EQ(loose.size(), 1);
    EXPECT_EQ(loose[0].name, QStringLiteral("番外"));
    const QList<Article> notes =
        await(ArticleHelper::queryArticles(ArticleHelper::relateType(), book.id, QString()));
    ASSERT_EQ(notes.size(), 1); // no default notes
    EXPECT_EQ(notes[0].name, QStringLiteral("人物"));
    EXPECT_EQ(notes[0].text, QStringLiteral("张三"));

    // Imported text is not typed today: no statistics row, no snapshot.
    const QString after = dump();
    EXPECT_EQ(db([](DbConnection &c) {
                  DbStatement s = c.prepare("SELECT COUNT(*) FROM tb_stat");
                  return s.step() ? s.int64(0) : -1;
              }),
              0);
    EXPECT_NE(before, after);

    // A second import of the same file is a second book, last on the shelf.
    clearEvents();
    EXPECT_EQ(importError(file), QString());
    const std::vector<EventBookAdd> second = eventsOf<EventBookAdd>();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_NE(second[0].book.id, book.id);
    EXPECT_GT(second[0].book.seq, book.seq);
    EXPECT_EQ(await(BookHelper::queryAll()).size(), 2);
}

TEST_F(BackupImportTest, EntryNamesWithoutTheUtf8FlagAreReadAsGb18030)
{
    QStringEncoder gb("GB18030");
    const QByteArray mainName = gb(QStringLiteral("正文.txt"));
    const QByteArray relateName = gb(QStringLiteral("作品相关.txt"));
    ASSERT_NE(mainName, kMain);
    const QString file = archive({{mainName, utf8(q(kHead + " | 章\n文")), Entry::file, false},
                                  {relateName, QByteArray(), Entry::file, false}});
    EXPECT_EQ(importError(file), QString());
    EXPECT_EQ(await(BookHelper::queryAll()).size(), 1);
}

TEST_F(BackupImportTest, EntriesLeavingTheWorkingFolderAreSkipped)
{
    const QString abs = dir.filePath(QStringLiteral("abs.txt"));
    const QString file = archive({
        {"../x.txt", "climb"},
        {abs.toUtf8(), "absolute"},
        {"..\\y.txt", "climb back"},
        {"link", dir.path().toUtf8(), Entry::symlink},
        {kMain, utf8(q(kHead))},
        {kRelate, ""},
    });
    EXPECT_EQ(importError(file), QString());
    EXPECT_EQ(filesOutsideWorkingFolders(), QStringList());
    EXPECT_FALSE(QFileInfo::exists(abs));
}

// A whole book is unpacked into the working folder: whatever stood in the shared temporary
// folder before, that folder and the ones above it up to the temporary folder are ours and
// closed to others (0700), and so is every folder and file unpacked (0700, 0600).
TEST_F(BackupImportTest, TheBookIsUnpackedOnlyIntoFoldersOfOurOwn)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to make folders of another user";
    const QByteArray savedTmpDir = qgetenv("TMPDIR");
    const QString system = QDir::tempPath();
    const QString name = QStringLiteral("/quorvel-%1").arg(::getuid());
    const QString atRoot = QDir::rootPath() + name.mid(1);
    const bool rootWasFree = !QFileInfo::exists(atRoot);
    const QString elsewhere = dir.filePath(QStringLiteral("elsewhere"));
    auto mode = [](const QString &path) {
        struct stat st = {};
        return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777)
                                                                      : -1;
    };
    enum class Before { nothing, othersOpenFolder, link, missingTmpDir };
    const struct
    {
        const char *what;
        Before before;
    } cases[] = {
        {"nothing there", Before::nothing},
        {"another user's 0777 folder under our name", Before::othersOpenFolder},
        {"a link under our name", Before::link},
        {"TMPDIR names a folder that does not exist", Before::missingTmpDir},
    };
    const QString file = archive({
        {kMain, utf8(q(kHead + "卷 | 章\n文"))},
        {kRelate, ""},
        {"extra/", ""},
        {"extra/more/notes.txt", "x"},
    });
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before == Before::missingTmpDir && !rootWasFree)
            continue; // never touch what someone keeps at the root
        qputenv("TMPDIR", savedTmpDir);
        for (const QString &folder :
             QStringList{system + name, elsewhere,
                         PathUtils::applicationSupportPath() + QStringLiteral("/tmp")}) {
            QFile::remove(folder);
            QDir(folder).removeRecursively();
        }
        QDir().mkpath(elsewhere);
        switch (c.before) {
        case Before::nothing:
            break;
        case Before::othersOpenFolder:
            ASSERT_TRUE(QDir().mkpath(system + name));
            ASSERT_EQ(::chown(QFile::encodeName(system + name).constData(), 65534, 65534), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(system + name).constData(), 0777), 0);
            break;
        case Before::link:
            ASSERT_TRUE(QFile::link(elsewhere, system + name));
            break;
        case Before::missingTmpDir:
            qputenv("TMPDIR", QFile::encodeName(dir.filePath(QStringLiteral("no-such-folder"))));
            break;
        }
        await(PathUtils::init());
        EXPECT_EQ(importError(file), QString());

        // Where the book went: the one working folder holding its main text.
        QStringList found;
        for (const QString &root :
             QStringList{PathUtils::temporaryPath(), PathUtils::applicationSupportPath(),
                         system + name, elsewhere, atRoot}) {
            QDirIterator it(root, {QString::fromUtf8(kMain)}, QDir::Files,
                            QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
            while (it.hasNext())
                found << QFileInfo(it.next()).canonicalFilePath();
        }
        found.removeDuplicates();
        ASSERT_EQ(found.size(), 1) << qPrintable(found.join(u' '));
        const QString work = QFileInfo(found[0]).absolutePath();
        const QString temp = PathUtils::temporaryPath();
        ASSERT_TRUE(work.startsWith(temp + QStringLiteral("/import/"))) << qPrintable(work);
        for (QString folder = work; folder.size() >= temp.size();
             folder = QFileInfo(folder).absolutePath()) {
            EXPECT_FALSE(QFileInfo(folder).isSymLink()) << qPrintable(folder);
            EXPECT_EQ(QFileInfo(folder).ownerId(), ::geteuid()) << qPrintable(folder);
            EXPECT_EQ(mode(folder), 0700) << qPrintable(folder);
        }
        for (const QString &unpacked :
             QStringList{work + QStringLiteral("/extra"), work + QStringLiteral("/extra/more")})
            EXPECT_EQ(mode(unpacked), 0700) << qPrintable(unpacked);
        for (const QString &unpacked :
             QStringList{found[0], work + u'/' + QString::fromUtf8(kRelate),
                         work + QStringLiteral("/extra/more/notes.txt")})
            EXPECT_EQ(mode(unpacked), 0600) << qPrintable(unpacked);

        // Nothing went into what another user made, and nothing to the root of the disk.
        EXPECT_TRUE(QDir(elsewhere).isEmpty());
        if (c.before == Before::othersOpenFolder) {
            EXPECT_TRUE(QDir(system + name).isEmpty());
        }
        EXPECT_FALSE(QFileInfo::exists(atRoot));
        if (rootWasFree)
            QDir(atRoot).removeRecursively();
    }
    qputenv("TMPDIR", savedTmpDir);
}

struct FailCase
{
    const char *what;
    std::vector<Entry> entries;
    QString error; // the text, or its beginning
};

TEST_F(BackupImportTest, EveryFailureLeavesTheLibraryAsItWas)
{
    // One book stored before: it must stay exactly as it is.
    ASSERT_TRUE(await(BookHelper::insert(QStringLiteral("旧书"), QString(), QString(), QString(),
                                         false, true, QString())));
    QvFileUtils::setUnzipLimits({1 << 20, 4096, 6000, 20});
    const QByteArray good = utf8(q(kHead + "卷 | 章\n文"));
    std::vector<Entry> many;
    for (int i = 0; i < 21; ++i)
        many.push_back({"f" + QByteArray::number(i), "x"});
    const std::vector<FailCase> cases = {
        {"no main text", {{kRelate, ""}}, QStringLiteral("无法读取正文.txt：")},
        {"texts in a subfolder",
         {{"书/" + kMain, good}, {"书/" + kRelate, ""}},
         QStringLiteral("无法读取正文.txt：")},
        {"no note file", {{kMain, good}}, QStringLiteral("无法读取作品相关.txt：")},
        {"main text not UTF-8",
         {{kMain, "\xD5\xFD\xCE\xC4"}, {kRelate, ""}},
         QStringLiteral("正文.txt不是UTF-8编码的文本")},
        {"notes not UTF-8",
         {{kMain, good}, {kRelate, " | \xFF"}},
         QStringLiteral("作品相关.txt不是UTF-8编码的文本")},
        {"header missing",
         {{kMain, QByteArray("卷 | 章\n文")}, {kRelate, ""}},
         QStringLiteral("Exception: 文件内容格式错误")},
        {"an entry inflating past its cap",
         {{kMain, good + QByteArray(5000, ' ')}, {kRelate, ""}},
         QStringLiteral("压缩包中的文件过大")},
        {"all entries past the total cap",
         {{kMain, good}, {"a", QByteArray(3500, 'a')}, {"b", QByteArray(3500, 'b')}, {kRelate, ""}},
         QStringLiteral("解压后的内容过大")},
        {"too many entries", many, QStringLiteral("压缩包中的条目过多")},
    };
    const QString before = dump();
    for (const FailCase &c : cases) {
        const QString error = importError(archive(c.entries));
        EXPECT_TRUE(error.startsWith(c.error)) << c.what << ": " << error.toStdString();
        EXPECT_EQ(dump(), before) << c.what;
        EXPECT_EQ(filesOutsideWorkingFolders(), QStringList()) << c.what;
    }
    EXPECT_TRUE(eventsOf<EventBookAdd>().empty());
    EXPECT_FALSE(SyncNeed::isNeedSync().get());

    // Not an archive at all, and an archive over the file cap.
    QFile junk(dir.filePath(QStringLiteral("junk.qv")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write(QByteArray(2 << 20, 'j'));
    junk.close();
    EXPECT_TRUE(importError(junk.fileName()).startsWith(QStringLiteral("文件过大")));
    QvFileUtils::setUnzipLimits({});
    EXPECT_FALSE(importError(junk.fileName()).isEmpty());
    EXPECT_EQ(dump(), before);
}

TEST_F(BackupImportTest, AStoreFailureMidwayRollsTheWholeBookBack)
{
    db([](DbConnection &c) {
        c.execScript("CREATE TRIGGER refuse BEFORE INSERT ON tb_article WHEN NEW.name = '坏' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    });
    const QString before = dump();
    const QString file =
        archive({{kMain, utf8(q(kHead + "卷 | 好\n文\n卷 | 坏\n文"))}, {kRelate, ""}});
    EXPECT_EQ(importError(file), QStringLiteral("Exception: 章节创建失败"));
    EXPECT_EQ(dump(), before);

    const QString notes =
        archive({{kMain, utf8(q(kHead + "卷 | 好\n文"))}, {kRelate, utf8(q(" | 坏\n"))}},
                QStringLiteral("n.qv"));
    EXPECT_EQ(importError(notes), QStringLiteral("Exception: 作品相关创建失败"));
    EXPECT_EQ(dump(), before);
    EXPECT_TRUE(eventsOf<EventBookAdd>().empty());
}

} // namespace
