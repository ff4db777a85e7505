#pragma once

// The real executable under Xvfb with a window manager, for the tests that drive it with real
// input: one start with a home of its own, the "qv-ui: ..." lines it reports
// (QV_REPORT_UI_EVENTS) and clicks where they say.
#include "core/setting/kv_store_database.h"
#include "support/x_display.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <sys/types.h>

// The "<x> <y>" that ends a "... at <x> <y>" line.
inline QStringList pointOf(const QString &line)
{
    const QStringList words = line.split(u' ');
    return {words.at(words.size() - 2), words.last()};
}

// One start of the executable with a home of its own.
class AppRun
{
public:
    // With asUser, the process runs under that user id (the test runs as root, for whom no
    // folder is read-only).
    AppRun(const XDisplay &display, const QString &home, std::optional<uint> asUser = {},
           const QString &executable = QStringLiteral(QV_APP_EXECUTABLE),
           const QMap<QString, QString> &extraEnv = {}, const QString &standardOutput = {})
    {
        QProcessEnvironment env = display.environment();
        env.insert(QStringLiteral("HOME"), home);
        env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/share"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/cache"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home + QStringLiteral("/runtime"));
        env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
        env.insert(QStringLiteral("QV_REPORT_UI_EVENTS"), QStringLiteral("1"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        for (auto it = extraEnv.begin(); it != extraEnv.end(); ++it)
            env.insert(it.key(), it.value());
        m_process.setProcessEnvironment(env);
        // With standardOutput, the process's standard output goes to that file.
        m_process.setStandardOutputFile(standardOutput.isEmpty() ? QProcess::nullDevice()
                                                                 : standardOutput);
        if (asUser) {
            const QString id = QString::number(*asUser);
            m_process.start(QStringLiteral("setpriv"),
                            {QStringLiteral("--reuid=") + id, QStringLiteral("--regid=") + id,
                             QStringLiteral("--clear-groups"), executable});
        } else {
            m_process.start(executable, {});
        }
        m_process.waitForStarted(10000);
    }
    ~AppRun()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    QString errors()
    {
        m_errors += QString::fromUtf8(m_process.readAllStandardError());
        return m_errors;
    }

    // Where the lines not read yet start: a waitForLine from here sees only what the
    // application reports after this moment.
    qsizetype mark()
    {
        // What the application wrote before this moment, read first.
        while (m_process.waitForReadyRead(30)) {
        }
        return errors().lastIndexOf(u'\n') + 1;
    }

    // The first "qv-ui: ..." line matching pattern, at or after from, or "" after ms.
    QString waitForLine(const QString &pattern, int ms = 60000, qsizetype from = 0)
    {
        const QRegularExpression re(QStringLiteral("^qv-ui: ") + pattern + QStringLiteral(".*$"),
                                    QRegularExpression::MultilineOption);
        QString found;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                m_process.waitForReadyRead(50);
                const auto match = re.match(errors(), from);
                if (match.hasMatch())
                    found = match.captured(0);
                return !found.isEmpty() || m_process.state() == QProcess::NotRunning;
            },
            ms));
        return found;
    }

    // How many "qv-ui: ..." lines contain text, once there are at least atLeast or after ms.
    int countLines(const QString &text, int atLeast, int ms = 5000)
    {
        int count = 0;
        static_cast<void>(QTest::qWaitFor(
            [&] {
                m_process.waitForReadyRead(50);
                count = int(errors().count(QStringLiteral("qv-ui: ") + text));
                return count >= atLeast || m_process.state() == QProcess::NotRunning;
            },
            ms));
        return count;
    }

    // The exit code, or -1 when the process did not end within ms.
    int waitForExit(int ms = 30000)
    {
        if (!m_process.waitForFinished(ms))
            return -1;
        errors();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -2;
    }

    // As waitForExit, with this process's event loop running meanwhile (a server of the
    // test answers the application).
    int waitForExitServing(int ms = 30000)
    {
        if (!QTest::qWaitFor([&] { return m_process.state() == QProcess::NotRunning; }, ms))
            return -1;
        errors();
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -2;
    }

    void kill()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

    void signal(int number)
    {
        if (m_process.state() != QProcess::NotRunning)
            ::kill(pid_t(m_process.processId()), number);
    }

    // What the process has mapped (/proc/<pid>/maps), "" once it ended.
    QString maps() const
    {
        QFile file(QStringLiteral("/proc/%1/maps").arg(m_process.processId()));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    qint64 processId() const { return m_process.processId(); }

private:
    QProcess m_process;
    QString m_errors;
};

inline QByteArray xdotoolOutput(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral("xdotool"), arguments);
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished(5000);
    }
    return process.readAllStandardOutput().trimmed();
}

class RealAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!XDisplay::available() ||
            QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
        ASSERT_TRUE(display.start()) << display.error().toStdString();
        ASSERT_TRUE(home.isValid());
        QDir(home.path()).mkpath(QStringLiteral("tmp"));
        QDir(home.path()).mkpath(QStringLiteral("runtime"));
        QFile::setPermissions(home.filePath(QStringLiteral("runtime")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("DISPLAY", display.name().toLatin1());
    }

public:
    QString dataFolder() const { return home.filePath(QStringLiteral("share/quorvel")); }
    QString kvFolder() const { return dataFolder() + QStringLiteral("/kv_store"); }
    std::unique_ptr<AppRun> start(std::optional<uint> asUser = {})
    {
        return std::make_unique<AppRun>(display, home.path(), asUser);
    }

    // A sound key-value store holding a value, closed again.
    void makeStore()
    {
        auto store = KvStoreDatabase::open(kvFolder());
        store->put(QStringLiteral("isAgreeAgreement"), KvValue(true));
    }

    QString errorLog() const
    {
        QString all;
        QDirIterator it(dataFolder() + QStringLiteral("/logs"), QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (file.open(QIODevice::ReadOnly))
                all += QString::fromUtf8(file.readAll());
        }
        return all;
    }

    XDisplay display;
    QTemporaryDir home{QDir::tempPath() + QStringLiteral("/real-app-XXXXXX")};
};

// A real click at a reported point.
inline void clickAt(const QStringList &point)
{
    xdotoolOutput({QStringLiteral("mousemove"), point[0], point[1], QStringLiteral("sleep"),
                   QStringLiteral("0.1"), QStringLiteral("click"), QStringLiteral("1")});
}
