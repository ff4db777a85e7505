#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "features/lock/lock_fixture.h"
#include "features/lock/lock_page.h"
#include "features/lock/lock_page_logic.h"
#include "widgets/navigator/navigator.h"
#include "widgets/qv_dialog/hardware_keyboard.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPointer>
#include <QShortcut>
#include <QSignalSpy>

namespace {
class LockPageTest : public LockFixture
{
protected:
    LockPage *openLockScreen()
    {
        route = LockPage::start();
        TestUtils::drainEvents();
        page = qobject_cast<LockPage *>(route->content());
        return page;
    }

    void waitForCheck()
    {
        ASSERT_TRUE(
            QTest::qWaitFor([this] { return !page || !page->logic()->isChecking(); }, 60'000));
        TestUtils::drainEvents();
    }

    void release(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyRelease(window.get(), Qt::Key(key), modifiers);
        TestUtils::drainEvents();
    }

    void typeOnPad(const char *digits)
    {
        for (const char *c = digits; *c; ++c)
            tap(page->digitKey(*c - '0'));
    }

    QString input() const { return page->logic()->input.get(); }

    QPointer<Route> route;
    QPointer<LockPage> page;
};
} // namespace

TEST_F(LockPageTest, KeysAreTakenOnReleaseOnlyAndOnlyDigitsAndClearingKeys)
{
    setCode("1234");
    openLockScreen();
    struct Case
    {
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        bool handled;
        const char *input; // after "12" was typed
    };
    const Case cases[] = {
        {QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, false, true, "127"},
        {QEvent::KeyRelease, Qt::Key_7, Qt::KeypadModifier, false, true, "127"},
        {QEvent::KeyRelease, Qt::Key_0, Qt::KeypadModifier, false, true, "120"},
        {QEvent::KeyPress, Qt::Key_7, Qt::NoModifier, false, false, "12"},
        {QEvent::KeyPress, Qt::Key_7, Qt::KeypadModifier, false, false, "12"},
        {QEvent::KeyRelease, Qt::Key_7, Qt::NoModifier, true, false, "12"},
        {QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, false, false, "12"},
        {QEvent::KeyRelease, Qt::Key_Exclam, Qt::ShiftModifier, false, false, "12"},
        {QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, false, false, "12"},
        {QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier, false, true, ""},
        {QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, false, true, ""},
        {QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier, false, true, ""},
        {QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, false, false, "12"},
    };
    for (const Case &c : cases) {
        page->logic()->clear();
        typeOnPad("12");
        QKeyEvent event(c.type, c.key, c.modifiers, QString(), c.autoRepeat);
        QApplication::sendEvent(window.get(), &event);
        TestUtils::drainEvents();
        EXPECT_EQ(event.isAccepted() && c.handled, c.handled) << c.key;
        EXPECT_EQ(input(), QString::fromLatin1(c.input)) << c.key << " type " << c.type;
    }
    EXPECT_EQ(LockPageLogic::digitKeys().size(), 20);
    EXPECT_TRUE(route->isActive());
}

TEST_F(LockPageTest, AWrongCodeShowsTheRedPromptAndEmptiesTheDotsAMomentLater)
{
    setCode("1234");
    openLockScreen();
    EXPECT_EQ(page->prompt()->text(), QStringLiteral("请输入密码"));
    EXPECT_EQ(page->prompt()->currentTextColor(), QColor(Qt::white));

    release(Qt::Key_9);
    release(Qt::Key_9, Qt::KeypadModifier);
    release(Qt::Key_9);
    EXPECT_EQ(page->filledDots(), 3);
    EXPECT_EQ(page->prompt()->text(), QStringLiteral("请输入密码"));

    release(Qt::Key_9, Qt::KeypadModifier);
    waitForCheck();
    EXPECT_EQ(page->prompt()->text(), QStringLiteral("密码错误"));
    EXPECT_EQ(page->prompt()->currentTextColor(), QColor(0xFF, 0x5A, 0x5A));
    EXPECT_EQ(page->filledDots(), 4);

    clock->advance(199);
    EXPECT_EQ(page->filledDots(), 4);
    clock->advance(1);
    EXPECT_EQ(page->filledDots(), 0);
    EXPECT_EQ(page->prompt()->text(), QStringLiteral("密码错误"));

    // The next key clears the error prompt.
    release(Qt::Key_1);
    EXPECT_EQ(page->prompt()->text(), QStringLiteral("请输入密码"));
    EXPECT_EQ(page->filledDots(), 1);
    // "清除" empties the dots.
    tap(page->clearButton());
    EXPECT_EQ(page->filledDots(), 0);
    EXPECT_TRUE(route->isActive());
}

TEST_F(LockPageTest, ADigitRightAfterAWrongCodeStartsTheNextCode)
{
    setCode("1234");
    const int handlers = HardwareKeyboard::instance().handlerCount();
    openLockScreen();
    EXPECT_EQ(HardwareKeyboard::instance().handlerCount(), handlers + 1);
    typeOnPad("5555");
    waitForCheck();
    ASSERT_TRUE(page->logic()->isError.get());
    // Within the 200 ms the full dots are still shown.
    release(Qt::Key_1);
    EXPECT_EQ(input(), QStringLiteral("1"));
    clock->advance(200);
    EXPECT_EQ(input(), QStringLiteral("1"));
    release(Qt::Key_2);
    release(Qt::Key_3);
    release(Qt::Key_4);
    waitForCheck();
    EXPECT_FALSE(page->logic()->isError.get());
    clock->advance(200);
    TestUtils::drainEvents();
    EXPECT_FALSE(route && route->isActive());
    // The key handler goes with the screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(page);
    EXPECT_EQ(HardwareKeyboard::instance().handlerCount(), handlers);
}

TEST_F(LockPageTest, KeysTypedWhileACodeIsCheckedAreNeitherLostNorCountedTwice)
{
    setCode("1234");
    openLockScreen();
    // All eight keys arrive before the first check can answer.
    for (int key : {Qt::Key_9, Qt::Key_8, Qt::Key_7, Qt::Key_6, Qt::Key_1, Qt::Key_2, Qt::Key_3})
        release(key);
    ASSERT_TRUE(page->logic()->isChecking());
    release(Qt::Key_4);
    waitForCheck(); // 9876: wrong; the queued 1234 starts the next check
    waitForCheck();
    EXPECT_TRUE(page->logic()->isUnlocked());
    EXPECT_EQ(input(), QStringLiteral("1234"));
    clock->advance(200);
    TestUtils::drainEvents();
    EXPECT_FALSE(route && route->isActive());
}

TEST_F(LockPageTest, OnlyTheRightCodeClosesItAndOnlyItsOwnRoute)
{
    setCode("2468");
    SettingUtils::lockApplyCloseTime().setValue(clock->nowMs());
    openLockScreen();
    // The pending request is shown at once; it goes with "好的".
    ASSERT_NE(top(), route.data());
    tap(button(top()->content(), QStringLiteral("好的")));
    ASSERT_EQ(top(), route.data());

    // Neither Escape, a back request nor a tap closes it.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_FALSE(navigator()->maybePop(route));
    tap(page->body());
    tap(page->dragStrip());
    TestUtils::drainEvents();
    ASSERT_TRUE(route && route->isActive());

    // The clock warning arrives above it.
    auto *warning = new QvConfirmDialog(
        QStringLiteral("设备时间异常"),
        QStringLiteral("当前设备系统时间不准确，可能引起多端同步错误，请及时调整。"), false, false,
        QStringLiteral("取消"), QStringLiteral("查看网络时间"), [](QvConfirmDialog &) {});
    QPointer<QvConfirmDialog> warningGuard(warning);
    unawaited(warning->show());
    TestUtils::drainEvents();
    ASSERT_EQ(top()->content(), warning);

    for (int key : {Qt::Key_2, Qt::Key_4, Qt::Key_6, Qt::Key_8})
        release(key, Qt::KeypadModifier);
    waitForCheck();
    EXPECT_TRUE(route && route->isActive());
    clock->advance(200);
    TestUtils::drainEvents();
    EXPECT_FALSE(route && route->isActive());
    ASSERT_TRUE(warningGuard);
    EXPECT_EQ(top()->content(), warning);
    // The right code ends the request; the lock itself stays set.
    EXPECT_EQ(KvStore::getInt(QStringLiteral("lockApplyCloseTime"), 0), -1);
    EXPECT_TRUE(LockUtils::isOpenLock());
}

TEST_F(LockPageTest, TheRoutesBeneathAreHiddenNotOnlyCovered)
{
    setCode("1234");
    int shortcuts = 0;
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), home);
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcuts; });
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(shortcuts, 1);

    openLockScreen();
    EXPECT_FALSE(home->isVisible());
    EXPECT_FALSE(home->isEnabled());
    QTest::keyClick(window.get(), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(shortcuts, 1);
    EXPECT_FALSE(home->isAncestorOf(QApplication::focusWidget()));
    EXPECT_NE(QApplication::widgetAt(window->mapToGlobal(QPoint(400, 300))), home);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(home);
    ASSERT_TRUE(accessible);
    EXPECT_TRUE(accessible->state().invisible);
}

TEST_F(LockPageTest, AForgottenCodeIsReleasedTwentyFourHoursAfterTheRequest)
{
    setCode("1234");
    openLockScreen();
    tap(page->forgetButton());
    Route *confirm = top();
    ASSERT_NE(confirm, route.data());
    EXPECT_EQ(textsOf(confirm->content()),
              sorted(strs({"忘记应用锁密码",
                           "　　如果您选择“申请解除密码”，应用将在24小时后自动解除应用锁密码。\n"
                           "　　如果在此期间您输入了正确的密码，该申请将会终止。"})));
    ASSERT_TRUE(button(confirm->content(), QStringLiteral("取消")));
    tap(button(confirm->content(), QStringLiteral("申请解除密码")));
    EXPECT_EQ(KvStore::getInt(QStringLiteral("lockApplyCloseTime"), -1), clock->nowMs());

    Route *remaining = top();
    ASSERT_NE(remaining, route.data());
    EXPECT_EQ(textsOf(remaining->content()),
              sorted(strs({"正在申请解除", "　　密码将在1天0小时0分0秒后自动解除，若您在此期间输入"
                                           "了正确的密码，该申请将会终止。"})));
    tap(button(remaining->content(), QStringLiteral("好的")));
    ASSERT_EQ(top(), route.data());

    struct Case
    {
        qint64 elapsed;
        const char *title;
        const char *text;
    };
    // The remaining time is rounded up to the second: a few milliseconds after the request it
    // still reads 24 hours, and never less than the time that is truly left.
    const Case cases[] = {
        {5, "正在申请解除",
         "　　密码将在1天0小时0分0秒后自动解除，若您在此期间输入了正确的密码，该申请将会终止。"},
        {999, "正在申请解除",
         "　　密码将在1天0小时0分0秒后自动解除，若您在此期间输入了正确的密码，该申请将会终止。"},
        {1000, "正在申请解除",
         "　　密码将在23小时59分59秒后自动解除，若您在此期间输入了正确的密码，该申请将会终止。"},
        {86'400'000 - 3'723'000, "正在申请解除",
         "　　密码将在1小时2分3秒后自动解除，若您在此期间输入了正确的密码，该申请将会终止。"},
        {86'400'000 - 1500, "正在申请解除",
         "　　密码将在2秒后自动解除，若您在此期间输入了正确的密码，该申请将会终止。"},
        {86'400'000 - 1000, "正在申请解除",
         "　　密码将在1秒后自动解除，若您在此期间输入了正确的密码，该申请将会终止。"},
        {86'400'000 - 999, "应用锁已解除！", ""},
    };
    const qint64 requested = clock->nowMs();
    for (const Case &c : cases) {
        clock->setNow(requested + c.elapsed);
        tap(page->forgetButton());
        const QStringList texts = textsOf(top()->content());
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.title))) << c.elapsed;
        if (*c.text) {
            EXPECT_TRUE(texts.contains(QString::fromUtf8(c.text))) << c.elapsed;
        }
        // A tap outside only closes the dialog.
        QTest::mouseClick(top()->host(), Qt::LeftButton, {}, QPoint(3, 3));
        TestUtils::drainEvents();
        ASSERT_EQ(top(), route.data()) << c.elapsed;
        EXPECT_TRUE(LockUtils::isOpenLock());
    }

    // A new lock screen shows the release at once; "进入应用" drops the lock.
    route->close();
    TestUtils::drainEvents();
    openLockScreen();
    ASSERT_NE(top(), route.data());
    EXPECT_TRUE(textsOf(top()->content()).contains(QStringLiteral("应用锁已解除！")));
    tap(button(top()->content(), QStringLiteral("进入应用")));
    EXPECT_FALSE(route && route->isActive());
    EXPECT_EQ(top()->content(), home);
    EXPECT_EQ(KvStore::getString(QStringLiteral("lockPassword"), QStringLiteral("x")), QString());
    EXPECT_EQ(KvStore::getInt(QStringLiteral("lockApplyCloseTime"), 0), -1);
}
