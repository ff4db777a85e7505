#include "core/utils/app_info.h"
#include "core/utils/async_utils.h"
#include "core/utils/catch_utils.h"
#include "core/utils/device_utils.h"
#include "core/utils/path_utils.h"
#include "support/fake_clock.h"
#include "support/test_utils.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace {

qint64 localMs(int y, int mo, int d, int h, int mi, int s, int ms)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms)).toMSecsSinceEpoch();
}

QString logPath(const QString &day)
{
    return PathUtils::locateApplicationSupportPath() + QStringLiteral("/logs/errors/error_") + day +
           QStringLiteral(".txt");
}

QString readLog(const QString &day)
{
    QFile file(logPath(day));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

void setDevice()
{
    AppInfo::version = QStringLiteral("1.2.3");
    DeviceUtils::manufacturer = QStringLiteral("linux");
    DeviceUtils::model = QString();
    DeviceUtils::systemVersion = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
}

} // namespace

TEST(CatchUtilsTest, EntriesHaveTheirTimeAndDeviceLineAndLandInCallOrder)
{
    // 14:07 in the afternoon: a 12-hour hour or a missing millisecond field shows at once.
    FakeClock clock(localMs(2026, 3, 5, 14, 7, 9, 45));
    setDevice();

    unawaited(CatchUtils::saveErrorLog(QStringLiteral("first")));
    clock.advance(1);
    await(CatchUtils::saveErrorLog(QStringLiteral("second\nline")));

    const QString device = QStringLiteral(" v1.2.3 linux  Debian GNU/Linux 12 (bookworm)：\n");
    EXPECT_EQ(readLog(QStringLiteral("2026_03_05")),
              QStringLiteral("\n2026-03-05 14:07:09.045") + device + QStringLiteral("first\n") +
                  QStringLiteral("\n2026-03-05 14:07:09.046") + device +
                  QStringLiteral("second\nline\n"));

    // Many appends issued back to back, none awaited, still land in call order.
    clock.setNow(localMs(2026, 3, 6, 0, 0, 0, 0));
    for (int i = 0; i < 200; ++i)
        CatchUtils::postErrorLog(QStringLiteral("n%1").arg(i));
    CatchUtils::flush();
    const QString day = readLog(QStringLiteral("2026_03_06"));
    qsizetype at = 0;
    for (int i = 0; i < 200; ++i) {
        const qsizetype next = day.indexOf(QStringLiteral("：\nn%1\n").arg(i), at);
        ASSERT_GT(next, at - 1) << "entry " << i << " out of order";
        at = next + 1;
    }
}

TEST(CatchUtilsTest, FileLongerThanTheLimitIsStartedAfresh)
{
    FakeClock clock(localMs(2026, 7, 1, 9, 0, 0, 0));
    setDevice();
    const QString path = logPath(QStringLiteral("2026_07_01"));
    const QString entry = CatchUtils::buildEntry(clock.nowMs(), QStringLiteral("x"));
    const qint64 entryBytes = entry.toUtf8().size();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).absolutePath()));

    struct Case
    {
        qint64 existing;
        qint64 expectedAfter;
    };
    for (const Case c : {Case{CatchUtils::maxLogSize, CatchUtils::maxLogSize + entryBytes},
                         Case{CatchUtils::maxLogSize + 1, entryBytes}}) {
        QFile::remove(path);
        {
            QFile sparse(path);
            ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
            ASSERT_TRUE(sparse.resize(c.existing));
        }
        await(CatchUtils::saveErrorLog(QStringLiteral("x")));
        EXPECT_EQ(QFileInfo(path).size(), c.expectedAfter) << "existing size " << c.existing;
    }
    EXPECT_EQ(readLog(QStringLiteral("2026_07_01")), entry);
}

TEST(CatchUtilsTest, UnwritableFolderDropsTheEntryAndLaterAppendsStillRun)
{
    FakeClock clock(localMs(2026, 1, 2, 10, 0, 0, 0));
    const QString support = PathUtils::resolveApplicationSupportPath();
    // A file where the "logs" folder belongs: the folder can be neither created nor written
    // (permissions would not stop a test that runs as root).
    QFile blocker(support + QStringLiteral("/logs"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    await(CatchUtils::saveErrorLog(QStringLiteral("lost")));
    EXPECT_EQ(QFileInfo(support + QStringLiteral("/logs")).size(), 0);

    ASSERT_TRUE(QFile::remove(support + QStringLiteral("/logs")));
    await(CatchUtils::saveErrorLog(QStringLiteral("kept")));
    const QString text = readLog(QStringLiteral("2026_01_02"));
    EXPECT_TRUE(text.endsWith(QStringLiteral("：\nkept\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("lost")));
}

TEST(CatchUtilsTest, FailedTaskNobodyAwaitsIsLoggedAsUnhandled)
{
    FakeClock clock(localMs(2026, 2, 3, 11, 0, 0, 0));
    bool ran = false;
    CatchUtils::setup([&] {
        ran = true;
        unawaitedCall([]() -> QCoro::Task<> {
            throw std::runtime_error("task boom");
            co_return;
        });
    });
    EXPECT_TRUE(ran);
    CatchUtils::setup([] { throw std::runtime_error("body boom"); });
    CatchUtils::flush();

    const QString text = readLog(QStringLiteral("2026_02_03"));
    EXPECT_TRUE(text.contains(QStringLiteral("：\nUnhandled Exception: task boom\nStack: #0 ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("：\nUnhandled Exception: body boom\nStack: #0 ")));
}

TEST(CatchUtilsDeathTest, TerminateWritesTheEntryBeforeTheProcessEnds)
{
    const qint64 now = localMs(2026, 5, 6, 8, 30, 0, 0);
    EXPECT_EXIT(
        {
            FakeClock clock(now);
            CatchUtils::setup(nullptr);
            CatchUtils::postErrorLog(QStringLiteral("queued before"));
            std::thread([] { throw std::runtime_error("worker boom"); }).join();
        },
        testing::KilledBySignal(SIGABRT), "");

    const QString text = readLog(QStringLiteral("2026_05_06"));
    const qsizetype queued = text.indexOf(QStringLiteral("：\nqueued before\n"));
    const qsizetype crash =
        text.indexOf(QStringLiteral("：\nPlatformDispatcher Error: worker boom\nStack: #0 "));
    EXPECT_GE(queued, 0) << text.toStdString();
    EXPECT_GT(crash, queued) << text.toStdString();
}
