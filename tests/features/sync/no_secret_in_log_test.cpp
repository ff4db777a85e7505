#include "core/document/qv_text_editing_controller.h"
#include "core/http/api.h"
#include "core/utils/catch_utils.h"
#include "features/login/login_page.h"
#include "features/login/login_page_logic.h"
#include "features/login/sms_code_logic.h"
#include "features/user/account_ui_fixture.h"
#include "widgets/qv_dialog/qv_dialog.h"

#include <QDirIterator>
#include <QFile>
#include <QMutex>

namespace {
using Json = nlohmann::ordered_json;
using Reply = TestHttpsServer::Reply;

// Every message Qt's logging sees, from any thread, while the test runs.
QMutex g_lock;
QStringList g_logged;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    {
        QMutexLocker locker(&g_lock);
        g_logged << text;
    }
    if (g_previous)
        g_previous(type, context, text);
}

const QString kToken = QStringLiteral("tok-SECRET-4711");
const QString kPhone = QStringLiteral("13987654321");
const QString kCode = QStringLiteral("246810");
const QString kText = QStringLiteral("只在正文里的秘密句子");
} // namespace

class NoSecretInLogTest : public AccountUiFixture
{
protected:
    void SetUp() override
    {
        AccountUiFixture::SetUp();
        g_logged.clear();
        g_previous = qInstallMessageHandler(collect);
    }
    void TearDown() override
    {
        qInstallMessageHandler(g_previous);
        AccountUiFixture::TearDown();
    }

    // What reached the writer or a log: toasts, dialogs, Qt's messages and the error log files.
    QStringList seen() const
    {
        QStringList all = toasts + messages;
        {
            QMutexLocker locker(&g_lock);
            all += g_logged;
        }
        CatchUtils::flush();
        QDirIterator files(CatchUtils::logFolder(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly))
                all << QString::fromUtf8(file.readAll());
        }
        return all;
    }
};

TEST_F(NoSecretInLogTest, SignInSmsAndAFailingSyncShowAndLogNoSecret)
{
    // The service's answers never quote what was sent; the client must not either.
    server.on("login/getSmsCode", [](const auto &) {
        return TestHttpsServer::envelope(9, QStringLiteral("发送过于频繁"), nullptr);
    });
    server.on("sms/check", [](const auto &) {
        Reply r = TestHttpsServer::raw(QByteArray(20000, 'x'));
        r.mode = Reply::Mode::dropMidReply;
        return r;
    });
    server.on("user/bindPhone", [](const auto &) { return TestHttpsServer::raw("{}", 500); });
    int attempts = 0;
    server.on("login/phone", [&attempts](const auto &) {
        switch (++attempts) {
        case 1:
            return TestHttpsServer::envelope(4, QStringLiteral("验证码错误"), nullptr);
        case 2: // a token of the wrong type: the reader fails
            return TestHttpsServer::ok(Json{{"token", 4711}, {"id", 77}});
        default:
            return TestHttpsServer::ok(
                Json{{"token", kToken.toStdString()}, {"id", 77}, {"nickName", "新人"}});
        }
    });
    int syncs = 0;
    server.on("sync/all/v3", [&syncs](const TestHttpsServer::Request &request) {
        // A failing service that quotes the request in its error page, then a wrong list.
        if (++syncs == 1)
            return TestHttpsServer::raw(request.body, 500);
        return TestHttpsServer::ok(Json{{"books", "not a list"}});
    });
    server.on("config/get", [](const auto &) { return TestHttpsServer::ok(Json::object()); });
    putArticle(QStringLiteral("a1"), "add", kText);

    QPointer<QvDialog> dialog = LoginPage::start();
    ASSERT_TRUE(dialog);
    auto *page = qobject_cast<LoginPage *>(dialog->body());
    ASSERT_TRUE(page);
    page->logic()->agreed.set(true);
    page->logic()->showPhoneLogin.set(true);
    await(page->smsCode()->sendSmsCaptcha(kPhone));
    EXPECT_FALSE(toasts.isEmpty());
    page->logic()->phoneController()->setText(kPhone);
    page->logic()->codeController()->setText(kCode);
    for (int i = 0; i < 3 && !UserUtils::hasLogin(); ++i) {
        await(page->logic()->login(LoginType::phone));
        clock.advance(1000);
    }
    ASSERT_TRUE(UserUtils::hasLogin());
    EXPECT_EQ(attempts, 3);
    // The sign-in's own run fails with a 500; a tapped run fails on the wrong list.
    waitUntil([&] { return syncs == 1 && !SyncUtils::isSyncing().get(); });
    EXPECT_FALSE(await(SyncUtils::syncAll(true)).success);
    EXPECT_EQ(syncs, 2);
    EXPECT_FALSE(await(Api::checkSmsCode(kPhone, kCode)).isSuccess());
    EXPECT_FALSE(await(Api::bindPhone(kPhone, kCode)).isSuccess());

    // Each request did carry its secrets, so their absence below means something.
    ASSERT_TRUE(server.requestsTo("login/phone").last().body.contains(kCode.toUtf8()));
    ASSERT_EQ(server.requestsTo("sync/all/v3").last().headers.value("authorization"),
              kToken.toUtf8());
    ASSERT_TRUE(server.requestsTo("sync/all/v3").last().body.contains(kText.toUtf8()));

    const QStringList all = seen();
    EXPECT_TRUE(std::any_of(all.cbegin(), all.cend(), [](const QString &s) {
        return s.startsWith(QStringLiteral("Exception："));
    })) << "the failures were logged somewhere else";
    for (const QString &secret : {kToken, kPhone, kCode, kText}) {
        for (const QString &line : all)
            EXPECT_FALSE(line.contains(secret))
                << secret.toStdString() << " in: " << line.toStdString();
    }
}
