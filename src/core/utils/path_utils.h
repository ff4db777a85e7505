#pragma once

#include <QCoroTask>
#include <QString>

// Where the application keeps its files. The application-support folder is the platform's
// per-user data folder for the application, created owner-only; the temporary folder, where
// shared texts, unpacked backups and pictures go, is a folder of this user's own inside the
// system's temporary folder, which writers create (owner-only) when they first write into it.
class PathUtils
{
public:
    // Resolves both folders once at start-up; the support folder is created (owner-only) when
    // missing. Throws std::runtime_error, with a message naming the folder and the cause, when
    // there is none, it cannot be created or it cannot be written.
    static QCoro::Task<> init();

    // The folders as resolved by init(); resolved on first use when init() has not run yet.
    static QString applicationSupportPath();
    static QString temporaryPath();

    // Resolves the application-support folder afresh from the platform and creates it
    // (owner-only) when missing (a folder that cannot be created is still answered; writers
    // then fail).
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

    // The temporary folder, created owner-only when missing; "" when it cannot be made or
    // when what stands there is not this user's own folder (a link, another user's folder):
    // nothing is then written into it.
    static QString createTemporaryFolder();

    // The temporary folder's name; on a shared system temporary folder the user id follows it
    // ("quorvel-1000").
    static constexpr const char *tempFolderName = "quorvel";
};
