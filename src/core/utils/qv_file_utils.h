#pragma once

#include <QCoroTask>

// Backup files (".qv"): importing a book from one.
class QvFileUtils
{
public:
    // Lets the writer choose a backup file and imports the book in it.
    static QCoro::Task<> importQvFileBySelect();
};
