#include "core/database/tb_book/book_helper.h"

#include "core/database/app_db.h"
#include "core/database/base/sync_need.h"
#include "core/database/events.h"
#include "core/database/shelf_helper.h"
#include "core/database/sync_helper.h"
#include "core/database/tb_article/article_dao.h"
#include "core/database/tb_article/article_helper.h"
#include "core/database/tb_book/book_dao.h"
#include "core/database/tb_stat/stat_helper.h"
#include "core/database/tb_volume/volume_dao.h"
#include "core/database/tb_volume/volume_helper.h"
#include "core/event/event_bus.h"
#include "core/setting/device_id_utils.h"
#include "core/setting/quick_words_setting.h"
#include "core/setting/setting_utils.h"
#include "core/utils/file_utils.h"
#include "core/utils/id_utils.h"
#include "core/utils/path_utils.h"
#include "core/utils/time_utils.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace {
bool onlyTextMode()
{
    return SettingUtils::isOnlyTextMode().getValue();
}
} // namespace

QStringList BookHelper::relateNoteNames()
{
    return {QStringLiteral("作品设定"), QStringLiteral("作品大纲"), QStringLiteral("角色设定"),
            QStringLiteral("灵感记录")};
}

QList<Book> BookHelper::queryListByGroupId(DbConnection &db, const QString &groupId, bool onlyText)
{
    // The top level, orphans included, is defined in one place: the shelf's own read.
    if (groupId.isEmpty())
        return ShelfHelper::readShelf(db, onlyText).topLevel;
    return AppDb::bookDao().queryListByGroupId(db, groupId, onlyText);
}

void BookHelper::remove(DbConnection &db, const Book &book, const QString &deviceId, qint64 now)
{
    const ArticleDao &articles = AppDb::articleDao();
    const std::optional<Book> stored = AppDb::bookDao().query(db, book.id);
    const QString bookName = stored ? stored->name : book.name;
    for (const Article &note :
         articles.queryArticles(db, ArticleHelper::relateType(), book.id, QString()))
        ArticleHelper::moveToRecycleBin(db, note, bookName, now);
    for (const Volume &volume : AppDb::volumeDao().queryListByBookId(db, book.id))
        VolumeHelper::moveToRecycleBin(db, volume, bookName, now);
    for (const Article &chapter :
         articles.queryArticles(db, ArticleHelper::chapterType(), book.id, QString()))
        ArticleHelper::moveToRecycleBin(db, chapter, bookName, now);
    // Whatever the steps above do not reach (a chapter whose volume is gone, another type)
    // must not outlive its book: it would count in the totals with no way to see it.
    for (const Article &rest : articles.queryArticlesNoOrder(db, book.id))
        ArticleHelper::moveToRecycleBin(db, rest, bookName, now);
    SyncHelper::deleteTableRecord(db, AppDb::bookDao(), book.id, now);
    StatHelper::recordToday(db, 0, 0, 0, 0, deviceId, now);
}

QCoro::Task<QList<Book>> BookHelper::queryAll()
{
    auto job = [](DbConnection &db) {
        return AppDb::bookDao().queryAll(db);
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<QList<Book>> BookHelper::queryListByGroupId(QString groupId)
{
    auto job = [groupId, onlyText = onlyTextMode()](DbConnection &db) {
        return queryListByGroupId(db, groupId, onlyText);
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<std::optional<Book>> BookHelper::queryById(QString id)
{
    auto job = [id, onlyText = onlyTextMode()](DbConnection &db) {
        std::optional<Book> book = AppDb::bookDao().queryLive(db, id);
        if (book) {
            QList<Book> one{*book};
            AppDb::bookDao().fillCounts(db, one, onlyText);
            book = one.first();
        }
        return book;
    };
    co_return co_await AppDb::run(std::move(job));
}

QCoro::Task<std::optional<Book>> BookHelper::insert(QString name, QString author, QString flag,
                                                    QString cover, bool fireEvent, bool withRelate,
                                                    QString groupId)
{
    auto job = [=](DbConnection &db) {
        return db.transaction([&] {
            const qint64 now = TimeUtils::now();
            Book book;
            book.markNew(now);
            book.name = name;
            book.author = author;
            book.flag = flag;
            book.cover = cover;
            book.brief = QString(QLatin1String(""));
            book.seq = ShelfHelper::queryMaxSeq(db) + 1;
            book.groupId = groupId;
            std::optional<Book> stored = AppDb::bookDao().insertAndQuery(db, book);
            if (stored && withRelate) {
                for (const QString &note : relateNoteNames())
                    ArticleHelper::insert(db, ArticleHelper::relateType(), note, stored->id,
                                          QString(), now);
            }
            return stored;
        });
    };
    const std::optional<Book> stored = co_await AppDb::run(std::move(job));
    if (stored && fireEvent)
        EventBusUtils::eventBus().fire(EventBookAdd{*stored});
    co_return stored;
}

QCoro::Task<std::optional<Book>> BookHelper::update(Book book, bool fireEvent)
{
    auto job = [book](DbConnection &db) mutable -> std::optional<Book> {
        if (!AppDb::bookDao().change(db, book, TimeUtils::now()))
            return std::nullopt;
        return book;
    };
    const std::optional<Book> written = co_await AppDb::run(std::move(job));
    if (!written)
        co_return std::nullopt;
    book = *written;
    if (fireEvent)
        EventBusUtils::eventBus().fire(EventBookUpdate{book.id});
    co_return book;
}

QCoro::Task<std::optional<Book>> BookHelper::moveToGroup(Book book, QString groupId)
{
    auto job = [id = book.id, groupId](DbConnection &db) {
        return db.transaction([&] {
            const qint64 seq = ShelfHelper::queryMaxSeq(db) + 1;
            return AppDb::bookDao().changeStored(
                db, id,
                [&](Book &row) {
                    row.groupId = groupId;
                    row.seq = seq;
                },
                TimeUtils::now());
        });
    };
    const std::optional<Book> moved = co_await AppDb::run(std::move(job));
    if (!moved)
        co_return std::nullopt;
    const Book counts = book;
    book = *moved;
    book.volumeCount = counts.volumeCount;
    book.chapterCount = counts.chapterCount;
    book.wordsNum = counts.wordsNum;
    EventBusUtils::eventBus().fire(EventBookUpdate{book.id});
    SyncNeed::modifySync(true);
    co_return book;
}

QCoro::Task<> BookHelper::remove(Book book)
{
    const QString deviceId = DeviceIdUtils::getDeviceId();
    auto job = [book, deviceId](DbConnection &db) {
        db.transaction([&] { remove(db, book, deviceId, TimeUtils::now()); });
    };
    co_await AppDb::run(std::move(job));
    // Only once the book is gone: a failed delete keeps the writer's phrases.
    QuickWordsSetting::clear(book.id);
    EventBusUtils::eventBus().fire(EventBookDelete{});
}

QString BookHelper::coverDir()
{
    return QDir(PathUtils::applicationSupportPath()).filePath(QStringLiteral("cover"));
}

QCoro::Task<QString> BookHelper::copyCover(QString path)
{
    if (!PathUtils::isLocalFile(path))
        co_return path;
    const QString target =
        QDir(coverDir()).filePath(IdUtils::createUUID() + QStringLiteral(".jpg"));
    co_return co_await FileUtils::copy(path, target);
}

namespace {
// The file itself (links followed) when it is a file inside folder, else "".
QString canonicalFileInside(const QString &path, const QString &folder)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    const QString root = QDir(folder).canonicalPath();
    if (file.isEmpty() || root.isEmpty() || !file.startsWith(root + QLatin1Char('/')))
        return {};
    return QFileInfo(file).isFile() ? file : QString();
}
} // namespace

QString BookHelper::localCoverFile(const QString &cover)
{
    if (!PathUtils::isLocalFile(cover))
        return {};
    const QString folder = coverDir();
    if (QString own = canonicalFileInside(cover, folder); !own.isEmpty())
        return own;
    // A library moved or copied to another folder or machine keeps the paths of the covers
    // where they were: a value naming a file in a cover folder means the file of that name
    // in this library's cover folder. Any other file stays unread.
    auto lastSeparator = [](const QString &path) {
        return qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    };
    const qsizetype slash = lastSeparator(cover);
    if (slash <= 0)
        return {};
    const QString name = cover.mid(slash + 1);
    const QString parent = cover.left(slash);
    if (parent.mid(lastSeparator(parent) + 1) != QLatin1String("cover") || name.isEmpty() ||
        name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return canonicalFileInside(QDir(folder).filePath(name), folder);
}

bool BookHelper::isLocalCover(const QString &cover)
{
    return !localCoverFile(cover).isEmpty();
}

QCoro::Task<QString> BookHelper::queryBookInfo(Book book)
{
    struct Counts
    {
        qint64 volumes = 0;
        qint64 chapters = 0;
        qint64 notes = 0;
        qint64 words = 0;
    };
    auto job = [id = book.id, onlyText = onlyTextMode()](DbConnection &db) {
        const ArticleDao &dao = AppDb::articleDao();
        Counts counts;
        counts.volumes = AppDb::volumeDao().queryListByBookId(db, id).size();
        counts.chapters = dao.queryCount(db, id, ArticleHelper::chapterType());
        counts.notes = dao.queryCount(db, id, ArticleHelper::relateType());
        counts.words = dao.queryWordsOfBookBySetting(db, id, onlyText);
        return counts;
    };
    const Counts counts = co_await AppDb::run(std::move(job));
    co_return QStringLiteral("作品：") + book.name + QStringLiteral("\n作者：") + book.author +
        QStringLiteral("\n标签：") + book.flag + QStringLiteral("\n分卷：") +
        QString::number(counts.volumes) + QStringLiteral("卷\n章节：") +
        QString::number(counts.chapters) + QStringLiteral("章\n作品相关：") +
        QString::number(counts.notes) + QStringLiteral("个\n总字数：") +
        QString::number(counts.words) + QStringLiteral("字\n创建时间：") +
        TimeUtils::msToStr(book.createTime) + QStringLiteral("\n修改时间：") +
        TimeUtils::msToStr(book.updateTime);
}

QCoro::Task<QList<QvNode>> BookHelper::queryCatalogNodes(QString bookId, QStringList expandedIds)
{
    co_return catalogNodesOf(co_await queryCatalogRows(std::move(bookId)), expandedIds);
}

QCoro::Task<QList<QvNode>> BookHelper::queryRelateNodes(QString bookId)
{
    co_return relateNodesOf(co_await queryRelateRows(std::move(bookId)));
}

QCoro::Task<BookHelper::CatalogRows> BookHelper::queryCatalogRows(QString bookId)
{
    auto job = [bookId](DbConnection &db) {
        return db.transaction(
            [&] {
                return CatalogRows{AppDb::volumeDao().queryListByBookId(db, bookId),
                                   AppDb::articleDao().querySimpleArticlesOfBook(
                                       db, ArticleHelper::chapterType(), bookId)};
            },
            "BEGIN");
    };
    co_return co_await AppDb::run(std::move(job));
}

QList<QvNode> BookHelper::catalogNodesOf(const CatalogRows &rows, const QStringList &expandedIds,
                                         const QList<QvNode> &held)
{
    // The nodes hold observables, so they are made on the UI thread.
    QvNodeDataPool pool(held);
    QHash<QString, QList<QvNode>> byVolume;
    for (const SimpleArticle &chapter : rows.chapters)
        byVolume[chapter.volumeId].append(pool.leaf(chapter));
    const QSet<QString> expanded(expandedIds.cbegin(), expandedIds.cend());
    QList<QvNode> nodes;
    for (const Volume &volume : rows.volumes)
        nodes.append(pool.folder(volume, expanded.contains(volume.id), byVolume.value(volume.id)));
    nodes.append(byVolume.value(QString(QLatin1String(""))));
    return nodes;
}

QCoro::Task<QList<SimpleArticle>> BookHelper::queryRelateRows(QString bookId)
{
    return ArticleHelper::querySimpleArticles(ArticleHelper::relateType(), std::move(bookId),
                                              QString());
}

QList<QvNode> BookHelper::relateNodesOf(const QList<SimpleArticle> &notes,
                                        const QList<QvNode> &held)
{
    QvNodeDataPool pool(held);
    QList<QvNode> nodes;
    for (const SimpleArticle &note : notes)
        nodes.append(pool.leaf(note));
    return nodes;
}

QStringList BookHelper::getExpandNodeIds(const QList<QvNode> &nodes)
{
    QStringList ids;
    for (const QvNode &node : nodes) {
        if (node.isExpanded)
            ids.append(node.id);
    }
    return ids;
}

QCoro::Task<QList<Book>> BookHelper::searchKey(QString key)
{
    auto job = [key](DbConnection &db) {
        return AppDb::bookDao().searchKey(db, key);
    };
    co_return co_await AppDb::run(std::move(job));
}
