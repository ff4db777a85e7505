#include "core/http/api.h"
#include "core/http/http.h"
#include "core/http/network_utils.h"
#include "core/setting/device_id_utils.h"
#include "core/utils/app_info.h"
#include "core/utils/device_utils.h"
#include "support/service_fixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QTemporaryDir>

using Json = nlohmann::ordered_json;
using Reply = TestHttpsServer::Reply;

namespace {
Result<QString> readTextReply(const char *body)
{
    return readReply<QString>(QByteArray(body), &Api::readText, HttpReplyTexts::post());
}
} // namespace

TEST(HttpEnvelopeTest, EnvelopeAndReaders)
{
    struct Case
    {
        const char *body;
        HttpReader<QString> reader;
        int code;
        const char *msg;
        bool success;
    };
    const Case cases[] = {
        {R"({"code":0,"msg":"好","data":"x"})", &Api::readText, 0, "好", true},
        {R"({"code":1001,"msg":"操作频繁","data":"x"})", &Api::readText, 1001, "操作频繁", false},
        {R"({"data":"x"})", &Api::readText, -1, "接口返回错误", false},
        {"", &Api::readText, -1, "网络请求异常", false},
        {"[1,2]", &Api::readText, -1, "HTTP：数据返回错误", false},
        {"not json", &Api::readText, -1, "HTTP：数据返回错误", false},
        {R"({"code":"0","msg":"m"})", &Api::readText, -1, "HTTP：数据返回错误", false},
        {R"({"code":0.5,"msg":"m"})", &Api::readText, -1, "HTTP：数据返回错误", false},
        {R"({"code":0,"msg":7})", &Api::readText, -1, "HTTP：数据返回错误", false},
        {R"({"code":0,"msg":"m"})", &Api::readText, -1, "HTTP：数据返回错误", false},
        {R"({"code":0,"msg":"m","data":{}})", &Api::readText, -1, "HTTP：数据返回错误", false},
        {R"({"code":0,"msg":"m"})", &Api::alwaysEmptyText, 0, "m", true},
        {R"({"code":0,"msg":"m","data":null})", &Api::alwaysEmptyText, 0, "m", true},
    };
    for (const Case &c : cases) {
        const Result<QString> r =
            readReply<QString>(QByteArray(c.body), c.reader, HttpReplyTexts::post());
        EXPECT_EQ(r.code, c.code) << c.body;
        EXPECT_EQ(r.msg, QString::fromUtf8(c.msg)) << c.body;
        EXPECT_EQ(r.isSuccess(), c.success) << c.body;
        if (!c.success) {
            EXPECT_FALSE(r.data) << c.body;
        }
    }

    // The upload words its two failures differently.
    EXPECT_EQ(readReply<QString>({}, &Api::readText, HttpReplyTexts::upload()).msg,
              QStringLiteral("网络请求错误"));
    EXPECT_EQ(readReply<QString>("{\"code\":0}", &Api::readText, HttpReplyTexts::upload()).msg,
              QStringLiteral("数据返回错误"));

    // Data passed through as it comes: without data, code 0 but no success.
    const auto sms =
        readReply<Json>("{\"code\":0,\"msg\":\"m\"}", &Api::passThrough, HttpReplyTexts::post());
    EXPECT_EQ(sms.code, 0);
    EXPECT_FALSE(sms.isSuccess());

    // A user record with a wrongly typed field is no record: code 0 without data.
    const auto user = readReply<User>(R"({"code":0,"msg":"m","data":{"id":"7"}})", &Api::readUser,
                                      HttpReplyTexts::post());
    EXPECT_EQ(user.code, 0);
    EXPECT_FALSE(user.isSuccess());
    EXPECT_EQ(readTextReply(R"({"code":0,"msg":"m","data":"https://x/y.jpg"})").data,
              QStringLiteral("https://x/y.jpg"));
}

TEST(HttpEnvelopeTest, TransportErrorMessages)
{
    using Kind = HttpError::Kind;
    struct Case
    {
        HttpError error;
        const char *message;
    };
    const Case cases[] = {
        {{Kind::connectionTimeout, u"x"_qs}, "网络连接超时"},
        {{Kind::sendTimeout, u"x"_qs}, "网络请求超时"},
        {{Kind::receiveTimeout, u"x"_qs}, "网络响应超时"},
        {{Kind::badCertificate, u"x"_qs}, "网络证书错误"},
        {{Kind::badResponse, u"x"_qs, 500}, "网络响应错误500"},
        {{Kind::badResponse, u"x"_qs, 302}, "网络响应错误302"},
        {{Kind::cancel, u"x"_qs}, "网络请求取消"},
        {{Kind::unknown, u"boom"_qs}, "网络未知错误：boom"},
        {{Kind::other, u"boom"_qs}, "未知网络异常：boom"},
        {{Kind::connectionError, u"x"_qs, 0, QNetworkReply::HostNotFoundError}, "DNS解析失败"},
        {{Kind::connectionError, u"x"_qs, 0, QNetworkReply::ConnectionRefusedError},
         "无法连接到服务器"},
        {{Kind::connectionError, u"x"_qs, 0, QNetworkReply::RemoteHostClosedError}, "连接被中断"},
        {{Kind::connectionError, u"Failed Host Lookup: 'a'"_qs}, "DNS解析失败"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Http::handlerException(c.error), QString::fromUtf8(c.message)) << c.message;

    const std::pair<const char *, const char *> fragments[] = {
        {"Network is unreachable", "无可用网络"},
        {"no internet here", "无可用网络"},
        {"FAILED HOST LOOKUP", "DNS解析失败"},
        {"could not find host", "DNS解析失败"},
        {"cannot resolve host", "DNS解析失败"},
        {"No such host is known", "DNS解析失败"},
        {"Connection refused", "无法连接到服务器"},
        {"operation timed out", "连接超时"},
        {"Software caused connection abort", "连接中断"},
        {"Connection reset by peer", "连接被中断"},
        // The first fragment in table order wins.
        {"connection refused, timed out", "无法连接到服务器"},
        {"weird", "网络连接失败：weird"},
    };
    for (const auto &[text, message] : fragments)
        EXPECT_EQ(HttpErrorText::connectionErrorMessage(QString::fromUtf8(text)),
                  QString::fromUtf8(message))
            << text;
}

TEST(HttpEnvelopeTest, ConnectivityKinds)
{
    EXPECT_FALSE(NetworkUtils::isConnected(QList<QString>{QStringLiteral("none")}));
    EXPECT_TRUE(
        NetworkUtils::isConnected(QList<QString>{QStringLiteral("none"), QStringLiteral("wifi")}));
    EXPECT_FALSE(NetworkUtils::isConnected(QList<QString>{}));
}

class HttpTest : public ServiceFixture
{
};

TEST_F(HttpTest, HeadersAndTheTokenGoOnlyToTheService)
{
    await(AppInfo::init());
    await(DeviceUtils::init());
    server.on("user/get", [](const auto &) {
        return TestHttpsServer::ok(Json{{"token", "t-new"}, {"id", 7}, {"nickName", "甲"}});
    });
    server.on("login/logout", [](const auto &) { return TestHttpsServer::ok(Json()); });

    // Signed out: the header goes with the empty text, on posts and on the upload alike.
    EXPECT_TRUE(await(Api::logout()).isSuccess());
    ASSERT_EQ(server.requests().size(), 1);
    const auto &out = server.requests().last();
    EXPECT_EQ(out.method, "POST");
    EXPECT_TRUE(out.headers.contains("authorization"));
    EXPECT_EQ(out.headers.value("authorization", "absent"), "");
    EXPECT_EQ(out.headers.value("user-agent"), "QuorvelDesktop quorvel_for_linux_v1.0.0");
    EXPECT_EQ(out.headers.value("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(out.body, "{}");
    EXPECT_FALSE(out.headers.contains("device-id"));
    server.on("oss/upload",
              [](const auto &) { return TestHttpsServer::ok(Json("https://cdn/x.jpg")); });
    QTemporaryDir files;
    QFile picture(files.filePath(QStringLiteral("p.jpg")));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly));
    picture.write("JPEGDATA");
    picture.close();
    ASSERT_TRUE(await(Api::uploadFile(picture.fileName())).isSuccess());
    EXPECT_EQ(server.requests().last().headers.value("authorization", "absent"), "");

    signIn(QStringLiteral("secret-token-1"));
    const Result<User> user = await(Api::getUserInfo());
    ASSERT_TRUE(user.isSuccess());
    EXPECT_EQ(user.data->nickName, QStringLiteral("甲"));
    const auto &in = server.requests().last();
    EXPECT_EQ(in.headers.value("authorization"), "secret-token-1");
    EXPECT_EQ(in.headers.value("device-id"), DeviceIdUtils::getDeviceId().toUtf8());
    EXPECT_EQ(in.headers.value("device-info"), "linux;linux;");

    // The sync's post goes from the network thread's manager, under the same hook.
    server.on("sync/all/v3",
              [](const auto &) { return TestHttpsServer::ok(SyncTableData().toJson()); });
    ASSERT_TRUE(await(Api::syncAll(SyncFrom{})).isSuccess());
    const auto &sync = server.requests().last();
    EXPECT_EQ(sync.path, "sync/all/v3");
    EXPECT_EQ(sync.headers.value("authorization"), "secret-token-1");
    EXPECT_EQ(sync.headers.value("user-agent"), "QuorvelDesktop quorvel_for_linux_v1.0.0");
    EXPECT_EQ(sync.headers.value("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(sync.headers.value("content-length"), QByteArray::number(sync.body.size()));

    // Another origin (same host, other port) never sees the token.
    TestHttpsServer other;
    ASSERT_TRUE(other.start());
    Http::setTestTrustedCertificates({server.certificate(), other.certificate()});
    other.on("/cover.jpg", [](const auto &) { return TestHttpsServer::raw("abc"); });
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("d/cover.jpg"));
    const Result<QString> got =
        await(Http::download({}, target, other.origin() + QStringLiteral("/cover.jpg")));
    ASSERT_TRUE(got.isSuccess()) << got.msg.toStdString();
    ASSERT_EQ(other.requests().size(), 1);
    EXPECT_FALSE(other.requests().first().headers.contains("authorization"));
    EXPECT_TRUE(other.requests().first().headers.contains("user-agent"));
}

TEST_F(HttpTest, TransportFailures)
{
    HttpTimeouts::setScaleForTesting(stallScale);
    server.on("status/500", [](const auto &) {
        return TestHttpsServer::raw(R"({"code":0,"msg":"m","data":"x"})", 500);
    });
    server.on("status/302", [](const auto &) {
        Reply r = TestHttpsServer::raw("", 302);
        r.headers.insert("Location", "/quorvel/app/elsewhere");
        return r;
    });
    server.on("silent", [](const auto &) {
        Reply r;
        r.mode = Reply::Mode::neverAnswer;
        return r;
    });
    server.on("drop", [](const auto &) {
        Reply r = TestHttpsServer::raw(QByteArray(20000, 'x'));
        r.mode = Reply::Mode::dropMidReply;
        return r;
    });
    server.on("elsewhere", [](const auto &) { return TestHttpsServer::ok(Json("moved")); });
    struct Case
    {
        const char *path;
        const char *message;
    };
    const Case cases[] = {
        {"status/500", "网络响应错误500"}, {"status/302", "网络响应错误302"},
        {"silent", "网络响应超时"},        {"drop", "连接被中断"},
        {"missing", "网络响应错误404"},
    };
    // The same from the UI thread's manager and, for a body of megabytes, the network thread's.
    for (const bool bulk : {false, true}) {
        for (const Case &c : cases) {
            HttpPostOptions o;
            if (bulk)
                o.bulkBody = [] {
                    return QByteArray("{}");
                };
            const Result<QString> r = await(Http::post<QString>(
                &Api::readText, Http::url(QString::fromLatin1(c.path)), std::move(o)));
            EXPECT_EQ(r.code, -1) << c.path << " bulk " << bulk;
            EXPECT_EQ(r.msg, QString::fromUtf8(c.message)) << c.path << " bulk " << bulk;
            EXPECT_FALSE(r.data) << c.path << " bulk " << bulk;
        }
    }
    // The redirect was not followed.
    EXPECT_TRUE(server.requestsTo("elsewhere").isEmpty());
}

TEST_F(HttpTest, StalledPhasesAndUntrustedPeers)
{
    HttpTimeouts::setScaleForTesting(stallScale);
    auto post = [](QByteArray body = {}, bool bulk = false) {
        HttpPostOptions o;
        if (bulk)
            o.bulkBody = [body] {
                return body;
            };
        else
            o.rawBody = std::move(body);
        return await(Http::post<QString>(&Api::readText, Http::url(QStringLiteral("x")), o));
    };
    for (const bool bulk : {false, true}) {
        server.setStallHandshake(true);
        EXPECT_EQ(post({}, bulk).msg, QStringLiteral("网络连接超时")) << "bulk " << bulk;
        server.setStallHandshake(false);

        // The server stops reading: the body stays stuck behind the kernel's buffers.
        server.setStopReading(true);
        EXPECT_EQ(post(QByteArray(16 * 1024 * 1024, 'a'), bulk).msg, QStringLiteral("网络请求超时"))
            << "bulk " << bulk;
        server.setStopReading(false);
    }

    // Without the test's trust the certificate is refused; verification is never turned off.
    Http::setTestTrustedCertificates({});
    EXPECT_EQ(post().msg, QStringLiteral("网络证书错误"));
    EXPECT_EQ(post({}, true).msg, QStringLiteral("网络证书错误"));

    // Nobody listens.
    const quint16 port = server.serverPort();
    server.close();
    KvStore::putString(QStringLiteral("serviceHost"),
                       QStringLiteral("https://127.0.0.1:%1").arg(port));
    EXPECT_EQ(post().msg, QStringLiteral("无法连接到服务器"));

    // Plain http is never spoken.
    KvStore::putString(QStringLiteral("serviceHost"),
                       QStringLiteral("http://127.0.0.1:%1").arg(port));
    EXPECT_EQ(post().code, -1);
}

TEST_F(HttpTest, ABodyOnAKeptAliveConnectionHasTheSendLimitNotTheConnectLimit)
{
    // Connect 500 ms; the body may stall for 1 s at a time, the reply for 3 s.
    HttpTimeouts::setScaleForTesting(0.1);
    server.setKeepAlive(true);
    // A slow line: 128 KiB every 10 ms, so 24 MiB take longer than the connect and the send
    // limits together.
    server.setReadPace(128 * 1024, 10);
    server.on("x", [](const TestHttpsServer::Request &request) {
        return TestHttpsServer::ok(Json(std::to_string(request.body.size())));
    });
    auto post = [](QByteArray body) {
        HttpPostOptions o;
        o.rawBody = std::move(body);
        o.sendTimeoutMs = 10'000;
        o.receiveTimeoutMs = 30'000;
        return await(Http::post<QString>(&Api::readText, Http::url(QStringLiteral("x")), o));
    };
    ASSERT_EQ(post("{}").data, QStringLiteral("2"));

    const qsizetype large = 24 * 1024 * 1024;
    const Result<QString> slow = post(QByteArray(large, 'b'));
    EXPECT_EQ(slow.msg, QStringLiteral("ok"));
    EXPECT_EQ(slow.data, QString::number(large));
    ASSERT_EQ(server.requests().size(), 2);
    EXPECT_EQ(server.requests()[1].connection, server.requests()[0].connection);
    EXPECT_GT(server.requests()[1].readMs, 1000) << "the upload was quicker than the limits";

    // The same connection stops taking the body: the send limit ends it.
    server.setStopReading(true);
    EXPECT_EQ(post(QByteArray(large, 'c')).msg, QStringLiteral("网络请求超时"));
}

TEST_F(HttpTest, DownloadAndUpload)
{
    const QByteArray picture(300000, 'p');
    server.on("/files/a.bin", [&](const auto &) { return TestHttpsServer::raw(picture); });
    server.on("oss/upload", [](const TestHttpsServer::Request &request) {
        const bool named = request.body.contains("name=\"file\"; filename=\"封面.jpg\"") &&
                           request.body.contains("JPEGDATA");
        return named ? TestHttpsServer::ok(Json("https://cdn/x.jpg"))
                     : TestHttpsServer::raw(R"({"code":2,"msg":"bad form"})");
    });
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("a.bin"));
    qint64 lastReceived = 0;
    const Result<QString> got =
        await(Http::download([&](qint64 received, qint64) { lastReceived = received; }, target,
                             server.origin() + QStringLiteral("/files/a.bin")));
    ASSERT_TRUE(got.isSuccess());
    EXPECT_EQ(got.msg, QStringLiteral("下载成功"));
    EXPECT_EQ(*got.data, target);
    EXPECT_EQ(lastReceived, picture.size());
    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), picture);

    const QString broken = dir.filePath(QStringLiteral("b.bin"));
    const Result<QString> failed =
        await(Http::download({}, broken, server.origin() + QStringLiteral("/files/none")));
    EXPECT_EQ(failed.msg, QStringLiteral("下载失败：网络响应错误404"));
    EXPECT_FALSE(QFile::exists(broken));

    const QString cover = dir.filePath(QStringLiteral("封面.jpg"));
    QFile out(cover);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("JPEGDATA");
    out.close();
    const Result<QString> uploaded = await(Api::uploadFile(cover));
    ASSERT_TRUE(uploaded.isSuccess()) << uploaded.msg.toStdString();
    EXPECT_EQ(*uploaded.data, QStringLiteral("https://cdn/x.jpg"));
    EXPECT_EQ(await(Api::uploadFile(dir.filePath(QStringLiteral("none.jpg")))).code, -1);
}

TEST_F(HttpTest, ASlowDownloadSucceedsWhileEachPieceComesInTime)
{
    // Receive 1.2 s of silence at most; the whole file takes about twice that.
    HttpTimeouts::setScaleForTesting(0.2);
    QByteArray file;
    for (int i = 0; i < 12; ++i)
        file += QByteArray(8 * 1024, char('a' + i));
    server.on("/files/slow.bin", [&](const auto &) {
        Reply r = TestHttpsServer::raw(file);
        r.chunkBytes = 8 * 1024;
        r.chunkIntervalMs = 200;
        return r;
    });
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("slow.bin"));
    QElapsedTimer took;
    took.start();
    const Result<QString> got =
        await(Http::download({}, target, server.origin() + QStringLiteral("/files/slow.bin")));
    ASSERT_TRUE(got.isSuccess()) << got.msg.toStdString();
    ASSERT_GT(took.elapsed(), 1200) << "the download was quicker than the receive limit";
    QFile saved(target);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), file);
}

TEST_F(HttpTest, EveryOperationWithItsPathBodyAndReader)
{
    // Every operation answered with code 0 and no data: the "always" readers succeed.
    server.on("sms/check",
              [](const auto &) { return TestHttpsServer::raw(R"({"code":0,"msg":"m"})"); });
    for (const char *path :
         {"login/logout", "user/updateNickName", "user/updateAvatar", "user/deleteAccount",
          "user/bindPhone", "user/bindThird", "user/unBind", "login/getSmsCode", "login/phone",
          "user/get", "update/check", "config/get", "user/deleteAccount/check", "sync/all/v3",
          "login/wxWeb", "login/qqWeb", "login/apple"})
        server.on(path,
                  [](const auto &) { return TestHttpsServer::raw(R"({"code":0,"msg":"m"})"); });

    struct Case
    {
        const char *path;
        std::function<bool()> call;
        bool success;
        const char *body;
    };
    const QString p = QStringLiteral("13800000000");
    const Case cases[] = {
        {"login/logout", [] { return await(Api::logout()).isSuccess(); }, true, "{}"},
        {"user/updateNickName",
         [] { return await(Api::updateNickName(QStringLiteral("乙"))).isSuccess(); }, true,
         R"({"nickName":"乙"})"},
        {"user/updateAvatar",
         [] { return await(Api::updateAvatar(QStringLiteral("https://a"))).isSuccess(); }, true,
         R"({"avatar":"https://a"})"},
        {"user/deleteAccount", [] { return await(Api::deleteAccount()).isSuccess(); }, true, "{}"},
        {"user/bindPhone",
         [p] { return await(Api::bindPhone(p, QStringLiteral("1234"))).isSuccess(); }, true,
         R"({"phone":"13800000000","smsCode":"1234"})"},
        {"sms/check",
         [p] { return await(Api::checkSmsCode(p, QStringLiteral("1234"))).isSuccess(); }, true,
         R"({"phone":"13800000000","smsCode":"1234"})"},
        {"user/bindThird",
         [] {
             return await(Api::bindThirdLogin(QStringLiteral("wx"), QStringLiteral("c")))
                 .isSuccess();
         },
         true, R"({"type":"wx","authInfo":"c"})"},
        {"user/unBind", [] { return await(Api::unBind(QStringLiteral("qq"))).isSuccess(); }, true,
         R"({"type":"qq"})"},
        {"login/getSmsCode", [p] { return await(Api::sendSmsCaptcha(p)).isSuccess(); }, false,
         R"({"phone":"13800000000"})"},
        {"login/phone",
         [p] { return await(Api::loginByPhone(p, QStringLiteral("9"))).isSuccess(); }, false,
         R"({"phone":"13800000000","code":"9"})"},
        {"login/wxWeb", [] { return await(Api::loginByWxWeb(QStringLiteral("w"))).isSuccess(); },
         false, R"({"code":"w"})"},
        {"login/qqWeb", [] { return await(Api::loginByQQWeb(QStringLiteral("q"))).isSuccess(); },
         false, R"({"code":"q"})"},
        {"login/apple",
         [] {
             return await(Api::loginByApple(Json{{"identityToken", "i"}})).isSuccess();
         },
         false, R"({"identityToken":"i"})"},
        {"user/get", [] { return await(Api::getUserInfo()).isSuccess(); }, false, "{}"},
        {"config/get",
         [] {
             AppInfoBean info;
             info.appVersion = QStringLiteral("1");
             return await(Api::getAppConfig(info)).isSuccess();
         },
         false,
         R"({"userId":null,"utdid":"","appVersion":"1","sysVersion":"","deviceManufacturer":"","deviceModel":"","splashAdInfo":""})"},
        {"update/check",
         [] { return await(Api::checkAppUpdate(QStringLiteral("1.0.0"))).isSuccess(); }, false, ""},
        {"user/deleteAccount/check",
         [] {
             return await(Api::checkDeleteAccount({{Sync{QStringLiteral("b"), QString(), 5}}}))
                 .isSuccess();
         },
         false, R"({"bookSyncs":[{"id":"b","sync":"","updateTime":5}]})"},
        {"sync/all/v3", [] { return await(Api::syncAll(SyncFrom{})).isSuccess(); }, false, nullptr},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.call(), c.success) << c.path;
        ASSERT_FALSE(server.requests().isEmpty());
        const auto &request = server.requests().last();
        EXPECT_EQ(request.path, QByteArray(c.path));
        if (c.body) {
            EXPECT_EQ(request.body, QByteArray(c.body)) << c.path;
        }
    }
    EXPECT_EQ(server.requestsTo("update/check").last().query, "type=linux&version=1.0.0");
    EXPECT_EQ(
        server.requestsTo("sync/all/v3").last().body,
        R"({"data":{"groups":[],"books":[],"volumes":[],"articles":[],"recycles":[],"stats":[]},)"
        R"("syncs":{"groupSyncs":[],"bookSyncs":[],"volumeSyncs":[],"articleSyncs":[],"recycleSyncs":[],"statSyncs":[]}})");
    EXPECT_EQ(server.requestsTo("sync/all/v3").size(), 1);
    for (const char *device :
         {"login/phone", "login/wxWeb", "login/qqWeb", "login/apple", "user/get"})
        EXPECT_TRUE(server.requestsTo(device).last().headers.contains("device-id")) << device;
}

TEST_F(HttpTest, DeviceIdIsMadeOnceAndAfterRemoval)
{
    const QString first = DeviceIdUtils::getDeviceId();
    EXPECT_EQ(first.size(), 32);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(first).hasMatch());
    EXPECT_EQ(DeviceIdUtils::getDeviceId(), first);
    KvStore::remove(QStringLiteral("deviceId"));
    const QString second = DeviceIdUtils::getDeviceId();
    EXPECT_NE(second, first);
    EXPECT_EQ(KvStore::getString(QStringLiteral("deviceId"), QString()), second);
}
