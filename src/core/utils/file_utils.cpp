#include "core/utils/file_utils.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <sys/stat.h>
#include <zip.h>

namespace {

bool writeAll(QIODevice &device, const QByteArray &bytes)
{
    return device.write(bytes) == bytes.size();
}

// Resolves an archive entry's name inside root, or "" when the entry must not be written:
// absolute names, drive letters and names that leave root once ".." is applied.
QString entryTarget(const QString &root, QString name)
{
    name.replace(u'\\', u'/');
    if (name.isEmpty() || name.startsWith(u'/'))
        return {};
    if (name.size() >= 2 && name.at(1) == u':')
        return {};
    const QStringList parts = name.split(u'/', Qt::SkipEmptyParts);
    if (parts.contains(QStringLiteral("..")))
        return {};
    const QString target = QDir::cleanPath(root + u'/' + name);
    if (!target.startsWith(root + u'/'))
        return {};
    return target;
}

bool isSymlinkEntry(zip_t *archive, zip_uint64_t index)
{
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0)
        return false;
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

struct ZipCloser
{
    void operator()(zip_t *archive) const { zip_discard(archive); }
};

} // namespace

QString FileUtils::toValidFileName(const QString &name)
{
    QString result;
    result.reserve(name.size());
    for (const QChar c : name) {
        switch (c.unicode()) {
        case u'<':
            result += u'＜';
            break;
        case u'>':
            result += u'＞';
            break;
        case u'\\':
            result += u'＼';
            break;
        case u'|':
            result += u'｜';
            break;
        case u':':
            result += u'：';
            break;
        case u'"':
            result += u'＂';
            break;
        case u'*':
            result += u'＊';
            break;
        case u'?':
            result += u'？';
            break;
        case u'/':
            result += QChar(0xFF0F);
            break;
        case u'\n':
        case u'\r':
            result += u' ';
            break;
        default:
            result += c;
        }
    }
    if (result.isEmpty())
        return QStringLiteral("未知");
    return result;
}

FileUtils::ReadResult FileUtils::readAllSync(const QString &path)
{
    ReadResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    result.data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        result.error = file.errorString();
    return result;
}

QString FileUtils::saveTxtFileSync(const QString &folder, const QString &name, const QString &text,
                                   WriteMode mode)
{
    const QString path = QDir(folder).filePath(toValidFileName(name) + QStringLiteral(".txt"));
    if (!QDir().mkpath(folder)) {
        qDebug().noquote() << "saveTxtFile: cannot create folder" << folder;
        return {};
    }
    const QByteArray bytes = text.toUtf8();
    if (mode == WriteMode::append) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || !writeAll(file, bytes) ||
            !file.flush()) {
            qDebug().noquote() << "saveTxtFile:" << path << file.errorString();
            return {};
        }
        return path;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !writeAll(file, bytes) || !file.commit()) {
        qDebug().noquote() << "saveTxtFile:" << path << file.errorString();
        return {};
    }
    return path;
}

QCoro::Task<QString> FileUtils::saveTxtFile(const QString &folder, const QString &name,
                                            const QString &text, WriteMode mode)
{
    co_return saveTxtFileSync(folder, name, text, mode);
}

QCoro::Task<QString> FileUtils::copy(const QString &source, const QString &target)
{
    const QString folder = QFileInfo(target).absolutePath();
    QFile in(source);
    if (!QDir().mkpath(folder) || !in.open(QIODevice::ReadOnly)) {
        qDebug().noquote() << "copy:" << source << "->" << target << in.errorString();
        co_return QString();
    }
    // QFile::copy refuses an existing target; a save file replaces it only once the copy is
    // complete, so a failed copy never leaves half a cover or font behind.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly)) {
        qDebug().noquote() << "copy:" << target << out.errorString();
        co_return QString();
    }
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (!writeAll(out, chunk)) {
            qDebug().noquote() << "copy:" << target << out.errorString();
            co_return QString();
        }
    }
    if (in.error() != QFileDevice::NoError || !out.commit()) {
        qDebug().noquote() << "copy:" << source << "->" << target << in.errorString()
                           << out.errorString();
        co_return QString();
    }
    co_return target;
}

QCoro::Task<> FileUtils::createFile(const QString &path)
{
    QFile file(path);
    if (file.exists() && !file.remove())
        throw FileError(QStringLiteral("Cannot delete file ") + path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Cannot create file ") + path);
    file.close();
    co_return;
}

void FileUtils::unzipSync(const QString &archivePath, const QString &targetDir)
{
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot open file ") + archivePath);
    const QByteArray bytes = file.readAll();
    file.close();

    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *source = zip_source_buffer_create(bytes.constData(), bytes.size(), 0, &error);
    if (!source) {
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw FileError(text);
    }
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        zip_source_free(source);
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw FileError(text);
    }
    zip_error_fini(&error);

    const QString root = QDir::cleanPath(QDir(targetDir).absolutePath());
    if (!QDir().mkpath(root))
        throw FileError(QStringLiteral("Cannot create folder ") + root);

    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *rawName = zip_get_name(archive.get(), i, ZIP_FL_ENC_GUESS);
        if (!rawName)
            continue;
        const QString name = QString::fromUtf8(rawName);
        const QString target = entryTarget(root, name);
        if (target.isEmpty() || isSymlinkEntry(archive.get(), i)) {
            qDebug().noquote() << "unzip: skipped entry" << name;
            continue;
        }
        if (name.endsWith(u'/') || name.endsWith(u'\\')) {
            if (!QDir().mkpath(target))
                throw FileError(QStringLiteral("Cannot create folder ") + target);
            continue;
        }
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw FileError(QStringLiteral("Cannot create file ") + target);

        zip_file_t *entry = zip_fopen_index(archive.get(), i, 0);
        if (!entry)
            throw FileError(QString::fromUtf8(zip_strerror(archive.get())) + u' ' + name);
        char buffer[64 * 1024];
        zip_int64_t read = 0;
        bool ok = true;
        while ((read = zip_fread(entry, buffer, sizeof buffer)) > 0) {
            if (out.write(buffer, read) != read) {
                ok = false;
                break;
            }
        }
        const bool readFailed = read < 0;
        zip_fclose(entry);
        if (!ok)
            throw FileError(QStringLiteral("Cannot write file ") + target);
        if (readFailed)
            throw FileError(QStringLiteral("Cannot read entry ") + name);
    }
}

QCoro::Task<> FileUtils::unzip(const QString &archivePath, const QString &targetDir)
{
    unzipSync(archivePath, targetDir);
    co_return;
}
