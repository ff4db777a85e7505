#include "core/utils/file_utils.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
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

// What unpacking makes is the user's alone: a book's texts are not for other users to read.
constexpr QFile::Permissions kOwnerFolder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions kOwnerFile = QFile::ReadOwner | QFile::WriteOwner;

// Makes the missing folders from root (which exists) down to folder, each owner-only.
bool makeOwnerFolders(const QString &root, const QString &folder)
{
    QString path = root;
    const QStringList names =
        QStringView(folder).mid(root.size()).toString().split(u'/', Qt::SkipEmptyParts);
    for (const QString &name : names) {
        path += u'/' + name;
        if (!QFileInfo(path).isDir() && !QDir().mkdir(path, kOwnerFolder))
            return false;
    }
    return true;
}

// Entry names carry no reliable encoding flag in practice: valid UTF-8 is taken as such, any
// other name as GB18030, which Chinese systems write (a superset of GBK).
QString decodeEntryName(const QByteArray &raw)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString name = utf8(raw);
    if (!utf8.hasError())
        return name;
    QStringDecoder gb("GB18030");
    return gb.isValid() ? QString(gb(raw)) : QString::fromLatin1(raw);
}

QString mebibytes(qint64 bytes)
{
    return QString::number(double(bytes) / double(1 << 20), 'g', 4) + QStringLiteral(" MB");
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

QCoro::Task<QString> FileUtils::saveTxtFile(QString folder, QString name, QString text,
                                            WriteMode mode)
{
    co_return saveTxtFileSync(folder, name, text, mode);
}

QCoro::Task<QString> FileUtils::copy(QString source, QString target)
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

QCoro::Task<> FileUtils::createFile(QString path)
{
    QFile file(path);
    if (file.exists() && !file.remove())
        throw FileError(QStringLiteral("Cannot delete file ") + path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Cannot create file ") + path);
    file.close();
    co_return;
}

void FileUtils::unzipSync(const QString &archivePath, const QString &targetDir,
                          const UnzipLimits &limits)
{
    QFile file(archivePath);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot open file ") + archivePath);
    if (file.size() > limits.maxArchiveBytes)
        throw FileError(QStringLiteral("文件过大（超过") + mebibytes(limits.maxArchiveBytes) +
                        QStringLiteral("）"));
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
    if (count > limits.maxEntries)
        throw FileError(QStringLiteral("压缩包中的条目过多（超过") +
                        QString::number(limits.maxEntries) + QStringLiteral("个）"));
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char *rawName = zip_get_name(archive.get(), i, ZIP_FL_ENC_RAW);
        if (!rawName)
            continue;
        const QString name = decodeEntryName(QByteArray(rawName));
        const QString target = entryTarget(root, name);
        if (target.isEmpty() || isSymlinkEntry(archive.get(), i)) {
            qDebug().noquote() << "unzip: skipped entry" << name;
            continue;
        }
        if (name.endsWith(u'/') || name.endsWith(u'\\')) {
            if (!makeOwnerFolders(root, target))
                throw FileError(QStringLiteral("Cannot create folder ") + target);
            continue;
        }
        makeOwnerFolders(root, QFileInfo(target).absolutePath());
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerFile))
            throw FileError(QStringLiteral("Cannot create file ") + target);

        zip_file_t *entry = zip_fopen_index(archive.get(), i, 0);
        if (!entry)
            throw FileError(QString::fromUtf8(zip_strerror(archive.get())) + u' ' + name);
        char buffer[64 * 1024];
        zip_int64_t read = 0;
        qint64 written = 0;
        QString failure;
        while ((read = zip_fread(entry, buffer, sizeof buffer)) > 0) {
            written += read;
            total += read;
            if (written > limits.maxEntryBytes) {
                failure = QStringLiteral("压缩包中的文件过大（超过") +
                          mebibytes(limits.maxEntryBytes) + QStringLiteral("）：") + name;
                break;
            }
            if (total > limits.maxTotalBytes) {
                failure = QStringLiteral("解压后的内容过大（超过") +
                          mebibytes(limits.maxTotalBytes) + QStringLiteral("）");
                break;
            }
            if (out.write(buffer, read) != read) {
                failure = QStringLiteral("Cannot write file ") + target;
                break;
            }
        }
        if (failure.isEmpty() && read < 0)
            failure = QStringLiteral("Cannot read entry ") + name;
        zip_fclose(entry);
        if (!failure.isEmpty()) {
            out.remove();
            throw FileError(failure);
        }
    }
}

QCoro::Task<> FileUtils::unzip(QString archivePath, QString targetDir)
{
    unzipSync(archivePath, targetDir);
    co_return;
}
