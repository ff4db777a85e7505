#pragma once

#include <QCoroTask>
#include <QString>

// Opening a book's workspace.
class BookPage
{
public:
    static inline const QString goneMessage = QStringLiteral("操作失败：作品不存在");

    // Reads the book again; a missing book, or one deleted meanwhile (a tombstone), shows
    // "操作失败：作品不存在" and opens nothing. Else the book's editor window opens, with the
    // article and the find key when an article is given.
    static QCoro::Task<> start(QString bookId, QString articleId = {}, QString searchKey = {});
};
