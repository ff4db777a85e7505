// The resume rules met through a real window on a real X display with a window manager:
// minimising, restoring and switching to another application's window, as a writer does.
#include "support/x_display.h"
#include "sync_fixture.h"

#include <QGuiApplication>
#include <QProcess>
#include <QRasterWindow>
#include <QStandardPaths>

namespace {
const char *const kInner = "QV_SYNC_LIFECYCLE_INNER";

int xdotool(const QStringList &arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments);
}
} // namespace

class SyncLifecycleWindowInner : public SyncFixture
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable(kInner) != QStringLiteral("1"))
            GTEST_SKIP() << "runs under Xvfb, started by SyncLifecycleWindowTest";
        SyncFixture::SetUp();
    }
    void TearDown() override
    {
        if (qEnvironmentVariable(kInner) == QStringLiteral("1"))
            SyncFixture::TearDown();
    }

    qsizetype runs() const { return server.requestsTo("sync/all/v3").size(); }
    // Lets every run the timers started end: no new run and none going for half a second.
    void quiet()
    {
        for (qsizetype seen = -1; seen != runs();) {
            seen = runs();
            QTest::qWait(500);
            waitUntil([] { return !SyncUtils::isSyncing().get(); });
        }
    }
    void activate(WId id)
    {
        ASSERT_EQ(xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                           QString::number(id)}),
                  0);
    }
};

TEST_F(SyncLifecycleWindowInner, MinimisingRestoringAndSwitchingAway)
{
    QRasterWindow window;
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    activate(window.winId());
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 10'000));

    SyncUtils::init();
    quiet();
    ASSERT_GE(runs(), 1);

    // Minimised for 600,001 ms: the timers go on meanwhile (the full sync is due at 600 s), and
    // restoring the window starts the resume run.
    ASSERT_EQ(xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"),
                       QString::number(window.winId())}),
              0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.visibility() == QWindow::Minimized; }, 10'000));
    TestUtils::drainEvents();
    qsizetype before = runs();
    clock.advance(600'001);
    quiet();
    EXPECT_GT(runs(), before);
    EXPECT_TRUE(SyncUtils::isSyncServiceRunning());
    before = runs();
    window.showNormal();
    activate(window.winId());
    waitUntil([&] { return runs() > before; }, 5000);
    quiet();
    EXPECT_EQ(runs(), before + 1);

    // Away in another application's window as long: only the timers' runs come meanwhile, and
    // coming back starts none.
    QProcess other;
    other.start(QStringLiteral("xmessage"), {QStringLiteral("-name"), QStringLiteral("qv-other"),
                                             QStringLiteral("另一个窗口")});
    ASSERT_TRUE(other.waitForStarted());
    ASSERT_TRUE(QTest::qWaitFor(
        [] {
            return xdotool({QStringLiteral("search"), QStringLiteral("--sync"),
                            QStringLiteral("--classname"), QStringLiteral("qv-other"),
                            QStringLiteral("windowactivate"), QStringLiteral("--sync")}) == 0;
        },
        10'000));
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::applicationState() == Qt::ApplicationInactive; }, 10'000));
    before = runs();
    clock.advance(600'001);
    quiet();
    EXPECT_GT(runs(), before);
    before = runs();
    activate(window.winId());
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }, 10'000));
    quiet();
    EXPECT_EQ(runs(), before);
    EXPECT_TRUE(SyncUtils::isSyncServiceRunning());
    other.kill();
    other.waitForFinished();
}

TEST(SyncLifecycleWindowTest, UnderXvfbWithAWindowManager)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xmessage")).isEmpty())
        GTEST_SKIP() << "xdotool or xmessage is not installed";
    runOneTestUnderXDisplay(QStringLiteral("SyncLifecycleWindowInner.*"),
                            {{QString::fromLatin1(kInner), QStringLiteral("1")}});
}
