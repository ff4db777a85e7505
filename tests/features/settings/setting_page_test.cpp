#include "core/config/app_update_utils.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "core/setting/text_scaler_settings.h"
#include "core/user/user_utils.h"
#include "core/utils/app_info.h"
#include "features/lock/lock_close_page.h"
#include "features/lock/lock_fixture.h"
#include "features/lock/lock_open_page.h"
#include "features/settings/setting_page_desktop.h"
#include "features/settings/setting_radio.h"
#include "widgets/navigator/navigator.h"
#include "widgets/navigator/qv_window.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_toast_overlay.h"

#include <QDesktopServices>
#include <QLabel>
#include <QUrl>

namespace {
// Records the addresses handed to the system browser.
class UrlCatcher final : public QObject
{
    Q_OBJECT
public:
    QStringList opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened << url.toString(); }
};

class SettingPageTest : public LockFixture
{
protected:
    void SetUp() override
    {
        LockFixture::SetUp();
        AppInfo::version = QStringLiteral("1.0.0");
        AppInfo::buildNumber = QStringLiteral("1");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        delete settings.data();
        UserUtils::user().set(std::nullopt);
        LockFixture::TearDown();
    }

    SettingPageDesktop *build()
    {
        settings = new SettingPageDesktop(home);
        settings->resize(800, 600);
        settings->show();
        TestUtils::drainEvents();
        return settings;
    }

    QString toast() const { return window->toastOverlay()->currentText(); }

    static QStringList selection(const QList<SettingRadio *> &radios)
    {
        QStringList selected;
        for (const SettingRadio *radio : radios) {
            if (radio->isSelected())
                selected << radio->label();
        }
        return selected;
    }

    UrlCatcher catcher;
    QPointer<SettingPageDesktop> settings;
};
} // namespace

TEST_F(SettingPageTest, SignedOutThePageHasNoExitModeRow)
{
    build();
    EXPECT_EQ(settings->rowLabels(), strs({"应用锁", "版本号", "政策与协议", "关于我们"}));
    EXPECT_TRUE(settings->exitRadios().isEmpty());
    EXPECT_EQ(settings->versionText()->text(), QStringLiteral("墨屿写作 for linux v1.0.0"));
    for (const char *text : {"查看版本说明", "《隐私政策》", "《用户服务协议》", "微信公众号：",
                             "墨屿官网：", "https://www.quorvel.com", "邮箱地址："})
        EXPECT_TRUE(settings->textItem(QString::fromUtf8(text))) << text;
    QStringList selectable;
    for (const QLabel *label : settings->selectableTexts()) {
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_TRUE(label->textInteractionFlags() & Qt::TextSelectableByMouse);
        selectable << label->text();
    }
    EXPECT_EQ(selectable, strs({"墨屿写作", "support@quorvel.com"}));
    EXPECT_EQ(settings->textItem(QStringLiteral("《隐私政策》"))->currentTextColor(),
              QvThemeUtils::getColors(settings).theme);

    // Signing in later does not add the row to this page.
    UserUtils::user().set(User{.nickName = QStringLiteral("作者")});
    TestUtils::drainEvents();
    EXPECT_TRUE(settings->exitRadios().isEmpty());
}

TEST_F(SettingPageTest, SignedInTheExitModeRowFollowsAndStoresTheSetting)
{
    UserUtils::user().set(User{.nickName = QStringLiteral("作者")});
    build();
    EXPECT_EQ(settings->rowLabels(),
              strs({"应用锁", "关闭软件时", "版本号", "政策与协议", "关于我们"}));
    ASSERT_EQ(settings->exitRadios().size(), 2);
    EXPECT_EQ(settings->exitRadios()[0]->label(), QStringLiteral("同步成功后退出"));
    EXPECT_EQ(settings->exitRadios()[1]->label(), QStringLiteral("直接退出"));
    EXPECT_EQ(selection(settings->exitRadios()), strs({"同步成功后退出"}));

    tap(settings->exitRadios()[1]);
    EXPECT_EQ(KvStore::getString(QStringLiteral("exitAppMode"), {}), QStringLiteral("exit"));
    EXPECT_EQ(selection(settings->exitRadios()), strs({"直接退出"}));
    // The row follows the setting, wherever it was changed.
    SettingUtils::exitAppMode().setValue(ExitAppMode::syncSuccessExit);
    EXPECT_EQ(selection(settings->exitRadios()), strs({"同步成功后退出"}));
    EXPECT_EQ(KvStore::getString(QStringLiteral("exitAppMode"), {}),
              QStringLiteral("syncSuccessExit"));
}

TEST_F(SettingPageTest, TheLockRowOpensTheDialogsAndFollowsTheLock)
{
    build();
    const QList<SettingRadio *> radios = settings->lockRadios();
    EXPECT_EQ(selection(radios), strs({"关闭"}));
    tap(radios[1]);
    EXPECT_EQ(navigator()->depth(), 1);

    tap(radios[0]);
    ASSERT_EQ(top()->name(), QStringLiteral("LockOpenPage"));
    auto *open = top()->content()->findChild<LockOpenPage *>();
    ASSERT_TRUE(open);
    EXPECT_EQ(top()->content()->width(), 380);
    EXPECT_EQ(open->height(), 560);
    const QStringList texts = textsOf(top()->content());
    for (const char *text : {"设置应用锁", "确认", "注意：不同设备应用锁不互通，需要分别单独设置"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(open->codeField()->hasFocus());

    // Digits only, at most four, one line.
    QTest::keyClicks(open->codeField(), QStringLiteral("1a2-3 45"));
    EXPECT_EQ(open->codeField()->controller()->text(), QStringLiteral("1234"));
    QTest::keyClick(open->codeField(), Qt::Key_Return);
    EXPECT_EQ(open->codeField()->controller()->text(), QStringLiteral("1234"));
    EXPECT_EQ(open->codeField()->maxLines(), 1);
    auto *confirm = open->findChild<QvText *>(QStringLiteral("confirm"));
    tap(confirm);
    EXPECT_EQ(toast(), QStringLiteral("请再次输入密码"));
    QTest::keyClicks(open->repeatField(), QStringLiteral("1235"));
    tap(confirm);
    EXPECT_EQ(toast(), QStringLiteral("两次输入的密码不一致"));
    open->repeatField()->controller()->setText(QStringLiteral("1234"));
    QPointer<Route> dialog = top();
    tap(confirm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog || !dialog->isActive(); }, 60'000));
    EXPECT_EQ(toast(), QStringLiteral("设置应用锁成功"));
    EXPECT_EQ(selection(radios), strs({"开启"}));

    tap(radios[0]);
    EXPECT_EQ(navigator()->depth(), 1);
    tap(radios[1]);
    ASSERT_EQ(top()->name(), QStringLiteral("LockClosePage"));
    auto *close = top()->content()->findChild<LockClosePage *>();
    ASSERT_TRUE(close);
    EXPECT_TRUE(textsOf(top()->content()).contains(QStringLiteral("关闭应用锁")));
    confirm = close->findChild<QvText *>(QStringLiteral("confirm"));
    tap(confirm);
    EXPECT_EQ(toast(), QStringLiteral("请输入密码"));
    QTest::keyClicks(close->codeField(), QStringLiteral("4321"));
    tap(confirm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return toast() == QStringLiteral("密码错误"); }, 60'000));
    EXPECT_EQ(selection(radios), strs({"开启"}));
    close->codeField()->controller()->setText(QStringLiteral("1234"));
    dialog = top();
    tap(confirm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog || !dialog->isActive(); }, 60'000));
    EXPECT_EQ(toast(), QStringLiteral("关闭应用锁成功"));
    EXPECT_EQ(selection(radios), strs({"关闭"}));
}

TEST_F(SettingPageTest, TheUpdateButtonFollowsAKnownUpdate)
{
    build();
    QvText *update = settings->updateButton();
    EXPECT_EQ(update->text(), QStringLiteral("检查更新"));
    EXPECT_EQ(update->currentTextColor(), QvThemeUtils::getColors(settings).theme);
    AppUpdateUtils::needUpdateApp().set(true);
    EXPECT_EQ(update->text(), QStringLiteral("立即升级"));
    EXPECT_EQ(update->currentTextColor(), QColor::fromRgba(0xFFFFB11C));
    AppUpdateUtils::needUpdateApp().set(false);
    EXPECT_EQ(update->text(), QStringLiteral("检查更新"));
}

TEST_F(SettingPageTest, LinksOpenTheWebSitesPagesInTheBrowser)
{
    build();
    for (const char *text :
         {"查看版本说明", "《隐私政策》", "《用户服务协议》", "https://www.quorvel.com"})
        tap(settings->textItem(QString::fromUtf8(text)));
    EXPECT_EQ(
        catcher.opened,
        strs({"https://www.quorvel.com/#/version/pc", "https://www.quorvel.com/page/agreement.html",
              "https://www.quorvel.com/page/agreementUser.html", "https://www.quorvel.com"}));
}

TEST_F(SettingPageTest, HoldingTheVersionOpensTheVersionDialogAndAClickDoesNot)
{
    build();
    QvText *version = settings->versionText();
    tap(version);
    EXPECT_EQ(navigator()->depth(), 1);

    QTest::mousePress(version, Qt::LeftButton, {}, version->rect().center());
    ASSERT_TRUE(QTest::qWaitFor([this] { return navigator()->depth() == 2; }, 10'000));
    EXPECT_EQ(textsOf(top()->content()),
              sorted(strs({"APP版本信息", "墨屿写作 for linux v1.0.0 (1)"})));
    EXPECT_TRUE(button(top()->content(), QStringLiteral("确定")));
    QTest::mouseRelease(version, Qt::LeftButton, {}, version->rect().center());
}

// The selectable contact lines follow a live text-scale change like the labels before them.
TEST_F(SettingPageTest, TheContactLinesFollowTheTextScale)
{
    build();
    const QList<QLabel *> selectable = settings->selectableTexts();
    ASSERT_EQ(selectable.size(), 2);
    QvText *label = settings->textItem(QStringLiteral("微信公众号："));
    ASSERT_TRUE(label);
    for (const double scale : {1.3, 0.9, 1.0}) {
        Settings::textScaler().setScale(scale);
        TestUtils::drainEvents();
        for (const QLabel *text : selectable) {
            EXPECT_DOUBLE_EQ(text->font().pointSizeF(), label->font().pointSizeF())
                << scale << " " << text->text().toStdString();
        }
    }
}

#include "setting_page_test.moc"
