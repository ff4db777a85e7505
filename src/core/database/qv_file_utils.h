#pragma once

#include "core/utils/file_utils.h"

#include <QCoroTask>
#include <QString>
#include <functional>

struct QvBackupBook;

// Backup files (".qv"): importing a book from one. The archive is outside input: it is unpacked
// under limits, only inside a fresh working folder, on the worker pool, and the book is stored
// in one transaction, so a bad file never leaves part of a book behind.
class QvFileUtils
{
public:
    QvFileUtils() = delete;

    static inline const QString kMainFile = QStringLiteral("正文.txt");
    static inline const QString kRelateFile = QStringLiteral("作品相关.txt");
    static inline const QString kWrongExtension = QStringLiteral("仅支持墨屿备份文件（.qv格式）");

    // What the choice of a file needs from the screen: a hook the composition root installs
    // with the UI kit's dialogs.
    struct ImportUi
    {
        // The chosen path, "" when cancelled.
        std::function<QCoro::Task<QString>()> pickFile;
        // Runs step under a loading dialog the writer cannot dismiss, closed (by identity)
        // when step ends, also when it throws; the exception goes on.
        std::function<QCoro::Task<>(QString message, std::function<QCoro::Task<>()> step)>
            duringLoading;
        // The message dialog titled "导入失败" with the text and "确定"; completes when closed.
        std::function<QCoro::Task<>(QString text)> showFailure;

        explicit operator bool() const { return pickFile && duringLoading && showFailure; }
    };
    static void setImportUi(ImportUi ui);

    // Lets the writer choose a backup file and imports the book in it, reporting the outcome
    // itself ("导入成功", or "导入失败" with the reason). Never fails towards its caller.
    static QCoro::Task<> importQvFileBySelect();
    // Imports one backup file as a new book; fails with an error whose text names the reason
    // (QvImportException for the import's own reasons, FileError for the file and archive).
    // On success one EventBookAdd is fired and a sync starts.
    static QCoro::Task<> importQvFile(QString file);

    // The unpacking caps; tests lower them.
    static void setUnzipLimits(const FileUtils::UnzipLimits &limits);
    static FileUtils::UnzipLimits unzipLimits();

    // The worker-pool half: unpacks file into folder, reads, checks and parses both texts and
    // counts every body. Throws as importQvFile does.
    static QvBackupBook readBackup(const QString &file, const QString &folder,
                                   const FileUtils::UnzipLimits &limits);
    // A fresh working folder, private to the user: "import" in the temporary folder, then the
    // time in milliseconds (with "_n" added when that name is taken already). Throws FileError
    // when it cannot be made.
    static QString makeWorkingFolder();
    // Strict UTF-8 (a leading byte-order mark dropped); throws FileError naming the file.
    static QString decodeText(const QByteArray &bytes, const QString &fileName);
};
