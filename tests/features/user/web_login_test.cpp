#include "core/config/third_login_config.h"
#include "core/setting/kv_store.h"
#include "core/setting/setting_keys.h"
#include "core/utils/catch_utils.h"
#include "core/utils/path_utils.h"
#include "core/utils/time_utils.h"
#include "core/utils/toast_utils.h"
#include "features/user/xvfb_child.h"
#include "support/test_https_server.h"
#include "support/test_utils.h"
#include "widgets/webview/qv_in_app_browser.h"
#include "widgets/webview/qv_web_engine_loader.h"
#include "widgets/webview/third_login_browser.h"
#include "widgets/webview/wx_utils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUrlQuery>
#include <gtest/gtest.h>

// Apart from the files built in the same unit (see qv_test_area).
namespace web_login_test {

TEST(WebLoginPlacementTest, CentredInsideTheScreenUnderThePointer)
{
    struct Case
    {
        QRect available;
        QRect expected;
    };
    const Case cases[] = {
        {QRect(0, 0, 1920, 1160), QRect(320, 40, 1280, 1080)},
        {QRect(0, 0, 1920, 1080), QRect(320, 0, 1280, 1080)},
        {QRect(0, 0, 1366, 728), QRect(43, 0, 1280, 728)},
        {QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 768)},
        // A screen left of and above the primary keeps the window on itself.
        {QRect(-1920, -200, 1920, 1040), QRect(-1600, -200, 1280, 1040)},
        {QRect(2560, 30, 2560, 1410), QRect(3200, 195, 1280, 1080)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(QvInAppBrowser::placement(c.available), c.expected)
            << c.available.x() << ',' << c.available.width();
}

TEST(WebLoginRuntimeTest, WithoutTheRuntimeNoWindowOpens)
{
    await(KvStore::init());
    QStringList toasts;
    ToastUtils::setPresenter({[&toasts](const QString &text, int) { toasts << text; },
                              [] {
                              }});
    ThirdLoginBrowser::setRuntimeVersion([] { return QString(); });
    bool called = false;
    WxUtils::login([&called](QString) { called = true; });
    ThirdLoginBrowser::setRuntimeVersion({});
    ToastUtils::setPresenter({});
    EXPECT_EQ(toasts, QStringList{QStringLiteral("缺少WebView2 Runtime")});
    EXPECT_FALSE(called);
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QvInAppBrowser *>(w), nullptr);
}

namespace {
// Whether a file whose name holds part is mapped into this process.
bool mapped(const QString &part)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && QString::fromUtf8(maps.readAll()).contains(part);
}
} // namespace

// The engine's plugin is missing, is a file that is no library, or is a Qt plugin of another
// kind: the web login says the runtime is missing, opens no window, loads nothing of the engine,
// and the error log says why.
TEST(WebLoginRuntimeTest, WithoutItsPluginTheWebLoginSaysTheRuntimeIsMissing)
{
    await(KvStore::init());
    QStringList toasts;
    ToastUtils::setPresenter({[&toasts](const QString &text, int) { toasts << text; },
                              [] {
                              }});
    const QString plugin = QStringLiteral("libqv_web_engine.so");
    const struct
    {
        const char *name;
        std::function<void(const QDir &)> fill;
        const char *logged;
    } cases[] = {
        {"missing", [](const QDir &) {}, "no plugin in "},
        {"not a library",
         [&plugin](const QDir &dir) {
             QFile file(dir.filePath(plugin));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(4096, '\x7f'));
         },
         " is not a Qt plugin"},
        {"another plugin",
         [&plugin](const QDir &dir) {
             const QString gif = QLibraryInfo::path(QLibraryInfo::PluginsPath) +
                                 QStringLiteral("/imageformats/libqgif.so");
             ASSERT_TRUE(QFile::copy(gif, dir.filePath(plugin))) << gif.toStdString();
         },
         " is a plugin of org.qt-project.Qt.QImageIOHandlerFactoryInterface"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        c.fill(QDir(folder.path()));
        QvWebEngineLoader::setPluginFolder(folder.path());
        toasts.clear();
        bool called = false;
        WxUtils::login([&called](QString) { called = true; });
        EXPECT_EQ(toasts, QStringList{QStringLiteral("缺少WebView2 Runtime")});
        EXPECT_FALSE(called);
        for (QWidget *w : QApplication::topLevelWidgets())
            EXPECT_EQ(qobject_cast<QvInAppBrowser *>(w), nullptr);
        EXPECT_FALSE(QvWebEngineLoader::loaded());
        EXPECT_EQ(ThirdLoginBrowser::profile(), nullptr);
        EXPECT_FALSE(mapped(QStringLiteral("libQt6WebEngineCore")));
        CatchUtils::flush();
        QFile log(
            QDir(CatchUtils::logFolder())
                .filePath(CatchUtils::logFileName(TimeUtils::now()) + QStringLiteral(".txt")));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        EXPECT_TRUE(text.contains(QStringLiteral("web engine plugin not loaded: ")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QString::fromUtf8(c.logged))) << text.toStdString();
    }
    ToastUtils::setPresenter({});
}

namespace {
const QByteArray kAuthorizePage = R"(<html><body>authorize<script>
var q = new URLSearchParams(location.search);
var r = q.get('redirect_uri');
setTimeout(function () {
  location.href = r + '?code=FOREIGN&state=someone-else&next=' + encodeURIComponent(q.get('state'));
}, 200);
</script></body></html>)";
const QByteArray kRedirectPage = R"(<html><body>redirect<script>
var q = new URLSearchParams(location.search);
if (q.get('next')) setTimeout(function () {
  location.href = location.origin + location.pathname + '?code=GOOD-CODE&state=' + q.get('next');
}, 300);
</script></body></html>)";
} // namespace

// Runs only inside the child process the next test starts under its own X display.
TEST(WebLoginBrowserInner, TheRedirectOfThisAttemptEndsIt)
{
    if (qEnvironmentVariable("QV_WEB_LOGIN_INNER") != QStringLiteral("1"))
        GTEST_SKIP() << "runs under Xvfb, started by WebLoginBrowserTest";
    await(KvStore::init());
    TestHttpsServer server;
    ASSERT_TRUE(server.start());
    KvStore::putString(SettingKeys::webSiteHost.key, server.origin());
    ThirdLoginConfig::current().wxWebHost = server.origin();
    QvInAppBrowser::setTestTrustedCertificates({server.certificate()});
    const auto page = [](const QByteArray &html) {
        return [html](const TestHttpsServer::Request &) {
            TestHttpsServer::Reply r = TestHttpsServer::raw(html);
            r.headers["Content-Type"] = "text/html; charset=utf-8";
            return r;
        };
    };
    server.on("/connect/qrconnect", page(kAuthorizePage));
    server.on("/page/thirdLogin.html", page(kRedirectPage));

    // Nothing of the engine is in the process until the first login window is asked for; then
    // it comes from the plugin.
    ASSERT_FALSE(QvWebEngineLoader::loaded());
    EXPECT_FALSE(mapped(QStringLiteral("libQt6WebEngineCore")));
    QStringList codes;
    WxUtils::login([&codes](QString code) { codes << code; });
    EXPECT_TRUE(QvWebEngineLoader::loaded());
    EXPECT_TRUE(mapped(QStringLiteral("/libqv_web_engine.so")));
    EXPECT_TRUE(mapped(QStringLiteral("libQt6WebEngineCore")));
    QvInAppBrowser *browser = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QvInAppBrowser *>(w))
            browser = b;
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->windowFlags().testFlag(Qt::Window));
    QObject *const profile = browser->profile();
    EXPECT_EQ(profile, ThirdLoginBrowser::profile());
    QPointer<QvInAppBrowser> guard(browser);
    ASSERT_TRUE(QTest::qWaitFor(
        [&server] { return !server.requestsTo("/page/thirdLogin.html").isEmpty(); }, 60000));
    // The foreign state is seen and ignored: the window stays open.
    EXPECT_TRUE(codes.isEmpty());
    EXPECT_FALSE(guard.isNull());
    if (const QString dir = qEnvironmentVariable("QV_WEB_LOGIN_SHOT"); !dir.isEmpty() && guard)
        guard->grab().save(dir);
    ASSERT_TRUE(QTest::qWaitFor([&codes] { return !codes.isEmpty(); }, 60000));
    TestUtils::drainEvents();
    EXPECT_EQ(codes, QStringList{QStringLiteral("GOOD-CODE")});
    EXPECT_TRUE(QTest::qWaitFor([&guard] { return guard.isNull(); }, 10000));
    EXPECT_TRUE(
        QDir(QDir(PathUtils::temporaryPath()).filePath(QStringLiteral("WebView2"))).exists());
    const auto first = server.requestsTo("/connect/qrconnect").first();
    const QUrlQuery query{QString::fromUtf8(first.query)};
    EXPECT_EQ(query.queryItemValue(QStringLiteral("redirect_uri")),
              server.origin() + QStringLiteral("/page/thirdLogin.html"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("state")).size(), 32);

    // The next attempt shares the profile; the writer closes its window with the window
    // manager's close key before any redirect: the attempt ends without a code and its
    // window is freed.
    server.on("/connect/qrconnect", page("<html><body>waiting for the writer</body></html>"));
    QStringList later;
    WxUtils::login([&later](QString code) { later << code; });
    QPointer<QvInAppBrowser> second;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QvInAppBrowser *>(w))
            second = b;
    ASSERT_FALSE(second.isNull());
    EXPECT_EQ(second->profile(), profile);
    ASSERT_TRUE(QTest::qWaitFor(
        [&server] { return server.requestsTo("/connect/qrconnect").size() == 2; }, 60000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(second.data(), 20000));
    const QString window = QString::number(second->winId());
    EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"),
                                                            QStringLiteral("--sync"), window}),
              0);
    EXPECT_EQ(QProcess::execute(QStringLiteral("xdotool"),
                                {QStringLiteral("key"), QStringLiteral("alt+F4")}),
              0);
    EXPECT_TRUE(QTest::qWaitFor([&second] { return second.isNull(); }, 20000));
    TestUtils::drainEvents();
    EXPECT_TRUE(later.isEmpty());
    EXPECT_EQ(codes, QStringList{QStringLiteral("GOOD-CODE")});
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<QvInAppBrowser *>(w), nullptr);
}

TEST(WebLoginBrowserTest, ARealBrowserUnderXvfb)
{
    const QString shots =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/account");
    QDir().mkpath(shots);
    runOneTestUnderXvfb(
        QStringLiteral("WebLoginBrowserInner.*"),
        {{QStringLiteral("QV_WEB_LOGIN_INNER"), QStringLiteral("1")},
         {QStringLiteral("QV_WEB_LOGIN_SHOT"), shots + QStringLiteral("/web_login_browser.png")}});
}

} // namespace web_login_test
