#pragma once

#include "core/config/app_update_utils.h"
#include "core/setting/setting_keys.h"
#include "core/setting/setting_utils.h"
#include "core/sync/sync_fixture.h"
#include "core/user/user_prompts.h"
#include "core/utils/debounce_utils.h"
#include "core/utils/path_utils.h"
#include "support/fake_clock.h"
#include "support/test_utils.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/navigator/app_navigation.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QDir>
#include <QTest>
#include <memory>

// The service fixture with a real window and navigator, signed out, with recorders for the
// prompts the account flows show.
class AccountUiFixture : public SyncFixture
{
protected:
    void SetUp() override
    {
        SyncFixture::SetUp();
        DebounceUtils::clearForTesting();
        DialogUtils::setTransitionsEnabled(false);
        KvStore::remove(SettingKeys::user.key);
        UserUtils::user().set(std::nullopt);
        window = std::make_unique<QvWindow>();
        window->resize(1000, 720);
        window->start([] { return new QWidget; });
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // The window installs its own toast overlay; the recorder goes back in.
        ToastUtils::setPresenter({[this](const QString &text, int) { toasts << text; },
                                  [] {
                                  }});
        UserPrompts &p = UserPrompts::current();
        p.message = [this](QString title, QString message, QString, bool) {
            messages << title + u'|' + message;
        };
        p.confirm = [this](QString title, QString, QString, QString) -> QCoro::Task<bool> {
            confirms << title;
            co_return confirmAnswer;
        };
        p.webLogin = [this](LoginType type, std::function<void(QString)> onCode) {
            webLogins << loginTypeCode(type);
            webCode = std::move(onCode);
        };
    }
    void TearDown() override
    {
        // A sign-in's sync outlives the test that signed in: it ends here, against this test's
        // server and clock, instead of starting the sync service on the next test's clock.
        EXPECT_TRUE(QTest::qWaitFor([] { return !SyncUtils::isSyncing().get(); }, 20000));
        TestUtils::drainEvents();
        setDark(false);
        UserPrompts::current() = {};
        window.reset();
        DialogUtils::setTransitionsEnabled(true);
        SyncFixture::TearDown();
    }

    Navigator *navigator() const { return window->navigator(); }

    // Saves the window to <build>/gallery/account/<name>_light.png (or _dark), for looking at.
    void grab(const QString &name)
    {
        TestUtils::drainEvents();
        const QString dir =
            QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/account");
        QDir().mkpath(dir);
        const QString theme =
            QvThemeUtils::isDarkMode() ? QStringLiteral("_dark") : QStringLiteral("_light");
        EXPECT_TRUE(window->grab().save(QDir(dir).filePath(name + theme + QStringLiteral(".png"))));
    }
    static void setDark(bool dark)
    {
        SettingUtils::themeMode().setValue(dark ? ThemeMode::dark : ThemeMode::light);
        TestUtils::drainEvents();
    }

    std::unique_ptr<QvWindow> window;
    QStringList messages;
    QStringList confirms;
    bool confirmAnswer = true;
    QStringList webLogins;
    std::function<void(QString)> webCode;
};

// A left click in the middle of a control, then everything it set off.
inline void tap(QWidget *widget)
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    TestUtils::drainEvents();
}
