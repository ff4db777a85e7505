#include "core/config/app_config_utils.h"
#include "core/config/app_update_utils.h"
#include "core/setting/setting_keys.h"
#include "core/utils/app_info.h"
#include "core/utils/async_utils.h"
#include "core/utils/path_utils.h"
#include "core/utils/toast_utils.h"
#include "support/fake_clock.h"
#include "support/service_fixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

using Json = nlohmann::ordered_json;

class AppUpdateTest : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        ASSERT_TRUE(AppUpdateUtils::reset());
        ToastUtils::setPresenter({[this](const QString &text, int) { toasts << text; },
                                  [] {
                                  }});
        AppUpdateUtils::setOpener([this](const QString &path) {
            opened << path;
            return true;
        });
        AppUpdateUtils::setDialogPresenter(
            [this](const AppUpdateBean &r) { dialogs << r.version; });
        server.on("/dl/setup.deb", [this](const auto &) {
            TestHttpsServer::Reply reply = TestHttpsServer::raw(installer);
            reply.headers["Content-Type"] = "application/octet-stream";
            return reply;
        });
    }
    void TearDown() override
    {
        // A download that waits out its success delay on this test's clock ends here, so the
        // shared status does not stay "downloading" for the next test in this process.
        clock.advance(AppUpdateUtils::successDelayMs);
        EXPECT_TRUE(QTest::qWaitFor([] { return AppUpdateUtils::reset(); }, 20000));
        AppUpdateUtils::setOpener({});
        AppUpdateUtils::setDialogPresenter({});
        ToastUtils::setPresenter({});
        ServiceFixture::TearDown();
    }
    AppUpdateBean record(const QByteArray &md5) const
    {
        AppUpdateBean r;
        r.version = QStringLiteral("2.0.0");
        r.url = server.origin() + QStringLiteral("/dl/setup.deb?v=2");
        r.md5 = QString::fromLatin1(md5);
        return r;
    }
    // Runs until the installer is opened or the download failed; the success that follows
    // one second later waits for the test's clock.
    void runDownload(const AppUpdateBean &r)
    {
        const qsizetype before = opened.size();
        unawaited(AppUpdateUtils::download(r));
        ASSERT_TRUE(QTest::qWaitFor(
            [this, before] {
                return opened.size() > before ||
                       AppUpdateUtils::status().get() == DownloadStatus::fail;
            },
            20000));
    }

    FakeClock clock;
    QStringList toasts;
    QStringList opened;
    QStringList dialogs;
    // Larger than the download's read buffer, and no two megabytes alike, so a chunk lost,
    // doubled or reordered changes the file.
    QByteArray installer = [] {
        QByteArray bytes(2'500'000, '\0');
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 7 + i / 1'000'003) % 251);
        return bytes;
    }();
};

TEST(AppUpdateNameTest, FileNameComesFromThePathsFileName)
{
    struct Case
    {
        const char *url;
        const char *name;
    };
    const Case cases[] = {
        {"https://h/dl/quorvel-2.0.1.DEB", "updateFile.deb"},
        {"https://h/dl/quorvel.2.0.deb?token=x.exe#a.msi", "updateFile.deb"},
        {"https://h/dl?f=setup.deb&v=2", ""},
        {"https://cdn.example.com/download/latest", ""},
        {"https://h/dl/setup.exe", ""}, // not an installer type of this platform
        {"http://h/dl/setup.deb", ""},
        {"https://h/dl/..%2F..%2Fevil.deb", "updateFile.deb"},
        {"file:///tmp/setup.deb", ""},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AppUpdateUtils::installerFileName(QString::fromUtf8(c.url)),
                  QString::fromUtf8(c.name))
            << c.url;
}

TEST_F(AppUpdateTest, CheckTellsTheAnswerOnlyWhenAsked)
{
    Json data{{"type", "linux"}, {"version", "2.0.0"}, {"url", "https://h/a.deb"}, {"md5", "ab"},
              {"size", "30MB"},  {"info", "修复"},     {"needUpdate", "true"}};
    server.on("update/check", [&data](const auto &) { return TestHttpsServer::ok(data); });
    AppInfo::version = QStringLiteral("1.4.2");
    await(AppUpdateUtils::check(false));
    EXPECT_TRUE(AppUpdateUtils::needUpdateApp().get());
    EXPECT_TRUE(dialogs.isEmpty());
    await(AppUpdateUtils::check(true));
    EXPECT_EQ(dialogs, QStringList{QStringLiteral("2.0.0")});
    EXPECT_EQ(server.requestsTo("update/check").last().query,
              QByteArray("type=linux&version=1.4.2"));
    data["needUpdate"] = 0;
    await(AppUpdateUtils::check(true));
    EXPECT_FALSE(AppUpdateUtils::needUpdateApp().get());
    EXPECT_EQ(toasts.last(), QStringLiteral("当前已是最新版本"));
    server.on("update/check", [](const auto &) {
        return TestHttpsServer::envelope(2, QStringLiteral("服务维护中"), nullptr);
    });
    toasts.clear();
    await(AppUpdateUtils::check(false));
    EXPECT_TRUE(toasts.isEmpty());
    await(AppUpdateUtils::check(true));
    EXPECT_EQ(toasts, QStringList{QStringLiteral("服务维护中")});
}

TEST_F(AppUpdateTest, AMatchingDigestOpensTheInstallerOnce)
{
    const QByteArray md5 =
        QCryptographicHash::hash(installer, QCryptographicHash::Md5).toHex().toUpper();
    EXPECT_EQ(AppUpdateUtils::getConfirmText(), QStringLiteral("开始下载"));
    runDownload(record(md5));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(QFileInfo(opened.first()).fileName(), QStringLiteral("updateFile.deb"));
    EXPECT_EQ(QFileInfo(opened.first()).absolutePath(),
              QDir(PathUtils::temporaryPath()).absolutePath());
    QFile file(opened.first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), installer);
    EXPECT_EQ(AppUpdateUtils::status().get(), DownloadStatus::downloading);
    clock.advance(1000);
    EXPECT_TRUE(QTest::qWaitFor(
        [] { return AppUpdateUtils::status().get() == DownloadStatus::success; }, 5000));
    EXPECT_EQ(AppUpdateUtils::getConfirmText(), QStringLiteral("安装"));
    EXPECT_DOUBLE_EQ(AppUpdateUtils::progress().get(), 1.0);
    AppUpdateUtils::onTapConfirmButton(record(md5));
    EXPECT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.last(), opened.first());
    EXPECT_EQ(toasts.last(), QStringLiteral("开始安装"));
    // The installer address is not the service: no token travels with it.
    EXPECT_TRUE(server.requestsTo("/dl/setup.deb").last().headers.value("authorization").isEmpty());
}

TEST_F(AppUpdateTest, EveryFailureEndsInFailAndOpensNothing)
{
    const QByteArray md5 = QCryptographicHash::hash(installer, QCryptographicHash::Md5).toHex();
    runDownload(record("00112233445566778899aabbccddeeff"));
    EXPECT_EQ(AppUpdateUtils::status().get(), DownloadStatus::fail);
    EXPECT_EQ(AppUpdateUtils::getConfirmText(), QStringLiteral("重新下载"));
    EXPECT_FALSE(
        QFile::exists(QDir(PathUtils::temporaryPath()).filePath(QStringLiteral("updateFile.deb"))));

    server.on("/dl/setup.deb", [this](const auto &) {
        TestHttpsServer::Reply reply = TestHttpsServer::raw(installer);
        reply.mode = TestHttpsServer::Reply::Mode::dropMidReply;
        return reply;
    });
    runDownload(record(md5));
    EXPECT_EQ(AppUpdateUtils::status().get(), DownloadStatus::fail);

    AppUpdateBean plain = record(md5);
    plain.url.replace(QStringLiteral("https://"), QStringLiteral("http://"));
    const qsizetype before = server.requestsTo("/dl/setup.deb").size();
    runDownload(plain);
    AppUpdateBean noType = record(md5);
    noType.url = server.origin() + QStringLiteral("/download/latest");
    runDownload(noType);
    EXPECT_EQ(server.requestsTo("/dl/setup.deb").size(), before);
    EXPECT_TRUE(server.requestsTo("/download/latest").isEmpty());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_EQ(toasts.count(QStringLiteral("下载失败")), 4);
    AppUpdateUtils::startInstall();
    EXPECT_EQ(toasts.last(), QStringLiteral("安装文件不存在，请重启软件后重试"));
}

TEST_F(AppUpdateTest, ALengthlessDownloadIsIndeterminate)
{
    server.on("/dl/setup.deb", [this](const auto &) {
        TestHttpsServer::Reply reply = TestHttpsServer::raw(installer);
        reply.withoutLength = true;
        return reply;
    });
    const QByteArray md5 = QCryptographicHash::hash(installer, QCryptographicHash::Md5).toHex();
    QList<bool> known;
    AppUpdateUtils::totalKnown().watch(&server,
                                       [&known] { known << AppUpdateUtils::totalKnown().get(); });
    runDownload(record(md5));
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(known.contains(false));
}

TEST_F(AppUpdateTest, ASecondTapWhileDownloadingOnlyAsksForPatience)
{
    const QByteArray md5 = QCryptographicHash::hash(installer, QCryptographicHash::Md5).toHex();
    // The second tap comes before the event loop runs again: the download cannot have ended.
    AppUpdateUtils::onTapConfirmButton(record(md5));
    EXPECT_EQ(AppUpdateUtils::status().get(), DownloadStatus::downloading);
    AppUpdateUtils::onTapConfirmButton(record(md5));
    EXPECT_EQ(toasts.last(), QStringLiteral("正在下载，请您耐心等待!"));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !opened.isEmpty(); }, 20000));
    EXPECT_EQ(server.requestsTo("/dl/setup.deb").size(), 1);
}

TEST_F(AppUpdateTest, ConfigBodyCacheAndBuiltInRecord)
{
    KvStore::putString(SettingKeys::appConfig.key, QStringLiteral("{not json"));
    EXPECT_EQ(AppConfigUtils::_read(), AppConfigBean::builtIn());
    EXPECT_EQ(AppConfigUtils::_read().adIntervalSIos, 3600);
    server.on("config/get", [](const auto &) {
        return TestHttpsServer::ok(Json{{"qqGroupNum", "123"}, {"adIntervalSIos", 60}});
    });
    UserUtils::user().set(std::nullopt);
    await(AppConfigUtils::request(QStringLiteral("launch")));
    const Json body = server.requestsTo("config/get").last().json();
    std::vector<std::string> keys;
    for (const auto &item : body.items())
        keys.push_back(item.key());
    EXPECT_EQ(keys,
              (std::vector<std::string>{"userId", "utdid", "appVersion", "sysVersion",
                                        "deviceManufacturer", "deviceModel", "splashAdInfo"}));
    EXPECT_TRUE(body["userId"].is_null());
    EXPECT_EQ(body["deviceManufacturer"], "linux");
    EXPECT_EQ(body["deviceModel"], "");
    EXPECT_EQ(body["splashAdInfo"], "launch");
    EXPECT_FALSE(body["sysVersion"].get<std::string>().empty());
    EXPECT_EQ(AppConfigUtils::appConfigBean().get().qqGroupNum, QStringLiteral("123"));
    EXPECT_EQ(
        KvStore::getString(SettingKeys::appConfig.key, {}),
        QStringLiteral(
            R"({"qqGroupNum":"123","adIntervalSIos":60,"iosSplashSlotId":"","iosVideoSlotId":"","androidSplashSlotId":"","androidVideoSlotId":""})"));

    signIn(QStringLiteral("tok"));
    server.on("config/get", [](const auto &) {
        return TestHttpsServer::ok(Json{{"adIntervalSIos", "x"}});
    });
    await(AppConfigUtils::request(QStringLiteral("login")));
    EXPECT_EQ(server.requestsTo("config/get").last().json()["userId"], 7);
    EXPECT_EQ(AppConfigUtils::appConfigBean().get().qqGroupNum, QStringLiteral("123"));
}
