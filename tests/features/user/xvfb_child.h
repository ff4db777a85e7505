#pragma once

#include "support/x_display.h"

#include <QCoreApplication>
#include <QLockFile>
#include <QMap>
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
    QLockFile browserTurn(QCoreApplication::applicationDirPath() +
                          QStringLiteral("/real-browser-test.lock"));
    browserTurn.setStaleLockTime(0);
    // Both waits together stay inside the per-test limit of 300 s, so a hang reports here,
    // with the child's output, instead of as a bare timeout.
    ASSERT_TRUE(browserTurn.tryLock(120000)) << "the other real-browser test kept its turn";
    QMap<QString, QString> env{
        {QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1")},
        {QStringLiteral("ASAN_OPTIONS"),
         QStringLiteral("detect_leaks=0:new_delete_type_mismatch=0:alloc_dealloc_mismatch=0")}};
    env.insert(extra);
    runOneTestUnderXDisplay(filter, env);
}
