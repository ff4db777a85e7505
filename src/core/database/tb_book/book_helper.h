#pragma once

#include "core/database/tb_book/book.h"
#include "core/database/tb_book/qv_node.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class DbConnection;

// The books of the shelf: create, read, edit, move between groups and delete (every article
// into the recycle bin), the catalog tree of a book, covers, info texts and the book search.
class BookHelper final
{
public:
    BookHelper() = delete;

    // The related notes every new book gets, in this order.
    static QStringList relateNoteNames();

    // ---- Store side (inside a store job) ----

    // The group's books with their counts; for "" (the top level) followed by the orphans,
    // the books whose group is gone, in shelf order and with their counts too.
    static QList<Book> queryListByGroupId(DbConnection &db, const QString &groupId, bool onlyText);
    // Moves every article of the book into the recycle bin (related notes, then each volume
    // with its chapters, then the chapters without volume, then anything of the book left
    // over), deletes the book and refreshes today's statistics once.
    static void remove(DbConnection &db, const Book &book, const QString &deviceId, qint64 now);

    // ---- UI side ----

    static QCoro::Task<QList<Book>> queryAll();
    static QCoro::Task<QList<Book>> queryListByGroupId(QString groupId);
    // The book with its counts as its screens see it: none when missing or a tombstone.
    static QCoro::Task<std::optional<Book>> queryById(QString id);
    // The stored book, or none when it was not found after the insert. withRelate adds the
    // four related notes in the same write.
    static QCoro::Task<std::optional<Book>> insert(QString name, QString author, QString flag,
                                                   QString cover, bool fireEvent, bool withRelate,
                                                   QString groupId);
    // The change rule on the given book; returns the book as written, none when it is gone.
    static QCoro::Task<std::optional<Book>> update(Book book, bool fireEvent);
    // Puts the book at the end of the group ("" = the top level); returns it as moved, none
    // when it is gone.
    static QCoro::Task<std::optional<Book>> moveToGroup(Book book, QString groupId);
    // Deletes the book with everything in it, all in one write, then forgets its quick words.
    static QCoro::Task<> remove(Book book);

    // The application's own cover folder, "cover" in the application-support folder.
    static QString coverDir();
    // Copies a local picture into the cover folder under a fresh name; "" when that fails.
    // An empty value or an address is returned unchanged.
    static QCoro::Task<QString> copyCover(QString path);
    // The file a local cover value stands for: an existing file inside the cover folder, or,
    // for a value naming a file in another library's cover folder (a library moved or copied
    // elsewhere keeps its old paths), the file of that name in this cover folder. "" for any
    // other value: a file anywhere else (it may have come from another device) is neither shown
    // nor uploaded. The stored value is left as it is.
    static QString localCoverFile(const QString &cover);
    static bool isLocalCover(const QString &cover);

    static QCoro::Task<QString> queryBookInfo(Book book);

    // One folder per volume holding its chapters, then the chapters without volume; volumes
    // whose id is in expandedIds come open. Built from one read.
    static QCoro::Task<QList<QvNode>> queryCatalogNodes(QString bookId, QStringList expandedIds);
    static QCoro::Task<QList<QvNode>> queryRelateNodes(QString bookId);

    // The same trees in two steps, for a catalog on screen: the read, then the nodes built on
    // the UI thread once the rows are there, from the nodes shown at that moment (held), whose
    // rows still there keep their data (QvNodeDataPool).
    struct CatalogRows
    {
        QList<Volume> volumes;
        QList<SimpleArticle> chapters;
    };
    static QCoro::Task<CatalogRows> queryCatalogRows(QString bookId);
    static QList<QvNode> catalogNodesOf(const CatalogRows &rows, const QStringList &expandedIds,
                                        const QList<QvNode> &held = {});
    static QCoro::Task<QList<SimpleArticle>> queryRelateRows(QString bookId);
    static QList<QvNode> relateNodesOf(const QList<SimpleArticle> &notes,
                                       const QList<QvNode> &held = {});
    // The ids of the open top-level nodes, in list order.
    static QStringList getExpandNodeIds(const QList<QvNode> &nodes);

    // At most 200 books whose name or author contains the key (LIKE rules).
    static QCoro::Task<QList<Book>> searchKey(QString key);
};
