// The environment of every test executable: a fresh home and data folder per process, so the
// application-support folder, the key-value store and the database of one test case never
// meet those of another.
#include "support/test_environment.h"

#include <QDir>
#include <QFile>
#include <cstdlib>
#include <ctime>

// ctest cannot hand a list of variables through gtest_discover_tests reliably, so the test
// environment is fixed here: sanitizer options are read before main, the rest at start.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}
extern "C" const char *__ubsan_default_options()
{
    return "print_stacktrace=1";
}

bool TestEnvironment::prepare(QTemporaryDir &home)
{
    if (!home.isValid())
        return false;
    const QByteArray root = QFile::encodeName(home.path());
    qputenv("HOME", root);
    qputenv("XDG_DATA_HOME", root + "/share");
    qputenv("XDG_CONFIG_HOME", root + "/config");
    qputenv("XDG_CACHE_HOME", root + "/cache");
    qputenv("XDG_RUNTIME_DIR", root + "/runtime");
    QDir(home.path()).mkpath(QStringLiteral("runtime"));
    // Every temporary file of the case stays inside its own home, never under a shared name
    // in the system's temporary folder.
    QDir(home.path()).mkpath(QStringLiteral("tmp"));
    qputenv("TMPDIR", root + "/tmp");
    QFile::setPermissions(home.path() + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A zone with daylight-saving changes, so calendar-day rules are exercised for real.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", "Europe/Berlin");
    tzset();
    qputenv("LANG", "C.UTF-8");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    return true;
}
