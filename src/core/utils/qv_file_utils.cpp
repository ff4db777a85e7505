#include "core/utils/qv_file_utils.h"

QCoro::Task<> QvFileUtils::importQvFileBySelect()
{
    // The import itself comes with the backup work.
    co_return;
}
