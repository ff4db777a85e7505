#include "core/database/base/sync_need.h"
#include "core/database/qv_file_utils.h"
#include "core/sync/sync_fixture.h"
#include "core/utils/async_utils.h"
#include "core/utils/path_utils.h"
#include "features/sync/backup_page.h"
#include "features/sync/exit_sync_dialog.h"
#include "features/sync/exit_sync_logic.h"
#include "features/sync/qv_title_bar_sync_menu.h"
#include "features/sync/sync_status_mark.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_switch.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_settings.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

namespace {
// Saves the widget to <build>/gallery/sync/<name>_light.png and _dark.png, drawn with the
// live theme, for looking at.
void grab(QWidget *widget, const QString &name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/sync");
    QDir().mkpath(dir);
    for (const bool dark : {false, true}) {
        QvThemeSettings::setThemeMode(dark ? QvThemeMode::Dark : QvThemeMode::Light);
        TestUtils::drainEvents();
        if (auto *dialog = qobject_cast<QvDialog *>(widget))
            dialog->resize(dialog->sizeHint());
        ASSERT_EQ(QvThemeUtils::isDarkMode(), dark);
        const QString file =
            name + (dark ? QStringLiteral("_dark.png") : QStringLiteral("_light.png"));
        EXPECT_TRUE(widget->grab().save(QDir(dir).filePath(file)));
    }
    QvThemeSettings::setThemeMode(QvThemeMode::Light);
    TestUtils::drainEvents();
}

// A piece of the main window's header behind the sync button.
class TitleBarStrip final : public QWidget
{
public:
    TitleBarStrip() { resize(48, 40); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QvThemeUtils::getColors(this).titleBarBg);
    }
};

// The view in the dialog card it is shown in, sized as the dialog sizes itself.
struct ExitSyncCard
{
    explicit ExitSyncCard(ExitSyncLogic *logic)
        : view(new ExitSyncView(logic))
        , dialog(view)
    {
        fit();
    }
    void fit() { dialog.resize(dialog.sizeHint()); }
    ExitSyncView *operator->() const { return view; }

    ExitSyncView *view;
    QvDialog dialog;
};
} // namespace

TEST(ExitSyncTextTest, ShortAndLongFailures)
{
    struct Case
    {
        std::optional<SyncResult> result;
        const char *message;
        const char *detail;
    };
    const Case cases[] = {
        {std::nullopt, "数据同步中…", ""},
        {SyncResult{true, QStringLiteral("同步成功")}, "同步成功", ""},
        {SyncResult{false, QStringLiteral("无网络连接")}, "同步失败：无网络连接", ""},
        {SyncResult{false, QStringLiteral("一二三四五六七八")}, "同步失败：一二三四五六七八", ""},
        {SyncResult{false, QStringLiteral("一二三四五六七八九")}, "同步失败", "一二三四五六七八九"},
        {SyncResult{false, QStringLiteral("服务器正在维护中，请稍后再试一次吧谢谢")}, "同步失败",
         "服务器正在维护中，请稍后再试一次吧谢谢"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ExitSyncLogic::messageText(c.result), QString::fromUtf8(c.message));
        EXPECT_EQ(ExitSyncLogic::detailText(c.result), QString::fromUtf8(c.detail));
    }
}

class ExitSyncTest : public SyncFixture
{
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        logic = new ExitSyncLogic([this] { ++exits; }, [this] { ++cancels; }, [this] { ++closes; },
                                  &owner);
    }

    ExitSyncLogic *logic = nullptr;
    int exits = 0;
    int cancels = 0;
    int closes = 0;
};

TEST_F(ExitSyncTest, ASlowSuccessOffersForceExitThenExits)
{
    server.on("sync/all/v3", [this](const TestHttpsServer::Request &request) {
        TestHttpsServer::Reply r =
            TestHttpsServer::ok(TestSyncService::handle(serviceRows, request.json()));
        r.delayMs = 400;
        return r;
    });
    ExitSyncCard view(logic);
    unawaited(logic->startSync());
    EXPECT_EQ(view->messageText(), QStringLiteral("数据同步中…"));
    EXPECT_TRUE(view->buttonTexts().isEmpty());
    grab(&view.dialog, QStringLiteral("exit_sync_running"));
    clock.advance(2999);
    EXPECT_FALSE(logic->forceExit.get());
    clock.advance(1);
    EXPECT_EQ(view->buttonTexts(), strs({"强制退出"}));
    grab(&view.dialog, QStringLiteral("exit_sync_force"));
    waitUntil([&] { return logic->result.get().has_value(); });
    EXPECT_EQ(view->messageText(), QStringLiteral("同步成功"));
    EXPECT_TRUE(view->buttonTexts().isEmpty());
    grab(&view.dialog, QStringLiteral("exit_sync_success"));
    clock.advance(199);
    EXPECT_EQ(exits, 0);
    clock.advance(1);
    TestUtils::drainEvents();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(toasts.isEmpty());
}

TEST_F(ExitSyncTest, FrequentIsRetriedOnceThenShown)
{
    server.on("sync/all/v3", [](const auto &) {
        return TestHttpsServer::raw(R"({"code":429,"msg":"请求过于频繁"})");
    });
    ExitSyncCard view(logic);
    unawaited(logic->startSync());
    waitUntil([&] { return server.requests().size() == 1 && !SyncUtils::isSyncing().get(); });
    TestUtils::drainEvents();
    EXPECT_FALSE(logic->result.get());
    clock.advance(1000);
    waitUntil([&] { return logic->result.get().has_value(); });
    EXPECT_EQ(server.requests().size(), 2);
    EXPECT_EQ(view->messageText(), QStringLiteral("同步失败：请求过于频繁"));
    EXPECT_TRUE(view->detailText().isEmpty());
    EXPECT_EQ(view->buttonTexts(), strs({"取消", "仍然退出"}));
    EXPECT_TRUE(view->retryButton()->isVisibleTo(view.view));
    grab(&view.dialog, QStringLiteral("exit_sync_short_failure"));
    view->tapButton(QStringLiteral("取消"));
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(exits, 0);
}

TEST_F(ExitSyncTest, ALongFailureShowsItsDetailAndCanStillExit)
{
    server.on("sync/all/v3", [](const auto &) {
        return TestHttpsServer::raw(
            R"({"code":500,"msg":"服务器正在维护中，请稍后再试一次吧谢谢"})");
    });
    ExitSyncCard view(logic);
    unawaited(logic->startSync());
    waitUntil([&] { return logic->result.get().has_value(); });
    EXPECT_EQ(view->messageText(), QStringLiteral("同步失败"));
    EXPECT_EQ(view->detailText(), QStringLiteral("服务器正在维护中，请稍后再试一次吧谢谢"));
    grab(&view.dialog, QStringLiteral("exit_sync_long_failure"));
    view->tapButton(QStringLiteral("仍然退出"));
    EXPECT_EQ(exits, 1);
}

TEST_F(ExitSyncTest, SignedOutExitsAtOnce)
{
    await(UserUtils::exitLogin());
    int exited = 0;
    ExitSyncDialog([&] { ++exited; }, [] {}).show();
    EXPECT_EQ(exited, 1);
}

// The header's button follows the title-bar text colour of the current theme, not the colour
// the light theme had when the button was made.
TEST_F(ExitSyncTest, TheSyncButtonFollowsTheDarkTheme)
{
    QvTitleBarSyncMenu button(&QvBaseTheme::titleBarText);
    const auto *icon = button.findChild<SyncStatusMark *>();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->color().rgba(), 0xFFFFFFFFu);
    QvThemeSettings::setThemeMode(QvThemeMode::Dark);
    EXPECT_EQ(icon->color().rgba(), 0xFFCCCCCCu);
    QvThemeSettings::setThemeMode(QvThemeMode::Light);
    EXPECT_EQ(icon->color().rgba(), 0xFFFFFFFFu);
}

TEST_F(ExitSyncTest, TheSyncButtonShowsTheState)
{
    // On a strip of the header's colour, in the colour the header gives it.
    TitleBarStrip strip;
    QvTitleBarSyncMenu &button = *new QvTitleBarSyncMenu(&QvBaseTheme::titleBarText, &strip);
    button.move(8, 4);
    EXPECT_FALSE(button.showsDot());
    EXPECT_EQ(button.toolTip(), QStringLiteral("同步"));
    grab(&strip, QStringLiteral("sync_button_idle"));
    SyncNeed::isNeedSync().set(true);
    EXPECT_TRUE(button.showsDot());
    grab(&strip, QStringLiteral("sync_button_dot"));
    SyncUtils::isSyncing().set(true);
    EXPECT_FALSE(button.showsDot());
    EXPECT_TRUE(button.showsSpinner());
    EXPECT_EQ(button.toolTip(), QStringLiteral("同步中"));
    grab(&strip, QStringLiteral("sync_button_spinner"));
    SyncUtils::isSyncing().set(false);

    BackupPage page;
    page.resize(400, 500);
    EXPECT_FALSE(page.syncButtonSwitch()->value());
    grab(&page, QStringLiteral("backup_page"));
}

TEST_F(ExitSyncTest, TheBackupPagesImportRowLetsTheWriterChooseABackupFile)
{
    int picked = 0;
    QvFileUtils::setImportUi({
        .pickFile = [&picked]() -> QCoro::Task<QString> {
            ++picked;
            co_return QString();
        },
        .duringLoading = [](QString, std::function<QCoro::Task<>()> step) -> QCoro::Task<> {
            co_await step();
        },
        .showFailure = [](QString) -> QCoro::Task<> { co_return; },
    });
    BackupPage page;
    page.resize(400, 500);
    page.show();
    QvItem *row = nullptr;
    for (QvItem *item : page.findChildren<QvItem *>()) {
        if (item->nameText()->text() == QStringLiteral("导入作品"))
            row = item;
    }
    ASSERT_NE(row, nullptr);
    QTest::mouseClick(row, Qt::LeftButton, {}, row->rect().center());
    QTRY_COMPARE(picked, 1);
}

// The dialog as the window shows it: it grows with what it shows, so "强制退出" and, after a
// failure, the detail and both buttons are reached without scrolling, by a real click.
class ExitSyncWindowTest : public ExitSyncTest
{
protected:
    void SetUp() override
    {
        ExitSyncTest::SetUp();
        await(PathUtils::init());
        window = std::make_unique<QvWindow>();
        window->resize(900, 640);
        window->start([] { return new QWidget; });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        DialogUtils::setTransitionsEnabled(false);
    }
    void TearDown() override
    {
        window.reset();
        ExitSyncTest::TearDown();
    }

    QvDialog *shown() const { return window->findChild<QvDialog *>(); }
    // The whole window to <build>/gallery/sync/<name>.png, for looking at.
    void save(const QString &name) const
    {
        const QString dir =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/sync");
        QDir().mkpath(dir);
        EXPECT_TRUE(window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
    }
    // The button's whole rectangle lies in the part of the dialog's body on screen.
    static bool wholeOnScreen(QvDialog *dialog, QWidget *button)
    {
        const QRect inView(button->mapTo(dialog->scrollArea()->viewport(), QPoint(0, 0)),
                           button->size());
        return dialog->scrollArea()->viewport()->rect().contains(inView) &&
               dialog->scrollArea()->verticalScrollBar()->maximum() == 0;
    }
    QWidget *button(const QString &text) const
    {
        for (auto *b : shown()->findChildren<QvDialogFooterButton *>()) {
            if (b->text() == text && !b->property("gone").toBool())
                return b;
        }
        return nullptr;
    }

    std::unique_ptr<QvWindow> window;
};

TEST_F(ExitSyncWindowTest, ForceExitAppearsWholeAfterThreeSecondsAndTakesAClick)
{
    server.on("sync/all/v3", [](const auto &) {
        TestHttpsServer::Reply r;
        r.mode = TestHttpsServer::Reply::Mode::neverAnswer;
        return r;
    });
    ExitSyncDialog([this] { ++exits; }, [this] { ++cancels; }).show();
    TestUtils::drainEvents();
    QvDialog *dialog = shown();
    ASSERT_TRUE(dialog);
    const int before = dialog->height();
    clock.advance(3000);
    TestUtils::drainEvents();
    QWidget *force = button(QStringLiteral("强制退出"));
    ASSERT_TRUE(force);
    EXPECT_GT(dialog->height(), before);
    EXPECT_TRUE(wholeOnScreen(dialog, force));
    save(QStringLiteral("exit_sync_window_force"));
    QTest::mouseClick(force, Qt::LeftButton, {}, force->rect().center());
    TestUtils::drainEvents();
    EXPECT_EQ(exits, 1);
}

TEST_F(ExitSyncWindowTest, AFailureShowsItsDetailAndBothButtonsWhole)
{
    server.on("sync/all/v3", [](const auto &) {
        return TestHttpsServer::raw(
            R"({"code":500,"msg":"服务器正在维护中，请稍后再试一次吧谢谢"})");
    });
    ExitSyncDialog([this] { ++exits; }, [this] { ++cancels; }).show();
    waitUntil([this] { return button(QStringLiteral("取消")) != nullptr; });
    TestUtils::drainEvents();
    QvDialog *dialog = shown();
    ASSERT_TRUE(dialog);
    QLabel *detail = nullptr;
    for (QLabel *label : dialog->findChildren<QLabel *>()) {
        if (label->text() == QStringLiteral("服务器正在维护中，请稍后再试一次吧谢谢"))
            detail = label;
    }
    ASSERT_TRUE(detail);
    EXPECT_TRUE(wholeOnScreen(dialog, detail));
    QWidget *stay = button(QStringLiteral("取消"));
    ASSERT_TRUE(stay && button(QStringLiteral("仍然退出")));
    EXPECT_TRUE(wholeOnScreen(dialog, button(QStringLiteral("仍然退出"))));
    EXPECT_TRUE(wholeOnScreen(dialog, stay));
    save(QStringLiteral("exit_sync_window_failure"));
    QTest::mouseClick(stay, Qt::LeftButton, {}, stay->rect().center());
    TestUtils::drainEvents();
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(exits, 0);
}
