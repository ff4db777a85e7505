#pragma once

#include "core/database/base/write_result.h"
#include "core/database/tb_volume/volume.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <optional>

class DbConnection;

// The volumes of a book: create, read, rename, order and delete (with their chapters).
class VolumeHelper final
{
public:
    VolumeHelper() = delete;

    // Store side: deletes every chapter of the volume into the recycle bin, then the volume.
    static void remove(DbConnection &db, const Volume &volume, const QString &deviceId, qint64 now);
    // The same without the statistics refresh, for the book's cascade.
    static void moveToRecycleBin(DbConnection &db, const Volume &volume, const QString &bookName,
                                 qint64 now);

    static QCoro::Task<QList<Volume>> queryListByBookId(QString bookId);
    // The volume as its screens see it: none when missing or a tombstone.
    static QCoro::Task<std::optional<Volume>> queryById(QString id);
    // The stored volume, or none when it was not found after the insert.
    static QCoro::Task<std::optional<Volume>> insert(QString name, QString bookId, bool fireEvent);
    // The change rule on the given volume; returns the volume as written, none when it is gone.
    static QCoro::Task<std::optional<Volume>> update(Volume volume, bool fireEvent);
    // Sets only the name on the row as stored (a held copy may be stale in its other fields);
    // the row afterwards, or none when it is gone. Fires the volume update.
    static QCoro::Task<std::optional<Volume>> rename(QString id, QString name);
    // Gone when any listed volume is gone (the others are placed all the same).
    static QCoro::Task<WriteResult> sort(QList<Volume> volumes);
    static QCoro::Task<> remove(Volume volume, bool fireEvent);
    static QCoro::Task<QString> queryVolumeInfo(Volume volume);
    static QCoro::Task<QList<VolumeSearchResult>> searchKey(std::optional<QString> bookId,
                                                            QString key);
};
