#include "core/user/user_backup.h"

#include "core/database/app_db.h"
#include "core/utils/async_utils.h"
#include "core/utils/path_utils.h"
#include "core/utils/time_utils.h"

#include <QDebug>
#include <QDir>
#include <QFile>

QString UserBackup::backupDir()
{
    return QDir(PathUtils::applicationSupportPath()).filePath(QStringLiteral("backup"));
}

QCoro::Task<UserBackup::Outcome> UserBackup::backupDatabase()
{
    Outcome outcome;
    const QString folder = backupDir();
    QDir().mkpath(folder);
    QFile::setPermissions(folder,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString stamp = TimeUtils::msToStr(TimeUtils::now(), QStringLiteral("yyyyMMdd_HHmmss"));
    QString path = QDir(folder).filePath(QStringLiteral("qv_database_%1.db").arg(stamp));
    for (int n = 2; QFile::exists(path); ++n)
        path = QDir(folder).filePath(QStringLiteral("qv_database_%1_%2.db").arg(stamp).arg(n));
    try {
        auto job = [path](DbConnection &db) {
            db.prepare("VACUUM INTO ?").bind(1, path).exec();
        };
        co_await AppDb::run(std::move(job));
        outcome.ok = true;
        outcome.path = path;
        outcome.message = QStringLiteral("未同步的修改已备份至：") + path;
    } catch (...) {
        const QString error = describeException(std::current_exception());
        qDebug().noquote() << error;
        outcome.message = QStringLiteral("未同步的修改备份失败：") + error;
    }
    co_return outcome;
}
