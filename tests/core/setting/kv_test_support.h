#pragma once

#include "core/setting/kv_store.h"
#include "core/utils/path_utils.h"
#include "support/test_utils.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>

// The folder KvStore::init() opens, inside this test process's own application-support folder.
inline QString kvFolder()
{
    return QDir(PathUtils::applicationSupportPath())
        .filePath(QLatin1StringView(KvStore::folderName));
}

inline QString supportFile(const QString &name)
{
    return QDir(PathUtils::applicationSupportPath()).filePath(name);
}

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeBytes(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// Every regular file below a folder with its bytes.
inline QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readBytes(path));
    }
    return files;
}

inline void initStore()
{
    await(KvStore::init());
}
