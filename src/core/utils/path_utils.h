#pragma once

#include <QCoroTask>
#include <QFile>
#include <QString>

// Where the application keeps its files. The application-support folder is the platform's
// per-user data folder for the application, created owner-only; the temporary folder, where
// shared texts, unpacked backups and pictures go, is a folder of this user's own inside the
// system's temporary folder, which writers create (owner-only) through createTemporaryFolder.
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

    // The temporary folder, or the folder sub inside it (names joined by "/": "import",
    // "image"), made owner-only (0700) where missing. Every folder on the way must be a real
    // folder of this user's own: a link, a file or another user's folder is refused, and a
    // folder of our own that others could open is closed first. The system's temporary folder
    // is used only when it exists and nobody else can move our folder out of it (each folder
    // above it belongs to us or to root, and is closed to others or sticky); otherwise, and
    // when our name in it is taken by something that is not our own folder, the folder
    // "tmp" inside the application-support folder takes its place for the rest of the run
    // (temporaryPath() then names it). "" when neither can be used: nothing is written then.
    static QString createTemporaryFolder(const QString &sub = {});
    // A folder of its own for one piece of work: name inside createTemporaryFolder(parent),
    // or name_1, name_2 ... when that is taken. Made by one mkdir that fails on anything
    // already there (a planted link included), owner-only. "" when it cannot be made.
    static QString createFreshTemporaryFolder(const QString &parent, const QString &name);
    // What a file written into the temporary folder is given: its owner's alone (0600).
    static constexpr QFile::Permissions privateFile = QFile::ReadOwner | QFile::WriteOwner;

    // The temporary folder's name; on a shared system temporary folder the user id follows it
    // ("quorvel-1000").
    static constexpr const char *tempFolderName = "quorvel";
};
