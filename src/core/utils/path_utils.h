#pragma once

#include <QCoroTask>
#include <QString>

// Where the application keeps its files. The application-support folder is the platform's
// per-user data folder for the application; the temporary folder is a folder of our own inside
// the system's temporary folder, which writers create when they first write into it.
class PathUtils
{
public:
    // Resolves both folders once at start-up (the support folder is created when missing).
    static QCoro::Task<> init();

    // The folders as resolved by init(); resolved on first use when init() has not run yet.
    static QString applicationSupportPath();
    static QString temporaryPath();

    // Resolves the application-support folder afresh from the platform and creates it when
    // missing (a folder that cannot be created is still answered; writers then fail).
    static QCoro::Task<QString> getApplicationSupportPath();
    static QString resolveApplicationSupportPath();
    // Where the application-support folder is, without touching the disk ("" when the
    // platform has none).
    static QString locateApplicationSupportPath();
    // The folder of the library database: the application-support folder.
    static QCoro::Task<QString> getDatabasesDir();

    // The extension of the file name in a path, with its dot (".qv"), or "" when it has none;
    // a name that only begins with a dot (".bashrc") has none.
    static QString getExtension(const QString &file);
    // Covers are either local files or web addresses: true for a non-empty path that does not
    // begin with "http".
    static bool isLocalFile(const QString &path);

    static constexpr const char *tempFolderName = "quorvel";
};
