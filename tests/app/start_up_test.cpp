#include "app/fake_window.h"
#include "core/app/app_utils.h"
#include "core/database/app_db.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/utils/app_info.h"
#include "core/utils/path_utils.h"
#include "features/main/main_page_desktop.h"
#include "features/main/main_page_logic.h"
#include "features/start/agreement_utils.h"
#include "features/start/start_page.h"
#include "support/test_utils.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_text.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
class StartUpTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        await(KvStore::init());
        await(PathUtils::init());
        DialogUtils::setTransitionsEnabled(false);
        AppUtils::resetClosing();
        // The background work of the main window is not what these cases are about.
        MainPageLogic::setStartupTasksForTest(MainPageLogic::StartupTasks{});
    }
    void TearDown() override
    {
        MainPageLogic::setStartupTasksForTest(std::nullopt);
        window.reset();
        AppDb::shutdown();
    }

    void startApp()
    {
        window = std::make_unique<QvWindow>();
        window->resize(1050, 720);
        window->show();
        window->start([] { return new StartPage(); });
    }

    QString databaseFile() const
    {
        return QDir(PathUtils::resolveApplicationSupportPath()).filePath(AppDb::fileName());
    }

    Route *current() const { return window->navigator()->currentRoute(); }

    // Waits for the store thread; every case ends in a dialog or the main window.
    bool waitForRoute(const QString &name)
    {
        return QTest::qWaitFor([&] { return current() && current()->name() == name; }, 10000);
    }

    template <typename T> T *currentContent() const
    {
        return current() ? qobject_cast<T *>(current()->content()) : nullptr;
    }

    FakeWindowControl control;
    FakeShell shell;
    std::unique_ptr<QvWindow> window;
};

void clickButton(QWidget *button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    TestUtils::drainEvents();
}
} // namespace

TEST_F(StartUpTest, RefusingTheAgreementQuits)
{
    startApp();
    ASSERT_TRUE(waitForRoute(AgreementDialog::routeName));
    auto *dialog = currentContent<AgreementDialog>();
    ASSERT_NE(dialog, nullptr);
    // Neither Escape nor a back request closes it.
    EXPECT_FALSE(window->navigator()->maybePop(current()));
    QTest::keyClick(dialog, Qt::Key_Escape);
    TestUtils::drainEvents();
    EXPECT_EQ(current()->name(), AgreementDialog::routeName);

    clickButton(dialog->refuseButton());
    EXPECT_EQ(control.destroys, 1);
    EXPECT_FALSE(SettingUtils::isAgreeAgreement().getValue());
}

TEST_F(StartUpTest, AcceptedOnceTheAgreementIsNotAskedAgain)
{
    startApp();
    ASSERT_TRUE(waitForRoute(AgreementDialog::routeName));
    clickButton(currentContent<AgreementDialog>()->agreeButton());
    ASSERT_TRUE(waitForRoute(MainPageDesktop::routeName));
    EXPECT_TRUE(SettingUtils::isAgreeAgreement().getValue());
    EXPECT_EQ(window->navigator()->depth(), 1);
    EXPECT_FALSE(AppInfo::version.isEmpty());

    // The restart of the view tree (signing out) runs the start page again without the dialog.
    window->restart();
    ASSERT_TRUE(waitForRoute(MainPageDesktop::routeName));
    EXPECT_EQ(window->navigator()->depth(), 1);
    EXPECT_EQ(control.destroys, 0);
}

TEST_F(StartUpTest, ADatabaseThatCannotBeOpenedShowsTheFailureDialogAndQuits)
{
    enum class Broken { newerVersion, folder };
    for (Broken broken : {Broken::newerVersion, Broken::folder}) {
        SCOPED_TRACE(static_cast<int>(broken));
        AppDb::shutdown();
        QFile::remove(databaseFile());
        QDir(databaseFile()).removeRecursively();
        if (broken == Broken::newerVersion) {
            sqlite3 *db = nullptr;
            ASSERT_EQ(sqlite3_open(databaseFile().toUtf8().constData(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA user_version = 6", nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        } else {
            ASSERT_TRUE(QDir().mkpath(databaseFile()));
        }
        control.destroys = 0;
        startApp();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return currentContent<QvMessageDialog>() != nullptr; }, 10000));
        auto *dialog = currentContent<QvMessageDialog>();
        EXPECT_EQ(dialog->button()->text(), QStringLiteral("退出应用"));
        auto *title = qobject_cast<QvText *>(dialog->header());
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text(), QStringLiteral("提示"));
        // It stays: a dismissed dialog would leave a window without a library.
        EXPECT_FALSE(window->navigator()->maybePop(current()));
        QTest::keyClick(dialog, Qt::Key_Escape);
        QWidget *barrier = current()->host();
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(5, 5));
        TestUtils::drainEvents();
        ASSERT_EQ(currentContent<QvMessageDialog>(), dialog);
        EXPECT_EQ(window->navigator()->findRoute(AgreementDialog::routeName), nullptr);
        clickButton(dialog->button());
        EXPECT_EQ(control.destroys, 1);
        window.reset();
    }
}
