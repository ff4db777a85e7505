#pragma once

#include "support/x_display.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QMap>
#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

// Runs the cases of filter (one test) in a child of this test executable on an X display of
// its own: QtWebEngine needs a real X server, and as root its sandbox off. Skips the calling
// test when Xvfb or openbox is missing; fails it unless the child passed.
inline void runOneTestUnderXvfb(const QString &filter, const QMap<QString, QString> &extra = {})
{
    if (!XDisplay::available())
        GTEST_SKIP() << "Xvfb or openbox is not installed";
    // Two browsers at once under the sanitizers overrun any sane limit: one child at a time,
    // through a lock beside the test executable.
    QLockFile browserTurn(QCoreApplication::applicationDirPath()
                          + QStringLiteral("/real-browser-test.lock"));
    browserTurn.setStaleLockTime(0);
    // Both waits together stay inside the per-test limit of 300 s, so a hang reports here,
    // with the child's output, instead of as a bare timeout.
    ASSERT_TRUE(browserTurn.tryLock(120000)) << "the other real-browser test kept its turn";
    XDisplay display;
    ASSERT_TRUE(display.start()) << display.error().toStdString();
    QProcessEnvironment env = display.environment();
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:new_delete_type_mismatch=0:alloc_dealloc_mismatch=0"));
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        env.insert(it.key(), it.value());
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
    ASSERT_TRUE(child.waitForStarted());
    const bool finished = child.waitForFinished(150000);
    const QByteArray output = child.readAll();
    if (!finished)
        child.kill();
    ASSERT_TRUE(finished) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
}
