#pragma once

#include "core/database/app_db.h"
#include "support/test_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// Library files as the checks of a library's open meet them: plain SQLite files of any shape,
// and sound libraries whose pages are then damaged.
namespace LibraryFiles {

// A SQLite file made with a connection of its own (in the default rollback journal): the
// statements, then the version.
inline void sqliteFile(const QString &path, const QStringList &statements, int version)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    DbConnection db;
    db.open(path);
    for (const QString &sql : statements)
        db.execScript(sql.toUtf8());
    db.execScript(QStringLiteral("PRAGMA user_version = %1").arg(version).toUtf8());
    db.close();
}

// A sound library at the current version with 300 chapters (about a hundred pages), closed
// again, so the file holds everything. Made afresh: opening a library another case left at the
// path would have the page check find that one sound, and the store remembers that verdict for
// the path for the rest of the process.
inline void buildSound(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    for (const char *suffix : {"", "-wal", "-shm"})
        QFile::remove(path + QString::fromLatin1(suffix));
    await(AppDb::initAt(path));
    await(AppDb::run([](DbConnection &db) {
        db.transaction([&] {
            for (int i = 0; i < 300; ++i)
                db.prepare("INSERT INTO tb_article (id, sync, createTime, updateTime, name, type, "
                           "bookId, volumeId, seq, text) VALUES (?1, '', 1, 1, ?2, 'chapter', "
                           "'b1', '', ?3, ?4)")
                    .bindAll(QStringLiteral("a%1").arg(i), QStringLiteral("第%1章").arg(i),
                             qint64(i), QStringLiteral("雾").repeated(300))
                    .exec();
        });
    }));
    AppDb::shutdown();
}

// Overwrites the start of one page near the end of the file (a page of the chapters' tree):
// the file still opens and reads its version and schema, but its pages fail quick_check.
inline void damagePages(const QString &path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const qint64 pages = file.size() / 4096;
    ASSERT_GT(pages, 20);
    file.seek((pages - 3) * 4096);
    file.write(QByteArray(64, '\xff'));
}

inline void buildDamaged(const QString &path)
{
    buildSound(path);
    damagePages(path);
}
} // namespace LibraryFiles
