// The real executable under Xvfb with a window manager: start-up failures end the process and
// leave the damaged files as they were, one data folder has one running copy, and a close
// right after typing keeps every word.
#include "app/real_app.h"
#include "core/database/app_db.h"
#include "core/database/sync_helper.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_book/book_helper.h"
#include "core/database/tb_group/group_helper.h"
#include "core/database/tb_stat/stat_dao.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/setting/kv_cipher.h"
#include "core/setting/kv_store_database.h"
#include "core/user/user.h"
#include "core/utils/app_info.h"
#include "core/utils/device_utils.h"
#include "core/utils/time_utils.h"
#include "features/book/tab_list_rules.h"
#include "support/library_files.h"
#include "support/test_https_server.h"
#include "support/test_sync_service.h"
#include "support/test_utils.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every file under folder with the SHA-256 of its bytes.
QMap<QString, QByteArray> checksums(const QString &folder)
{
    QMap<QString, QByteArray> sums;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        sums.insert(QDir(folder).relativeFilePath(path),
                    QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex());
    }
    return sums;
}

QByteArray fileSum(const QString &path)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

struct DamageCase
{
    const char *name;
    std::function<void(RealAppTest &)> damage;
    // The folder whose files must stay byte for byte as they were, relative to the data folder.
    const char *kept;
    // The file the message names on a line of its own, relative to the data folder.
    const char *named;
    // What the message says is wrong, and what the error log keeps of the technical reason.
    const char *headline;
    const char *logged;
};

} // namespace

TEST_F(RealAppTest, AStartThatFailsBeforeTheWindowShowsWhyAndEnds)
{
    const DamageCase cases[] = {
        {"store overwritten with garbage",
         [](RealAppTest &t) {
             t.makeStore();
             writeBytes(t.kvFolder() + QStringLiteral("/kv_store.db"), QByteArray(20000, 'Z'));
         },
         "kv_store", "kv_store/kv_store.db", "设置文件已损坏。", "file is not a database"},
        {"store cut in half",
         [](RealAppTest &t) {
             t.makeStore();
             QFile file(t.kvFolder() + QStringLiteral("/kv_store.db"));
             file.resize(file.size() / 2);
         },
         "kv_store", "kv_store/kv_store.db", "设置文件已损坏。", "is damaged"},
        {"key file missing",
         [](RealAppTest &t) {
             t.makeStore();
             QFile::remove(t.kvFolder() + QStringLiteral("/kv_store.key"));
         },
         "kv_store", "kv_store/kv_store.key", "找不到设置的密钥文件。", "is missing"},
        {"key file of another store",
         [](RealAppTest &t) {
             t.makeStore();
             writeBytes(t.kvFolder() + QStringLiteral("/kv_store.key"),
                        KvCipher::createCryptKey().toLatin1());
         },
         "kv_store", "kv_store/kv_store.key", "设置的密钥文件来自另一个安装，与这里的文件不匹配。",
         "does not match"},
        {"data folder is a file",
         [](RealAppTest &t) { writeBytes(t.dataFolder(), "not a folder"); }, "", "",
         "数据文件夹的位置上是一个文件，不是文件夹。", "is a file"},
    };
    for (const DamageCase &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dataFolder()).removeRecursively();
        QFile::remove(dataFolder());
        c.damage(*this);
        const QString kept = QDir(dataFolder()).filePath(QString::fromLatin1(c.kept));
        const auto before = QFileInfo(kept).isDir() ? checksums(kept) : QMap<QString, QByteArray>();
        const QByteArray fileBefore = fileSum(dataFolder());

        auto app = start();
        ASSERT_FALSE(app->waitForLine(QStringLiteral("start failure shown")).isEmpty())
            << app->errors().toStdString();
        // The message says what is wrong and names the file's path on a line of its own, on
        // standard error as well; the technical reason is for the error log only.
        const QString named = QDir::cleanPath(dataFolder() + u'/' + QString::fromLatin1(c.named));
        EXPECT_TRUE(app->errors().contains(QString::fromUtf8(c.headline)))
            << app->errors().toStdString();
        EXPECT_TRUE(app->errors().contains(u'\n' + named + u'\n')) << app->errors().toStdString();
        EXPECT_TRUE(app->errors().contains(QStringLiteral("无法启动墨屿写作")))
            << app->errors().toStdString();
        EXPECT_FALSE(app->errors().contains(QString::fromLatin1(c.logged)))
            << app->errors().toStdString();
        // The writer closes the message: the process ends with a failure status.
        const QString box =
            QString::fromUtf8(
                xdotoolOutput({QStringLiteral("search"), QStringLiteral("--sync"),
                               QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                               QStringLiteral("无法启动墨屿写作")}))
                .split(u'\n')
                .constFirst();
        ASSERT_FALSE(box.isEmpty());
        xdotoolOutput({QStringLiteral("windowfocus"), QStringLiteral("--sync"), box});
        xdotoolOutput({QStringLiteral("key"), QStringLiteral("Escape")});
        EXPECT_EQ(app->waitForExit(), 1) << app->errors().toStdString();

        if (QFileInfo(kept).isDir()) {
            // Byte for byte, and no journal files beside the refused store.
            const auto after = checksums(kept);
            EXPECT_EQ(after.keys(), before.keys());
            EXPECT_EQ(after, before);
            EXPECT_TRUE(errorLog().contains(named)) << errorLog().toStdString();
            EXPECT_TRUE(errorLog().contains(QString::fromLatin1(c.logged)))
                << errorLog().toStdString();
        } else {
            EXPECT_EQ(fileSum(dataFolder()), fileBefore);
        }
    }
}

namespace {

// The data folder on a small file system of its own, which the test fills up and frees again.
// Mounting needs root (CI runs as root); without it the case is skipped.
class SmallDisk
{
public:
    SmallDisk(const QString &path, int megabytes)
        : m_path(path)
    {
        QDir().mkpath(path);
        if (::geteuid() != 0)
            return;
        m_mounted =
            QProcess::execute(QStringLiteral("mount"),
                              {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                               QStringLiteral("size=%1m").arg(megabytes), QStringLiteral("tmpfs"),
                               path}) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), m_path});
    }
    bool mounted() const { return m_mounted; }

    // Takes every byte that is left, down to the last one.
    void fill()
    {
        QFile filler(m_path + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::WriteOnly))
            return;
        for (const int size : {1 << 20, 1 << 12, 1}) {
            const QByteArray block(size, 'x');
            while (filler.write(block) == block.size() && filler.flush()) {
            }
        }
    }
    void free() { QFile::remove(m_path + QStringLiteral("/filler")); }

private:
    QString m_path;
    bool m_mounted = false;
};

} // namespace

// The data folder on a small file system that is full: the start says the disk is full, ends
// with a failure status and leaves the files as they were.
TEST_F(RealAppTest, AFullDiskAtStartIsToldAsAFullDisk)
{
    SmallDisk disk(home.filePath(QStringLiteral("share")), 1);
    if (!disk.mounted())
        GTEST_SKIP() << "a small file system needs root to mount";
    // A writer's library, and then the disk filled up.
    makeStore();
    disk.fill();
    const auto before = checksums(kvFolder());

    auto app = start();
    ASSERT_FALSE(app->waitForLine(QStringLiteral("start failure shown")).isEmpty())
        << app->errors().toStdString();
    EXPECT_TRUE(app->errors().contains(QStringLiteral("磁盘已满"))) << app->errors().toStdString();
    EXPECT_TRUE(app->errors().contains(u'\n' + dataFolder() + u'\n'))
        << app->errors().toStdString();
    EXPECT_FALSE(app->errors().contains(QStringLiteral("锁文件"))) << app->errors().toStdString();
    app->signal(SIGTERM);
    EXPECT_EQ(app->waitForExit(), 1) << app->errors().toStdString();
    // The library's files; the error log tried its entry.
    EXPECT_EQ(checksums(kvFolder()), before);
}

namespace {
using LibraryFiles::sqliteFile;

struct DatabaseCase
{
    const char *name;
    std::function<void(const QString &database)> make;
    // What the dialog's first line says, and what the error log keeps of the technical reason.
    const char *headline;
    const char *logged;
};
} // namespace

// A library file that cannot be used is told in the application's own dialog: what is wrong in
// plain words and the file's path on a line of its own; the technical reason goes to the error
// log. "退出应用" ends the process with a failure status, and the file is kept byte for byte.
TEST_F(RealAppTest, ALibraryThatCannotBeUsedIsToldAndKeptAndTheProcessEndsWithAFailure)
{
    const DatabaseCase cases[] = {
        {"not a database",
         [](const QString &database) { writeBytes(database, QByteArray(8192, '\x33')); },
         "书库的数据库文件已损坏。", "file is not a database"},
        {"damaged pages", LibraryFiles::buildDamaged, "书库的数据库文件已损坏。", "quick_check"},
        {"another program's SQLite file",
         [](const QString &database) {
             sqliteFile(database,
                        {QStringLiteral("CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT)"),
                         QStringLiteral("INSERT INTO notes (body) VALUES ('mine')")},
                        0);
         },
         "书库的数据库文件不是墨屿写作的文件。", "is not a library"},
        {"version 5 without its tables",
         [](const QString &database) { sqliteFile(database, {}, 5); },
         "书库的数据库文件不完整，缺少它的数据表。", "lacks tb_group"},
        {"a newer version",
         [](const QString &database) {
             sqliteFile(database, {QStringLiteral("CREATE TABLE tb_group (id TEXT)")}, 6);
         },
         "数据库版本不兼容（old:6, new:5），请下载安装最新版本。", "数据库版本不兼容"},
    };
    const QString database = dataFolder() + QStringLiteral("/qv_database.db");
    const QString shots = qEnvironmentVariable("QV_SCREENSHOT_DIR", home.path());
    for (const DatabaseCase &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dataFolder()).removeRecursively();
        // The agreement was given: a check that ends after the window came up shows over it.
        makeStore();
        c.make(database);
        const auto before = checksums(dataFolder());
        ASSERT_TRUE(before.contains(QStringLiteral("qv_database.db")));

        auto app = start();
        const QString says = app->waitForLine(QStringLiteral("database failure says "));
        ASSERT_FALSE(says.isEmpty()) << app->errors().toStdString();
        const QStringList lines =
            says.section(QStringLiteral("says "), 1).split(QStringLiteral("\\n"));
        EXPECT_EQ(lines.first(), QString::fromUtf8(c.headline)) << says.toStdString();
        EXPECT_EQ(lines.last(), database) << says.toStdString();
        const QString line = app->waitForLine(QStringLiteral("database failure button at "));
        ASSERT_FALSE(line.isEmpty()) << app->errors().toStdString();
        const QStringList button = pointOf(line);
        QTest::qWait(300);
        if (!QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty()) {
            QProcess shot;
            shot.start(QStringLiteral("import"),
                       {QStringLiteral("-window"), QStringLiteral("root"),
                        shots + QStringLiteral("/library_refused_%1.png")
                                    .arg(QString::fromLatin1(c.name).replace(u' ', u'_'))});
            shot.waitForFinished(15000);
        }
        // "退出应用" ends the process; without a library the status says it failed.
        xdotoolOutput({QStringLiteral("mousemove"), button[0], button[1], QStringLiteral("sleep"),
                       QStringLiteral("0.1"), QStringLiteral("click"), QStringLiteral("1")});
        EXPECT_EQ(app->waitForExit(), 1) << app->errors().toStdString();

        const QString log = errorLog();
        EXPECT_TRUE(log.contains(QString::fromUtf8(c.logged))) << log.toStdString();
        EXPECT_TRUE(log.contains(database)) << log.toStdString();
        const auto after = checksums(dataFolder());
        EXPECT_EQ(after.value(QStringLiteral("qv_database.db")),
                  before.value(QStringLiteral("qv_database.db")));
        EXPECT_FALSE(after.contains(QStringLiteral("qv_database.db-wal")));
        EXPECT_FALSE(after.contains(QStringLiteral("qv_database.db-shm")));
    }
}

TEST_F(RealAppTest, ASecondStartRaisesTheFirstAndEndsAndAKilledCopysLockIsTakenOver)
{
    auto first = start();
    ASSERT_FALSE(first->waitForLine(QStringLiteral("agree button at ")).isEmpty())
        << first->errors().toStdString();

    auto second = start();
    EXPECT_EQ(second->waitForExit(), 0) << second->errors().toStdString();
    EXPECT_FALSE(second->errors().contains(QStringLiteral("agree button")));
    EXPECT_FALSE(first->waitForLine(QStringLiteral("raised by a second start"), 10000).isEmpty());

    // A copy that was killed leaves its lock behind; the next start takes it over.
    first->kill();
    EXPECT_TRUE(QFileInfo::exists(dataFolder() + QStringLiteral("/quorvel.lock")));
    auto third = start();
    EXPECT_FALSE(third->waitForLine(QStringLiteral("agree button at ")).isEmpty())
        << third->errors().toStdString();
}

TEST_F(RealAppTest, AReadOnlyDataFolderIsReportedAsSuchNotAsLocked)
{
    // Folder permissions bind everybody but root: run the application as "nobody" then.
    const bool root = ::geteuid() == 0;
    if (root && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        GTEST_SKIP() << "running as root without setpriv";
    const uint nobody = 65534;
    QDir().mkpath(dataFolder());
    writeBytes(dataFolder() + QStringLiteral("/qv_database.db"), "kept");
    if (root) {
        // The way down to the case's home, and the home itself, open to that user.
        for (QString dir = home.path(); dir != QDir::rootPath() && dir.size() > 1;
             dir = QFileInfo(dir).absolutePath())
            ::chmod(QFile::encodeName(dir).constData(), 0755);
        QDirIterator it(home.path(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        ::chown(QFile::encodeName(home.path()).constData(), nobody, nobody);
        while (it.hasNext())
            ::chown(QFile::encodeName(it.next()).constData(), nobody, nobody);
    }
    ::chmod(QFile::encodeName(dataFolder()).constData(), 0555);
    const auto before = checksums(dataFolder());

    auto app = start(root ? std::optional<uint>(nobody) : std::nullopt);
    ASSERT_FALSE(app->waitForLine(QStringLiteral("start failure shown")).isEmpty())
        << app->errors().toStdString();
    EXPECT_TRUE(app->errors().contains(QStringLiteral("只读"))) << app->errors().toStdString();
    EXPECT_TRUE(app->errors().contains(dataFolder())) << app->errors().toStdString();
    EXPECT_FALSE(app->errors().contains(QStringLiteral("locked"))) << app->errors().toStdString();
    app->kill();
    EXPECT_EQ(checksums(dataFolder()), before);
    ::chmod(QFile::encodeName(dataFolder()).constData(), 0755);
}

namespace {

// A library as a sync leaves it: one book with one volume and one chapter, nothing pending, and
// the chapter's tab opens with the book.
struct SeededChapter
{
    QString bookId;
    QString articleId;
    qint64 updateTime = 0;
};

// The chapter's text before the typing: 22,002 characters, 18,000 words and 4,000 symbols. Long
// enough that each save takes a while, so the saves of a burst of keys are still queued when
// the window closes (two were, when tried), and short enough that the keys do not lag far
// behind under the sanitizers.
const QString kSeededText =
    QStringLiteral("　　") + QStringLiteral("雾起时，船还没有靠岸。").repeated(2000);

SeededChapter seedChapter(const QString &databasePath, const QString &kvFolder)
{
    SeededChapter seeded;
    QDir().mkpath(QFileInfo(databasePath).absolutePath());
    await(AppDb::initAt(databasePath));
    const auto book = await(BookHelper::insert(QStringLiteral("雾港"), QStringLiteral("写书人"), {},
                                               {}, false, false, {}));
    EXPECT_TRUE(book.has_value());
    if (!book)
        return seeded;
    const auto volume = await(VolumeHelper::insert(QStringLiteral("第一卷"), book->id, false));
    EXPECT_TRUE(volume.has_value());
    if (!volume)
        return seeded;
    const auto chapter = await(ArticleHelper::insert(
        ArticleHelper::chapterType(), QStringLiteral("第一章"), book->id, volume->id, false));
    EXPECT_TRUE(chapter.has_value());
    if (!chapter)
        return seeded;
    const QString id = chapter->id;
    await(AppDb::run([id](DbConnection &db) {
        db.prepare("UPDATE tb_article SET text = ?1, wordsNumText = 18000, wordsNumAll = 22000 "
                   "WHERE id = ?2")
            .bindAll(kSeededText, id)
            .exec();
        db.prepare("UPDATE tb_article SET sync = ''").exec();
        db.prepare("UPDATE tb_volume SET sync = ''").exec();
        db.prepare("UPDATE tb_book SET sync = ''").exec();
    }));
    EXPECT_FALSE(await(SyncHelper::checkDbNeedPush()));
    const auto stored = await(ArticleHelper::queryById(id));
    EXPECT_TRUE(stored.has_value());
    AppDb::shutdown();

    auto store = KvStoreDatabase::open(kvFolder);
    store->put(QStringLiteral("isAgreeAgreement"), KvValue(true));
    store->put(TabListRules::tabIdsKey(book->id), KvValue(id));
    store->put(TabListRules::currentTabIdKey(book->id), KvValue(id));
    seeded.bookId = book->id;
    seeded.articleId = id;
    seeded.updateTime = stored ? stored->updateTime : 0;
    return seeded;
}

// What the store holds of the chapter's book and of the day after the process ended.
struct StoredAfter
{
    std::optional<Article> chapter;
    std::optional<Book> book;
    qint64 dayTextInput = 0;
    qint64 dayAllInput = 0;
    bool needsPush = false;
};

StoredAfter readBack(const QString &databasePath, const SeededChapter &seeded)
{
    StoredAfter after;
    await(AppDb::initAt(databasePath));
    after.chapter = await(ArticleHelper::queryById(seeded.articleId));
    const QString bookId = seeded.bookId;
    after.book = await(AppDb::run([bookId](DbConnection &db) -> std::optional<Book> {
        std::optional<Book> book = AppDb::bookDao().queryLive(db, bookId);
        if (!book)
            return book;
        QList<Book> one{*book};
        AppDb::bookDao().fillCounts(db, one, false);
        return one.first();
    }));
    const QList<Stat> today = await(AppDb::run(
        [](DbConnection &db) { return AppDb::statDao().queryByDate(db, TimeUtils::today()); }));
    for (const Stat &row : today) {
        after.dayTextInput += row.wordsTxtInput;
        after.dayAllInput += row.wordsAllInput;
    }
    after.needsPush = await(SyncHelper::checkDbNeedPush());
    AppDb::shutdown();
    return after;
}

// Where the seeded chapter's text and the editor's close button are once the writer opened the
// book from the shelf; empty when the app did not get there.
struct OpenedChapter
{
    QStringList text;
    QStringList close;
};
OpenedChapter openSeededBook(AppRun &app)
{
    const QString shelf = app.waitForLine(QStringLiteral("last shelf item at "));
    if (shelf.isEmpty())
        return {};
    clickAt(pointOf(shelf));
    const QString text = app.waitForLine(QStringLiteral("chapter text at "));
    const QString close = app.waitForLine(QStringLiteral("editor close button at "));
    if (text.isEmpty() || close.isEmpty())
        return {};
    return {pointOf(text), pointOf(close)};
}

struct CloseCase
{
    const char *name;
    // The xdotool commands that close the window, chained right after the last typed key;
    // given where the editor's close button is.
    std::function<QStringList(const QStringList &closeButton)> close;
    // Or the signal sent the moment xdotool has sent the last key (the session ends).
    int signal = 0;
};

} // namespace

// The writer opens a chapter, types, and closes the window (or the session ends) the moment the
// last key is down: the process ends with success and the next start finds every typed word
// stored, the chapter marked for the next push, and what the saves count for the book and the day.
TEST_F(RealAppTest, ACloseOrAnEndedSessionRightAfterTypingKeepsEveryWordAndWhatTheSavesCount)
{
    // 12 words, no symbols, 50 keys.
    const QString typed = QStringLiteral("the boat came in at dawn and the mist held on 1927");
    ASSERT_EQ(typed.size(), 50);
    const CloseCase cases[] = {
        {"the window's close button",
         [](const QStringList &button) {
             return QStringList{QStringLiteral("mousemove"), button[0], button[1],
                                QStringLiteral("click"), QStringLiteral("1")};
         }},
        // openbox turns Alt+F4 into WM_DELETE_WINDOW.
        {"the window manager's close",
         [](const QStringList &) {
             return QStringList{QStringLiteral("key"), QStringLiteral("alt+F4")};
         }},
        // A logout or a shutdown: the session manager's SIGTERM, a terminal's hang-up and its
        // Ctrl+C are close requests too.
        {"SIGTERM", {}, SIGTERM},
        {"SIGHUP", {}, SIGHUP},
        {"SIGINT", {}, SIGINT},
    };
    const QString database = dataFolder() + QStringLiteral("/qv_database.db");
    for (const CloseCase &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(dataFolder()).removeRecursively();
        const SeededChapter seeded = seedChapter(database, kvFolder());
        ASSERT_FALSE(seeded.articleId.isEmpty());

        auto app = start();
        const OpenedChapter opened = openSeededBook(*app);
        ASSERT_FALSE(opened.text.isEmpty()) << app->errors().toStdString();
        const QStringList &field = opened.text;

        // Into the text, to its end, the keys, and the close with no pause after the last key.
        QStringList keys{QStringLiteral("mousemove"),
                         field[0],
                         field[1],
                         QStringLiteral("sleep"),
                         QStringLiteral("0.1"),
                         QStringLiteral("click"),
                         QStringLiteral("1"),
                         QStringLiteral("sleep"),
                         QStringLiteral("0.3"),
                         QStringLiteral("key"),
                         QStringLiteral("ctrl+End"),
                         QStringLiteral("sleep"),
                         QStringLiteral("0.2"),
                         QStringLiteral("key"),
                         QStringLiteral("--delay"),
                         QStringLiteral("5")};
        // One key per character ("type" would take the rest of the chain as its text).
        for (const QChar character : typed)
            keys << (character == u' ' ? QStringLiteral("space") : QString(character));
        if (c.close)
            keys << c.close(opened.close);
        xdotoolOutput(keys);
        if (c.signal)
            app->signal(c.signal);
        // A session manager waits a few seconds before it kills.
        ASSERT_EQ(app->waitForExit(c.signal ? 5000 : 30000), 0) << app->errors().toStdString();

        const StoredAfter after = readBack(database, seeded);
        ASSERT_TRUE(after.chapter.has_value());
        const QString expected = kSeededText + typed;
        EXPECT_EQ(after.chapter->text.size(), 22052);
        EXPECT_EQ(after.chapter->text.right(60), expected.right(60));
        EXPECT_TRUE(after.chapter->text == expected);
        EXPECT_EQ(after.chapter->sync, QStringLiteral("update"));
        EXPECT_EQ(after.chapter->wordsNumText, 18012);
        EXPECT_EQ(after.chapter->wordsNumAll, 22012);
        EXPECT_GT(after.chapter->updateTime, seeded.updateTime);
        EXPECT_TRUE(after.needsPush);
        ASSERT_TRUE(after.book.has_value());
        EXPECT_EQ(after.book->chapterCount, 1);
        EXPECT_EQ(after.book->wordsNum, 22012);
        // Every typed word counts for the day, in the statistics and in the chapter's running
        // input of the day, which the key-value store gets at most once a second.
        EXPECT_EQ(after.dayTextInput, 12);
        EXPECT_EQ(after.dayAllInput, 12);
        const auto store = KvStoreDatabase::open(kvFolder());
        const KvValue *running =
            store->find(StatHelper::runningInputKey(TimeUtils::today(), seeded.articleId));
        ASSERT_NE(running, nullptr);
        ASSERT_TRUE(std::holds_alternative<qint64>(*running));
        EXPECT_EQ(std::get<qint64>(*running), 12);
    }
}

// The disk fills up while the writer types: the editor says the save failed and why, the close
// does not end the process while the words are unstored but asks, and once space was made
// "重试" stores every typed character and the process ends with success.
TEST_F(RealAppTest, AFullDiskIsToldAndTheCloseAsksUntilTheWordsAreStored)
{
    SmallDisk disk(home.filePath(QStringLiteral("share")), 24);
    if (!disk.mounted())
        GTEST_SKIP() << "a small file system needs root to mount";
    const QString database = dataFolder() + QStringLiteral("/qv_database.db");
    const SeededChapter seeded = seedChapter(database, kvFolder());
    ASSERT_FALSE(seeded.articleId.isEmpty());

    auto app = start();
    const OpenedChapter opened = openSeededBook(*app);
    ASSERT_FALSE(opened.text.isEmpty()) << app->errors().toStdString();
    const QStringList &field = opened.text;
    xdotoolOutput({QStringLiteral("mousemove"), field[0], field[1], QStringLiteral("sleep"),
                   QStringLiteral("0.1"), QStringLiteral("click"), QStringLiteral("1"),
                   QStringLiteral("sleep"), QStringLiteral("0.3"), QStringLiteral("key"),
                   QStringLiteral("ctrl+End")});

    disk.fill();
    const QString typed = QStringLiteral("the tide went out at noon");
    QStringList keys{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")};
    for (const QChar character : typed)
        keys << (character == u' ' ? QStringLiteral("space") : QString(character));
    xdotoolOutput(keys);
    EXPECT_FALSE(
        app->waitForLine(QStringLiteral("save failure notice: 保存失败：磁盘空间不足")).isEmpty())
        << app->errors().toStdString();

    clickAt(opened.close);
    const QString retry = app->waitForLine(QStringLiteral("unsaved dialog 重试 at "));
    ASSERT_FALSE(retry.isEmpty()) << app->errors().toStdString();
    // Asked, not ended.
    EXPECT_EQ(app->waitForExit(1500), -1);

    disk.free();
    clickAt(pointOf(retry));
    ASSERT_EQ(app->waitForExit(), 0) << app->errors().toStdString();

    const StoredAfter after = readBack(database, seeded);
    ASSERT_TRUE(after.chapter.has_value());
    const QString expected = kSeededText + typed;
    EXPECT_EQ(after.chapter->text.right(60), expected.right(60));
    EXPECT_TRUE(after.chapter->text == expected);
}

namespace {

struct HeaderPart
{
    QString name;
    QRect at;
};

// The parts of a "header laid out at <width>: ..." line.
QList<HeaderPart> headerParts(const QString &line)
{
    QList<HeaderPart> parts;
    const QString list = line.section(QStringLiteral(": "), 2);
    for (const QString &entry : list.split(QStringLiteral("; "), Qt::SkipEmptyParts)) {
        const QStringList f = entry.split(u' ');
        if (f.size() == 5)
            parts.append({f[0], QRect(f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt())});
    }
    return parts;
}

} // namespace

// A normal start says nothing on the terminal (the diagnostics asked for here aside), and the
// error log's first entry of the start already carries the version and the device.
TEST_F(RealAppTest, ANormalStartPrintsNothingAndTheFirstLogEntryNamesVersionAndDevice)
{
    makeStore();
    const QString output = home.filePath(QStringLiteral("stdout.txt"));
    AppRun app(display, home.path(), {}, QStringLiteral(QV_APP_EXECUTABLE), {}, output);
    ASSERT_FALSE(app.waitForLine(QStringLiteral("main window painted ")).isEmpty())
        << app.errors().toStdString();
    // What start-up begins and does not wait for (the service's host looked up, the update
    // check) has had its time to fail.
    QTest::qWait(3000);
    app.signal(SIGTERM);
    EXPECT_EQ(app.waitForExit(), 0) << app.errors().toStdString();

    QFile printed(output);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed.readAll(), QByteArray());
    QStringList others;
    for (const QString &line : app.errors().split(u'\n', Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("qv-ui: ")))
            others.append(line);
    }
    EXPECT_EQ(others, QStringList()) << app.errors().toStdString();

    await(AppInfo::init());
    await(DeviceUtils::init());
    ASSERT_FALSE(AppInfo::version.isEmpty());
    const QRegularExpression first(
        QStringLiteral("^\n\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} v") +
        QRegularExpression::escape(AppInfo::version + u' ' + DeviceUtils::manufacturer + u' ' +
                                   DeviceUtils::model + u' ' + DeviceUtils::systemVersion +
                                   QStringLiteral("：\nstarting app\n")));
    EXPECT_TRUE(first.match(errorLog()).hasMatch()) << errorLog().toStdString();
}

TEST_F(RealAppTest, TheHeaderKeepsItsButtonsWholeAndApartAtEveryWindowWidth)
{
    makeStore(); // the agreement was given: the main window comes up at once
    auto app = start();
    ASSERT_FALSE(app->waitForLine(QStringLiteral("main window painted ")).isEmpty())
        << app->errors().toStdString();
    const QByteArray window = xdotoolOutput({QStringLiteral("search"), QStringLiteral("--sync"),
                                             QStringLiteral("--onlyvisible"),
                                             QStringLiteral("--name"), QStringLiteral("墨屿写作")})
                                  .split('\n')
                                  .value(0);
    ASSERT_FALSE(window.isEmpty());
    const QString shots = qEnvironmentVariable("QV_SCREENSHOT_DIR", home.path());
    const bool canShoot = !QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty();
    for (const int width : {280, 380, 450, 530, 800, 1050}) {
        const QString expected = QStringLiteral("header laid out at %1: ").arg(width);
        xdotoolOutput({QStringLiteral("windowsize"), QString::fromLatin1(window),
                       QString::number(width), QStringLiteral("640")});
        const QString line = app->waitForLine(QRegularExpression::escape(expected), 15000);
        ASSERT_FALSE(line.isEmpty()) << width << app->errors().right(2000).toStdString();
        const QList<HeaderPart> parts = headerParts(line);
        ASSERT_GE(parts.size(), 8) << line.toStdString();
        for (qsizetype i = 0; i < parts.size(); ++i) {
            const HeaderPart &part = parts[i];
            const std::string what = std::to_string(width) + " " + part.name.toStdString();
            EXPECT_GE(part.at.left(), 0) << what;
            EXPECT_LE(part.at.right(), width - 1) << what;
            if (part.name == QLatin1String("QvTitleBarIconMenu") ||
                part.name == QLatin1String("QvTitleBarSyncMenu")) {
                EXPECT_EQ(part.at.size(), QSize(32, 32)) << what;
            } else if (part.name == QLatin1String("window-button")) {
                EXPECT_EQ(part.at.size(), QSize(30, 30)) << what;
            } else if (part.name == QLatin1String("QvDivider")) {
                EXPECT_EQ(part.at.size(), QSize(1, 16)) << what;
            } else if (part.name == QLatin1String("title")) {
                EXPECT_LE(part.at.height(), 30) << what; // one line, never a column of characters
            }
        }
        // Left to right, nothing overlaps the next part (the lead clips the title at its end).
        QList<HeaderPart> row;
        for (const HeaderPart &part : parts) {
            if (part.name != QLatin1String("title"))
                row.append(part);
        }
        for (qsizetype i = 0; i + 1 < row.size(); ++i) {
            EXPECT_LT(row[i].at.right(), row[i + 1].at.left())
                << width << " " << row[i].name.toStdString() << " / "
                << row[i + 1].name.toStdString();
        }
        if (canShoot) {
            QTest::qWait(200);
            QProcess shot;
            shot.start(QStringLiteral("import"),
                       {QStringLiteral("-window"), QString::fromLatin1(window),
                        shots + QStringLiteral("/header_real_%1.png").arg(width)});
            shot.waitForFinished(15000);
        }
    }
    app->kill();
}

// A new book, then its menu's "删除" and the confirmation's "删除": the book leaves the shelf,
// the process keeps running (the deletion gave back one reference too many to each of the
// book's strings, and the cell deleted after the shelf's reload freed them under its cover:
// heap corruption on the release build, a heap-use-after-free under the sanitizers) and the
// window closes with success; the book is gone from the store.
TEST_F(RealAppTest, DeletingABookFromItsMenuKeepsTheProcessRunningAndTheBookGone)
{
    makeStore();
    auto app = start();
    auto clickAt = [](const QStringList &at, const char *button = "1") {
        xdotoolOutput({QStringLiteral("mousemove"), at[0], at[1], QStringLiteral("sleep"),
                       QStringLiteral("0.15"), QStringLiteral("click"),
                       QString::fromLatin1(button)});
    };
    // Clicks where the control named by the next "<what> at x y" line shows.
    auto clickReported = [&](const QString &what, const char *button = "1") {
        const QString line = app->waitForLine(what + QStringLiteral(" at "));
        if (line.isEmpty())
            return false;
        QTest::qWait(300);
        clickAt(pointOf(line), button);
        return true;
    };
    const QString closeLine = app->waitForLine(QStringLiteral("close button at "));
    ASSERT_FALSE(closeLine.isEmpty()) << app->errors().toStdString();
    ASSERT_TRUE(clickReported(QStringLiteral("new book button"))) << app->errors().toStdString();
    ASSERT_TRUE(clickReported(QStringLiteral("book name field"))) << app->errors().toStdString();
    xdotoolOutput({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"),
                   QStringLiteral("Gone Book")});
    xdotoolOutput({QStringLiteral("key"), QStringLiteral("Return")});
    ASSERT_FALSE(app->waitForLine(QStringLiteral("shelf holds 1, last Gone Book$")).isEmpty())
        << app->errors().toStdString();

    ASSERT_TRUE(clickReported(QStringLiteral("last shelf item"), "3"))
        << app->errors().toStdString();
    ASSERT_TRUE(clickReported(QStringLiteral("shelf menu 删除"))) << app->errors().toStdString();
    ASSERT_TRUE(clickReported(QStringLiteral("delete book confirm button")))
        << app->errors().toStdString();
    ASSERT_FALSE(app->waitForLine(QStringLiteral("shelf holds 0$")).isEmpty())
        << app->errors().toStdString();
    // The removed cell goes on a later turn of the event loop: the process is still there after.
    EXPECT_EQ(app->waitForExit(2000), -1) << app->errors().toStdString();
    clickAt(pointOf(closeLine));
    ASSERT_EQ(app->waitForExit(), 0) << app->errors().toStdString();

    await(AppDb::initAt(dataFolder() + QStringLiteral("/qv_database.db")));
    EXPECT_TRUE(await(BookHelper::queryAll()).isEmpty());
    AppDb::shutdown();
}

// Signed in to a service (the test's own HTTPS server), the writer closes the window: the
// exit dialog syncs, shows "同步成功" and the process ends with success.
TEST_F(RealAppTest, ClosingWhileSignedInSyncsAndEndsWithSuccess)
{
    TestHttpsServer server;
    ASSERT_TRUE(server.start());
    TestSyncService service(server);
    const QString certificate = home.filePath(QStringLiteral("service.pem"));
    writeBytes(certificate, server.certificate().toPem());
    {
        auto store = KvStoreDatabase::open(kvFolder());
        store->put(QStringLiteral("isAgreeAgreement"), KvValue(true));
        store->put(QStringLiteral("serviceHost"), KvValue(server.origin()));
        User user;
        user.token = QStringLiteral("real-app-token");
        user.id = 7;
        user.nickName = QStringLiteral("写书人");
        store->put(QStringLiteral("user"), KvValue(user.toJsonStr()));
    }

    AppRun app(display, home.path(), {}, QStringLiteral(QV_TRUSTING_APP_EXECUTABLE),
               {{QStringLiteral("QV_TEST_TRUSTED_CERTIFICATE"), certificate}});
    const QString line = app.waitForLine(QStringLiteral("close button at "));
    ASSERT_FALSE(line.isEmpty()) << app.errors().toStdString();
    const QStringList button = pointOf(line);
    // Whatever the start-up sent, the close must send a sync of its own.
    QTest::qWait(1000);
    const qsizetype before = server.requestsTo("sync/all/v3").size();
    xdotoolOutput({QStringLiteral("mousemove"), button[0], button[1], QStringLiteral("sleep"),
                   QStringLiteral("0.1"), QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_EQ(app.waitForExitServing(), 0) << app.errors().toStdString();
    EXPECT_TRUE(app.errors().contains(QStringLiteral("\nqv-ui: exit sync shows 同步成功\n")))
        << app.errors().toStdString();
    EXPECT_GT(server.requestsTo("sync/all/v3").size(), before);
    const QList<TestHttpsServer::Request> sent = server.requestsTo("sync/all/v3");
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.last().headers.value("authorization"), QByteArray("real-app-token"));
}

// A library with books, started again: right-clicks beside the books, at one spot and without
// closing the menu in between, each open the shelf menu ("新建作品" first). A click there lands
// on the open menu's shadow; once it closed the menu and opened nothing.
TEST_F(RealAppTest, OnARestartedLibraryEveryRightClickBesideTheBooksOpensTheShelfMenu)
{
    QDir().mkpath(dataFolder());
    await(AppDb::initAt(dataFolder() + QStringLiteral("/qv_database.db")));
    for (const QString &name :
         {QStringLiteral("雾港"), QStringLiteral("长夜"), QStringLiteral("归途")})
        ASSERT_TRUE(
            await(BookHelper::insert(name, QStringLiteral("写书人"), {}, {}, false, false, {})));
    AppDb::shutdown();
    makeStore();

    auto app = start();
    const QString last = app->waitForLine(QStringLiteral("last shelf item at "));
    ASSERT_FALSE(last.isEmpty()) << app->errors().toStdString();
    // The next column of the row, empty.
    const QStringList item = pointOf(last);
    const QString x = QString::number(item[0].toInt() + 230);
    const QString &y = item[1];
    QTest::qWait(300);
    const QString shelfMenu = QStringLiteral("menu of 新建作品");
    for (int i = 1; i <= 5; ++i) {
        xdotoolOutput({QStringLiteral("mousemove"), x, y, QStringLiteral("sleep"),
                       QStringLiteral("0.1"), QStringLiteral("click"), QStringLiteral("3")});
        EXPECT_EQ(app->countLines(shelfMenu, i), i) << "right-click " << i;
        QTest::qWait(200);
    }
    EXPECT_EQ(app->countLines(QStringLiteral("menu of "), 6, 500), 5)
        << app->errors().toStdString();
    app->kill();
}

// Names holding a right-to-left override, as a sync could bring them from another device: on
// the shelf, in the catalog, on the tab and in the title strip the text after each name reads
// in order. The screenshots (in QV_SCREENSHOT_DIR when set) are for the eye; the writer's flow
// from the shelf into the chapter must work with them.
TEST_F(RealAppTest, NamesHoldingARightToLeftOverrideTurnNothingAroundThem)
{
    const QString rlo(QChar(0x202E));
    const QString database = dataFolder() + QStringLiteral("/qv_database.db");
    QString bookId;
    QString chapterId;
    {
        QDir().mkpath(dataFolder());
        await(AppDb::initAt(database));
        ASSERT_TRUE(
            await(GroupHelper::insert(QStringLiteral("分组") + rlo + QStringLiteral("甲乙"))));
        const auto book =
            await(BookHelper::insert(QStringLiteral("坏书") + rlo + QStringLiteral("abc"),
                                     QStringLiteral("某") + rlo + QStringLiteral("人"),
                                     QStringLiteral("标签"), {}, false, false, {}));
        ASSERT_TRUE(book.has_value());
        const auto volume = await(VolumeHelper::insert(
            QStringLiteral("第一卷") + rlo + QStringLiteral("xyz"), book->id, false));
        ASSERT_TRUE(volume.has_value());
        const auto chapter = await(ArticleHelper::insert(
            ArticleHelper::chapterType(), QStringLiteral("第一章") + rlo + QStringLiteral("风起"),
            book->id, volume->id, false));
        ASSERT_TRUE(chapter.has_value());
        bookId = book->id;
        chapterId = chapter->id;
        AppDb::shutdown();
        auto store = KvStoreDatabase::open(kvFolder());
        store->put(QStringLiteral("isAgreeAgreement"), KvValue(true));
        store->put(TabListRules::tabIdsKey(bookId), KvValue(chapterId));
        store->put(TabListRules::currentTabIdKey(bookId), KvValue(chapterId));
    }
    const QString shots = qEnvironmentVariable("QV_SCREENSHOT_DIR", home.path());
    const bool canShoot = !QStandardPaths::findExecutable(QStringLiteral("import")).isEmpty();
    auto shoot = [&](const QString &name) {
        if (!canShoot)
            return;
        QTest::qWait(500);
        QProcess shot;
        shot.start(QStringLiteral("import"),
                   {QStringLiteral("-window"), QStringLiteral("root"), shots + u'/' + name});
        shot.waitForFinished(15000);
    };

    auto app = start();
    const QString shelf = app->waitForLine(QStringLiteral("last shelf item at "));
    ASSERT_FALSE(shelf.isEmpty()) << app->errors().toStdString();
    shoot(QStringLiteral("names_rtl_shelf.png"));
    const QStringList book = pointOf(shelf);
    xdotoolOutput({QStringLiteral("mousemove"), book[0], book[1], QStringLiteral("sleep"),
                   QStringLiteral("0.1"), QStringLiteral("click"), QStringLiteral("1")});
    ASSERT_FALSE(app->waitForLine(QStringLiteral("chapter text at ")).isEmpty())
        << app->errors().toStdString();
    shoot(QStringLiteral("names_rtl_book.png"));
    app->kill();
}

// The cover of a new book is chosen in the file dialog by typing its path and Return, cropped,
// and the book made with Return; the next new book then takes its name as typed. The file
// dialog's completion list outlived it, and while it was open no field of the window could
// take the focus: the second book's name went nowhere.
TEST_F(RealAppTest, AfterTheCoversFileDialogTheNextNewBookTakesItsNameAsTyped)
{
    makeStore();
    QImage picture(360, 480, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    QDir().mkpath(home.filePath(QStringLiteral("Pictures")));
    const QString cover = home.filePath(QStringLiteral("Pictures/cover.png"));
    ASSERT_TRUE(picture.save(cover, "PNG"));
    auto app = start();
    auto clickReported = [&](const QString &what) {
        const QString line = app->waitForLine(what + QStringLiteral(" at "));
        if (line.isEmpty())
            return false;
        QTest::qWait(300);
        const QStringList at = pointOf(line);
        xdotoolOutput({QStringLiteral("mousemove"), at[0], at[1], QStringLiteral("sleep"),
                       QStringLiteral("0.15"), QStringLiteral("click"), QStringLiteral("1")});
        return true;
    };
    auto type = [](const QString &text) {
        xdotoolOutput(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    };
    auto key = [](const char *name) {
        xdotoolOutput({QStringLiteral("key"), QString::fromLatin1(name)});
    };
    ASSERT_TRUE(clickReported(QStringLiteral("new book button"))) << app->errors().toStdString();
    ASSERT_FALSE(app->waitForLine(QStringLiteral("book name field at ")).isEmpty());
    type(QStringLiteral("Covered"));
    ASSERT_TRUE(clickReported(QStringLiteral("book cover picker"))) << app->errors().toStdString();
    QTest::qWait(1500);
    type(cover);
    QTest::qWait(300);
    key("Return");
    ASSERT_TRUE(clickReported(QStringLiteral("crop confirm button")))
        << app->errors().toStdString();
    QTest::qWait(800);
    key("Return");
    ASSERT_FALSE(app->waitForLine(QStringLiteral("shelf holds 1, last Covered$")).isEmpty())
        << app->errors().toStdString();

    ASSERT_TRUE(clickReported(QStringLiteral("new book button")));
    ASSERT_EQ(app->countLines(QStringLiteral("book name field at "), 2, 10000), 2);
    type(QStringLiteral("Next"));
    key("Return");
    EXPECT_FALSE(app->waitForLine(QStringLiteral("shelf holds 2, last Next$"), 10000).isEmpty())
        << app->errors().toStdString();
    app->kill();
}

// The main window comes up without the web engine: none of Qt WebEngine, Qml or Quick is in the
// process when it is painted. The writer then opens the WeChat login, and the engine comes from
// its plugin beside the executable: the browser's helper process runs and its window opens
// (whether WeChat's page itself loads depends on the network).
TEST_F(RealAppTest, TheWebEngineComesOnlyWithTheWebLoginFromItsPluginBesideTheExecutable)
{
    makeStore();
    // Chromium under the sanitizers and without its sandbox, as the web-login tests run it.
    AppRun app(
        display, home.path(), {}, QStringLiteral(QV_APP_EXECUTABLE),
        {{QStringLiteral("ASAN_OPTIONS"),
          QStringLiteral("detect_leaks=0:new_delete_type_mismatch=0:alloc_dealloc_mismatch=0")},
         {QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1")}});
    ASSERT_FALSE(app.waitForLine(QStringLiteral("main window painted ")).isEmpty())
        << app.errors().toStdString();
    const QString atStart = app.maps();
    ASSERT_FALSE(atStart.isEmpty());
    for (const char *library : {"libQt6WebEngine", "libQt6Qml", "libQt6Quick", "libqv_web_engine"})
        EXPECT_FALSE(atStart.contains(QString::fromLatin1(library))) << library;

    const QString user = app.waitForLine(QStringLiteral("user button at "));
    ASSERT_FALSE(user.isEmpty()) << app.errors().toStdString();
    clickAt(pointOf(user));
    const QString agree = app.waitForLine(QStringLiteral("login agree box at "));
    const QString wx = app.waitForLine(QStringLiteral("login method 微信 at "));
    ASSERT_FALSE(agree.isEmpty() || wx.isEmpty()) << app.errors().toStdString();
    QTest::qWait(300);
    clickAt(pointOf(agree));
    clickAt(pointOf(wx));

    const QString plugin = QFileInfo(QStringLiteral(QV_APP_EXECUTABLE)).absolutePath() +
                           QStringLiteral("/libqv_web_engine.so");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QString maps = app.maps();
            return maps.contains(plugin) && maps.contains(QStringLiteral("libQt6WebEngineCore"));
        },
        60000))
        << app.errors().toStdString();
    const QString pid = QString::number(app.processId());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return xdotoolOutput({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                  QStringLiteral("--pid"), pid})
                       .split('\n')
                       .size() == 2;
        },
        60000))
        << app.errors().toStdString();
    QProcess helpers;
    helpers.start(QStringLiteral("pgrep"),
                  {QStringLiteral("-P"), pid, QStringLiteral("QtWebEngine")});
    helpers.waitForFinished(10000);
    EXPECT_FALSE(helpers.readAllStandardOutput().trimmed().isEmpty());
    app.kill();
}
