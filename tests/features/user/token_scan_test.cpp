#include "core/config/third_login_config.h"
#include "core/document/qv_text_editing_controller.h"
#include "core/utils/async_utils.h"
#include "features/login/login_page.h"
#include "features/login/login_page_logic.h"
#include "features/user/account_ui_fixture.h"
#include "features/user/xvfb_child.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/webview/qv_in_app_browser.h"
#include "widgets/webview/wx_utils.h"

#include <QDirIterator>
#include <QFile>

// Apart from the files built in the same unit (see qv_test_area).
namespace token_scan_test {

using Json = nlohmann::ordered_json;

namespace {
const QByteArray kPhoneToken = "phone-token-5a1b9e";
const QByteArray kWebToken = "web-token-7c2d44";
const QByteArray kPhone = "13866661234";
const QByteArray kCode = "864209";

// The authorise page answers at once with a code for the attempt's own state.
const QByteArray kAuthorizePage = R"(<html><body>authorize<script>
var q = new URLSearchParams(location.search);
location.href = q.get('redirect_uri') + '?code=WEB-CODE&state=' + q.get('state');
</script></body></html>)";
} // namespace

// Runs only inside the child process the next test starts under its own X display: a phone
// sign-in, a real web login in the in-app browser and a sign-out after each, then every file
// of the application-support and temporary folders (the browser profile included) is read.
class TokenScanInner : public AccountUiFixture
{
};

TEST_F(TokenScanInner, NoFileHoldsTheTokenThePhoneOrTheCode)
{
    if (qEnvironmentVariable("QV_TOKEN_SCAN_INNER") != QStringLiteral("1"))
        GTEST_SKIP() << "runs under Xvfb, started by TokenScanTest";
    server.on("login/phone", [](const auto &) {
        return TestHttpsServer::ok(Json{
            {"token", kPhoneToken.toStdString()}, {"id", 61}, {"phone", kPhone.toStdString()}});
    });
    server.on("login/wxWeb", [](const auto &) {
        return TestHttpsServer::ok(
            Json{{"token", kWebToken.toStdString()}, {"id", 62}, {"wxUnionid", "w"}});
    });
    server.on("config/get", [](const auto &) { return TestHttpsServer::ok(Json::object()); });
    const auto html = [](const QByteArray &page) {
        return [page](const TestHttpsServer::Request &) {
            TestHttpsServer::Reply r = TestHttpsServer::raw(page);
            r.headers["Content-Type"] = "text/html; charset=utf-8";
            return r;
        };
    };
    server.on("/connect/qrconnect", html(kAuthorizePage));
    server.on("/page/thirdLogin.html", html("<html><body>redirect</body></html>"));
    KvStore::putString(SettingKeys::webSiteHost.key, server.origin());
    ThirdLoginConfig::current().wxWebHost = server.origin();
    QvInAppBrowser::setTestTrustedCertificates({server.certificate()});
    UserPrompts::current().webLogin = [](LoginType, std::function<void(QString)> onCode) {
        WxUtils::login(std::move(onCode));
    };

    const auto signInWith = [this](LoginType type) {
        QvDialog *dialog = LoginPage::start();
        ASSERT_NE(dialog, nullptr);
        auto *page = qobject_cast<LoginPage *>(dialog->body());
        page->logic()->agreed.set(true);
        page->logic()->phoneController()->setText(QString::fromLatin1(kPhone));
        page->logic()->codeController()->setText(QString::fromLatin1(kCode));
        unawaited(page->logic()->login(type));
        ASSERT_TRUE(QTest::qWaitFor([] { return UserUtils::hasLogin(); }, 60000));
        TestUtils::drainEvents();
        clock.advance(1000);
        await(UserUtils::exitLogin());
        EXPECT_FALSE(UserUtils::hasLogin());
    };
    signInWith(LoginType::phone);
    signInWith(LoginType::wx);
    EXPECT_FALSE(server.requestsTo("login/wxWeb").isEmpty());
    ASSERT_TRUE(
        QDir(QDir(PathUtils::temporaryPath()).filePath(QStringLiteral("WebView2"))).exists());
    KvStore::sync();

    int read = 0;
    for (const QString &folder :
         {PathUtils::applicationSupportPath(), PathUtils::temporaryPath()}) {
        QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            // Another process may take its own file away meanwhile.
            if (!file.open(QIODevice::ReadOnly))
                continue;
            ++read;
            const QByteArray bytes = file.readAll();
            for (const QByteArray &secret : {kPhoneToken, kWebToken, kPhone, kCode})
                EXPECT_FALSE(bytes.contains(secret))
                    << secret.toStdString() << " in " << file.fileName().toStdString();
        }
    }
    EXPECT_GT(read, 0);
}

TEST(TokenScanTest, AfterPhoneAndWebSignInsAndSignOuts)
{
    runOneTestUnderXvfb(QStringLiteral("TokenScanInner.*"),
                        {{QStringLiteral("QV_TOKEN_SCAN_INNER"), QStringLiteral("1")}});
}

} // namespace token_scan_test
