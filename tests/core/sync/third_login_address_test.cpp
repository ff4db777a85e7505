#include "core/config/third_login_config.h"
#include "core/user/third_login_address.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(ThirdLoginAddressTest, AuthorisationAddressesAsTheServicesExpect)
{
    const QString redirect = QStringLiteral("https://www.quorvel.com/page/thirdLogin.html");
    EXPECT_EQ(ThirdLoginAddress::wx(redirect, QStringLiteral("S1")),
              ThirdLoginConfig::current().wxWebHost + QStringLiteral("/connect/qrconnect?appid=") +
                  ThirdLoginConfig::current().wxAppId +
                  QStringLiteral("&redirect_uri=https://www.quorvel.com/page/thirdLogin.html"
                                 "&response_type=code&scope=snsapi_login&state=S1"
                                 "&connect_redirect=1#wechat_redirect"));
    EXPECT_EQ(
        ThirdLoginAddress::qq(redirect, QStringLiteral("S2")),
        ThirdLoginConfig::current().qqWebHost +
            QStringLiteral("/oauth2.0/authorize?response_type=code&client_id=") +
            ThirdLoginConfig::current().qqAppId +
            QStringLiteral("&redirect_uri=https://www.quorvel.com/page/thirdLogin.html&state=S2"));
    // Characters that may not stand in an address are encoded; reserved ones stay.
    EXPECT_TRUE(
        ThirdLoginAddress::qq(QStringLiteral("https://h/页 面?a=1"), QStringLiteral("s"))
            .contains(QStringLiteral("redirect_uri=https://h/%E9%A1%B5%20%E9%9D%A2?a=1&state=s")));
    EXPECT_FALSE(ThirdLoginAddress::qq(redirect, QStringLiteral("s")).contains(u'#'));
}

TEST(ThirdLoginAddressTest, StatesAreFreshLettersAndDigits)
{
    const QString a = ThirdLoginAddress::newState();
    const QString b = ThirdLoginAddress::newState();
    EXPECT_NE(a, b);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Za-z0-9]{32}$")).match(a).hasMatch())
        << a.toStdString();
}

TEST(ThirdLoginAddressTest, TheWatcherTakesOnlyThisAttemptsRedirect)
{
    const QString redirect = QStringLiteral("https://www.quorvel.com/page/thirdLogin.html");
    const QString state = QStringLiteral("Abc123");
    struct Case
    {
        const char *address;
        bool done;
        const char *code; // nullptr: ignored
    };
    const Case cases[] = {
        {"https://www.quorvel.com/page/thirdLogin.html?code=C1&state=Abc123", false, "C1"},
        {"https://WWW.quorvel.com:443/page/thirdLogin.html?state=Abc123&code=C%201", false, "C 1"},
        {"https://www.quorvel.com/page/thirdLogin.html?code=C1&state=Abc123", true, nullptr},
        {"https://www.quorvel.com/page/thirdLogin.html?code=C1&state=abc123", false, nullptr},
        {"https://www.quorvel.com/page/thirdLogin.html?code=C1&state=Abc1234", false, nullptr},
        {"https://www.quorvel.com/page/thirdLogin.html?code=C1", false, nullptr},
        {"https://www.quorvel.com/page/thirdLogin.html?state=Abc123", false, nullptr},
        {"https://www.quorvel.com/page/thirdLogin.htmlx?code=C1&state=Abc123", false, nullptr},
        {"https://www.quorvel.com.evil.net/page/thirdLogin.html?code=C1&state=Abc123", false,
         nullptr},
        {"https://www.quorvel.com@evil.net/page/thirdLogin.html?code=C1&state=Abc123", false,
         nullptr},
        {"http://www.quorvel.com/page/thirdLogin.html?code=C1&state=Abc123", false, nullptr},
        {"https://www.quorvel.com:8443/page/thirdLogin.html?code=C1&state=Abc123", false, nullptr},
        {"https://open.weixin.qq.com/connect/qrconnect?redirect_uri=https://www.quorvel.com/page/"
         "thirdLogin.html?code=C1&state=Abc123",
         false, nullptr},
        {"", false, nullptr},
    };
    for (const Case &c : cases) {
        const auto code =
            ThirdLoginAddress::watch(QString::fromUtf8(c.address), redirect, state, c.done);
        if (c.code) {
            ASSERT_TRUE(code) << c.address;
            EXPECT_EQ(*code, QString::fromUtf8(c.code));
        } else {
            EXPECT_FALSE(code) << c.address;
        }
    }
}
