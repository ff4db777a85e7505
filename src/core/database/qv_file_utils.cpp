#include "core/database/qv_file_utils.h"

#include "core/database/app_db.h"
#include "core/database/backup_import_store.h"
#include "core/database/base/sync_need.h"
#include "core/database/events.h"
#include "core/event/event_bus.h"
#include "core/utils/async_utils.h"
#include "core/utils/hook.h"
#include "core/utils/path_utils.h"
#include "core/utils/qv_backup_parser.h"
#include "core/utils/string_utils.h"
#include "core/utils/time_utils.h"
#include "core/utils/toast_utils.h"
#include "core/utils/worker_manger_utils.h"

#include <QMutex>
#include <QStringDecoder>

namespace {

Hook<QvFileUtils::ImportUi> g_importUi("QvFileUtils::importUi");

QMutex g_limitsLock;
FileUtils::UnzipLimits g_limits;

QString readEntry(const QString &folder, const QString &name)
{
    const FileUtils::ReadResult read = FileUtils::readAllSync(folder + u'/' + name);
    if (!read.error.isEmpty())
        throw FileError(QStringLiteral("无法读取") + name + QStringLiteral("：") + read.error);
    return QvFileUtils::decodeText(read.data, name);
}

void countWords(QList<QvBackupBook::Entry> &entries)
{
    for (QvBackupBook::Entry &entry : entries) {
        const WordsBean counts = StringUtils::_countWords(entry.text);
        entry.wordsNumText = counts.words;
        entry.wordsNumAll = counts.words + counts.symbols;
    }
}

} // namespace

void QvFileUtils::setImportUi(ImportUi ui)
{
    g_importUi.install(std::move(ui));
}

void QvFileUtils::setUnzipLimits(const FileUtils::UnzipLimits &limits)
{
    QMutexLocker lock(&g_limitsLock);
    g_limits = limits;
}

FileUtils::UnzipLimits QvFileUtils::unzipLimits()
{
    QMutexLocker lock(&g_limitsLock);
    return g_limits;
}

QString QvFileUtils::decodeText(const QByteArray &bytes, const QString &fileName)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError())
        throw FileError(fileName + QStringLiteral("不是UTF-8编码的文本"));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

QString QvFileUtils::makeWorkingFolder()
{
    // The whole book is unpacked here: a folder no one else can open or swap.
    const QString folder = PathUtils::createFreshTemporaryFolder(QStringLiteral("import"),
                                                                 QString::number(TimeUtils::now()));
    if (folder.isEmpty())
        throw FileError(QStringLiteral("Cannot create folder ") + PathUtils::temporaryPath() +
                        QStringLiteral("/import"));
    return folder;
}

QvBackupBook QvFileUtils::readBackup(const QString &file, const QString &folder,
                                     const FileUtils::UnzipLimits &limits)
{
    FileUtils::unzipSync(file, folder, limits);
    const QString mainText = readEntry(folder, kMainFile);
    QvBackupBook book = QvBackupParser::parseMain(mainText);
    QvBackupParser::parseNotes(readEntry(folder, kRelateFile), book);
    countWords(book.chapters);
    countWords(book.notes);
    return book;
}

QCoro::Task<> QvFileUtils::importQvFile(QString file)
{
    const QString folder = makeWorkingFolder();
    // The pool turns a task's exception into an anonymous one: the reason travels back as a
    // value and is thrown again here, text intact.
    struct Read
    {
        QvBackupBook book;
        std::exception_ptr error;
    };
    auto read = [file, folder, limits = unzipLimits()] {
        Read result;
        try {
            result.book = readBackup(file, folder, limits);
        } catch (...) {
            result.error = std::current_exception();
        }
        return result;
    };
    QCoro::Task<Read> reading = WorkerMangerUtils::execute(std::move(read));
    Read done = co_await std::move(reading);
    if (done.error)
        std::rethrow_exception(done.error);
    QvBackupBook book = std::move(done.book);
    const qint64 now = TimeUtils::now();
    auto store = [book = std::move(book), now](DbConnection &db) {
        return BackupImportStore::insertBook(db, book, now);
    };
    const Book stored = co_await AppDb::run(std::move(store));
    EventBusUtils::eventBus().fire(EventBookAdd{stored});
    SyncNeed::modifySync(true);
}

QCoro::Task<> QvFileUtils::importQvFileBySelect()
{
    // A copy: it is used across the awaits below, and the hook may be replaced meanwhile.
    const ImportUi ui = g_importUi.get(); // NOLINT(performance-unnecessary-copy-initialization)
    if (!ui)
        co_return;
    QString failure;
    try {
        const QString path = co_await ui.pickFile();
        if (path.isEmpty())
            co_return;
        // Letter case counts: ".QV" is refused like any other extension.
        if (PathUtils::getExtension(path) != QLatin1String(".qv")) {
            failure = kWrongExtension;
        } else {
            // A statement of its own: GCC 12 destroys by-value arguments built inside a
            // co_await expression twice (here the step and the path it holds).
            QCoro::Task<> loading = ui.duringLoading(QStringLiteral("正在导入……"),
                                                     [path]() { return importQvFile(path); });
            co_await std::move(loading);
            ToastUtils::showLong(QStringLiteral("导入成功"));
        }
    } catch (...) {
        failure = describeException(std::current_exception());
    }
    if (!failure.isEmpty()) {
        QCoro::Task<> showing = ui.showFailure(failure);
        co_await std::move(showing);
    }
}
