#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace TestEnvironment {
// Gives the process a fresh home and data folder and fixes the platform, time zone and
// locale, before any application object exists. False when the home cannot be made.
bool prepare(QTemporaryDir &home);
} // namespace TestEnvironment

// Entry point shared by every test executable; App is the application class the area needs
// (the core areas run without a widget application, so a call into the UI fails to link).
// beforeExit runs after the last test, while the application object still exists.
template <typename App> int runAllTests(int argc, char **argv, void (*beforeExit)() = nullptr)
{
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/qv-test-XXXXXX"));
    if (!TestEnvironment::prepare(home))
        return 2;
    App app(argc, argv);
    App::setApplicationName(QStringLiteral("quorvel"));
    const int code = RUN_ALL_TESTS();
    if (beforeExit)
        beforeExit();
    return code;
}
