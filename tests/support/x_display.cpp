#include "support/x_display.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace {
void stop(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(5000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}
} // namespace

XDisplay::XDisplay()
    : m_work(QDir::tempPath() + QStringLiteral("/x-display-XXXXXX"))
{}

XDisplay::~XDisplay()
{
    stop(m_manager);
    stop(m_server);
}

bool XDisplay::available()
{
    return !QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty();
}

bool XDisplay::start()
{
    // Xvfb writes the number it chose to the descriptor it is given: here its standard output.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    m_server.setStandardErrorFile(QProcess::nullDevice());
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("1280x800x24"), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!m_server.waitForStarted(5000)) {
        m_error = QStringLiteral("Xvfb did not start");
        return false;
    }
    QByteArray number;
    static_cast<void>(QTest::qWaitFor(
        [&] {
            number += m_server.readAllStandardOutput();
            return number.contains('\n') || m_server.state() == QProcess::NotRunning;
        },
        10000));
    number = number.trimmed();
    if (number.isEmpty()) {
        m_error = QStringLiteral("Xvfb reported no display");
        return false;
    }
    m_name = QStringLiteral(":") + QString::fromLatin1(number);

    // openbox runs its start-up command once it manages the screen.
    const QString ready = m_work.filePath(QStringLiteral("wm-ready"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_name);
    m_manager.setProcessEnvironment(env);
    m_manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_manager.setStandardOutputFile(QProcess::nullDevice());
    m_manager.start(QStringLiteral("openbox"),
                    {QStringLiteral("--startup"), QStringLiteral("touch ") + ready});
    if (!m_manager.waitForStarted(5000) ||
        !QTest::qWaitFor([&] { return QFileInfo::exists(ready); }, 15000)) {
        m_error = QStringLiteral("the window manager did not come up");
        return false;
    }
    return true;
}

QProcessEnvironment XDisplay::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_name);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // With a display and no session bus, libdbus forks to autolaunch one; a fork taken while
    // another thread holds the sanitizer's allocator lock never reaches its exec and the child
    // waits on it forever. A bus address that fails at once keeps it from trying.
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
               QStringLiteral("unix:path=/nonexistent/quorvel-test-bus"));
    return env;
}

void runOneTestUnderXDisplay(const QString &filter, const QMap<QString, QString> &extra,
                             int timeoutMs)
{
    if (!XDisplay::available())
        GTEST_SKIP() << "Xvfb or openbox is not installed";
    XDisplay display;
    ASSERT_TRUE(display.start()) << display.error().toStdString();
    QProcessEnvironment env = display.environment();
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        env.insert(it.key(), it.value());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=") + filter});
    ASSERT_TRUE(child.waitForStarted());
    const bool finished = child.waitForFinished(timeoutMs);
    const QByteArray output = child.readAll();
    if (!finished)
        child.kill();
    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
