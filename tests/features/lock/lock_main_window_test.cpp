#include "core/utils/async_utils.h"
#include "core/utils/controller_registry.h"
#include "features/lock/lock_cover.h"
#include "features/lock/lock_fixture.h"
#include "features/lock/lock_page.h"
#include "features/lock/lock_page_logic.h"
#include "features/main/main_page_desktop.h"
#include "features/main/main_page_logic.h"
#include "widgets/navigator/navigator.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"

#include <QImage>
#include <QPointer>

namespace {
// Counts the paints of the main window and everything in it except the lock's stand-in.
class LibraryPaints final : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        auto *widget = qobject_cast<QWidget *>(watched);
        if (!widget || qobject_cast<LockCover *>(widget))
            return false;
        for (QWidget *w = widget; w; w = w->parentWidget()) {
            if (qobject_cast<MainPageDesktop *>(w)) {
                ++count;
                break;
            }
        }
        return false;
    }
};

class LockMainWindowTest : public LockFixture
{
protected:
    void SetUp() override
    {
        LockFixture::SetUp();
        MainPageLogic::StartupTasks tasks;
        tasks.lockCheck = MainPageLogic::defaultStartupTasks().lockCheck;
        MainPageLogic::setStartupTasksForTest(tasks);
        qApp->installEventFilter(&paints);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&paints);
        LockFixture::TearDown();
        ControllerRegistry::clear();
        MainPageLogic::setStartupTasksForTest(std::nullopt);
    }

    // The share of dark pixels in a grab of the whole window: the lock's picture is dark, the
    // light shelf is not.
    double darkShare()
    {
        const QImage image = window->grab().toImage();
        int dark = 0;
        int all = 0;
        for (int y = 0; y < image.height(); y += 7) {
            for (int x = 0; x < image.width(); x += 7) {
                ++all;
                dark += qGray(image.pixel(x, y)) < 90 ? 1 : 0;
            }
        }
        return double(dark) / all;
    }

    LibraryPaints paints;
};
} // namespace

TEST_F(LockMainWindowTest, WithALockTheLibraryIsNeverPaintedBeforeTheLockScreenCoversIt)
{
    setCode("1357");
    MainPageDesktop::start();
    // The lock screen comes after the current step of the event loop, not at once.
    ASSERT_TRUE(qobject_cast<MainPageDesktop *>(top()->content()));
    EXPECT_GT(darkShare(), 0.9);
    EXPECT_EQ(paints.count, 0);

    TestUtils::drainEvents();
    QTest::qWait(50);
    QPointer<Route> lock = top();
    ASSERT_TRUE(qobject_cast<LockPage *>(lock->content()));
    EXPECT_EQ(paints.count, 0);
    EXPECT_GT(darkShare(), 0.6);
    EXPECT_TRUE(window->findChildren<LockCover *>().isEmpty());

    // A dialog of a later start-up task lies above the lock screen and closes without
    // uncovering the library.
    auto *warning = new QvConfirmDialog(
        QStringLiteral("设备时间异常"),
        QStringLiteral("当前设备系统时间不准确，可能引起多端同步错误，请及时调整。"), false, false,
        QStringLiteral("取消"), QStringLiteral("查看网络时间"), [](QvConfirmDialog &) {});
    unawaited(warning->show());
    TestUtils::drainEvents();
    tap(button(warning, QStringLiteral("取消")));
    EXPECT_EQ(top(), lock.data());
    EXPECT_EQ(paints.count, 0);

    // Above it again; the right code closes only the lock screen.
    warning = new QvConfirmDialog(QStringLiteral("设备时间异常"), QString(), false, false,
                                  QStringLiteral("取消"), QStringLiteral("查看网络时间"),
                                  [](QvConfirmDialog &) {});
    QPointer<QvConfirmDialog> warningGuard(warning);
    unawaited(warning->show());
    TestUtils::drainEvents();
    auto *screen = qobject_cast<LockPage *>(lock->content());
    for (int digit : {1, 3, 5, 7})
        unawaited(screen->logic()->pressKey(digit));
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen->logic()->isUnlocked(); }, 60'000));
    clock->advance(200);
    TestUtils::drainEvents();
    EXPECT_FALSE(lock && lock->isActive());
    ASSERT_TRUE(warningGuard);
    EXPECT_EQ(top()->content(), warning);
    QTest::qWait(50);
    EXPECT_GT(paints.count, 0);
}

TEST_F(LockMainWindowTest, WithoutALockNoLockScreenOrStandInAppears)
{
    MainPageDesktop::start();
    EXPECT_TRUE(window->findChildren<LockCover *>().isEmpty());
    TestUtils::drainEvents();
    EXPECT_TRUE(qobject_cast<MainPageDesktop *>(top()->content()));
    EXPECT_EQ(navigator()->depth(), 1);
}
