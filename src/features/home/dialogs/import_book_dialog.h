#pragma once

#include <QCoroTask>

// Asks for a backup file to restore a book from.
class ImportBookDialog
{
public:
    static QCoro::Task<> show();
};
