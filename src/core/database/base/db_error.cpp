#include "core/database/base/db_error.h"

#include "core/utils/async_utils.h"

#include <sqlite3.h>

QString DbError::writerReason() const
{
    switch (m_code & 0xFF) {
    case SQLITE_FULL:
        return QStringLiteral("磁盘空间不足");
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return QStringLiteral("没有写入数据文件的权限");
    case SQLITE_IOERR:
        return QStringLiteral("读写磁盘时出错");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("数据文件已损坏");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return QStringLiteral("数据文件正被占用");
    default:
        return m_message;
    }
}

QString DbError::writerReason(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const DbError &failure) {
        return failure.writerReason();
    } catch (...) {
        return describeException(std::current_exception());
    }
}
