#pragma once

#include <QCoroTask>
#include <QString>

// A copy of the library taken before a sign-out empties it while changes are still pending.
class UserBackup final
{
public:
    UserBackup() = delete;

    struct Outcome
    {
        bool ok = false;
        QString path;
        // The line for the writer: where the copy is, or why none could be made.
        QString message;
    };

    // "backup" in the application-support folder.
    static QString backupDir();
    // Copies the open database (VACUUM INTO, a consistent copy) to a dated file there.
    static QCoro::Task<Outcome> backupDatabase();
};
