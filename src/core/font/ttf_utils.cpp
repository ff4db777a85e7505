#include "core/font/ttf_utils.h"

#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"
#include "core/utils/file_utils.h"
#include "core/utils/worker_manger_utils.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <stdexcept>
#include <string>

namespace {

// What the worker found; exceptions stay on the worker side and are rethrown by the caller,
// because QtConcurrent only carries QException subclasses across threads.
struct ParseOutcome
{
    std::optional<QString> name;
    QString readError;
    QString formatError;
};

ParseOutcome _readAndParse(const QString &path)
{
    ParseOutcome outcome;
    const FileUtils::ReadResult file = FileUtils::readAllSync(path);
    if (!file.error.isEmpty()) {
        outcome.readError =
            QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.error;
        return outcome;
    }
    try {
        outcome.name = TtfNameTable::parseFamilyName(file.data);
    } catch (const TtfFormatError &error) {
        outcome.formatError = path + QStringLiteral(": ") + QString::fromUtf8(error.what());
    }
    return outcome;
}

bool _isFontFileName(const QString &path)
{
    const QString lower = path.toLower();
    return lower.endsWith(QLatin1String(".ttf")) || lower.endsWith(QLatin1String(".otf")) ||
           lower.endsWith(QLatin1String(".ttc"));
}

struct Candidate
{
    QString path;
    QString cacheKey;
    QString baseName;
};

QList<Candidate> _listCandidates(const QString &folder)
{
    QList<Candidate> candidates;
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return candidates;
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (!entry.isFile() || entry.size() < TtfUtils::minFontFileSize || !_isFontFileName(path))
            continue;
        candidates.append({path,
                           SettingKeys::fontFamilyCacheKey(
                               path, entry.lastModified().toMSecsSinceEpoch(), entry.size()),
                           entry.completeBaseName().trimmed()});
    }
    return candidates;
}

} // namespace

QCoro::Task<std::optional<QString>> TtfUtils::parseFontName(QString path)
{
    // A named job: gcc 12 destroys the captures of a closure passed as a temporary to a
    // coroutine twice.
    const auto job = [path] {
        return _readAndParse(path);
    };
    const ParseOutcome outcome = co_await WorkerMangerUtils::execute(job);
    if (!outcome.readError.isEmpty())
        throw std::runtime_error(outcome.readError.toStdString());
    if (!outcome.formatError.isEmpty())
        throw TtfFormatError(outcome.formatError.toStdString());
    co_return outcome.name;
}

QCoro::Task<QList<QvFont>> TtfUtils::loadFontList(QString folder)
{
    // The listing is gathered before the first suspension, so that no directory or file-info
    // object lives across an await.
    const QList<Candidate> candidates = _listCandidates(folder);
    QList<QvFont> fonts;
    for (qsizetype i = 0; i < candidates.size(); ++i) {
        const Candidate &candidate = candidates.at(i);
        try {
            QString family = KvStore::getString(candidate.cacheKey, QString());
            if (family.isEmpty()) {
                std::optional<QString> parsed = co_await parseFontName(candidate.path);
                if (parsed)
                    family = *parsed;
                else
                    family = candidate.baseName;
                KvStore::putString(candidate.cacheKey, family);
            }
            fonts.append(QvFont{family, candidate.path});
        } catch (const std::exception &error) {
            qDebug() << "font file skipped:" << error.what();
        }
    }
    co_return fonts;
}
