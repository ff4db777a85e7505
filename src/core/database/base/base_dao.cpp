#include "core/database/base/base_dao.h"

#include <sqlite3.h>

qint64 readIntColumn(const DbStatement &row, int column)
{
    switch (row.columnType(column)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_TEXT: {
        bool ok = false;
        const qint64 value = row.text(column).trimmed().toLongLong(&ok);
        return ok ? value : 0;
    }
    default:
        return row.int64(column);
    }
}
