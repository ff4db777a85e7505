#include "core/setting/kv_store.h"
#include "features/about/about_page.h"
#include "features/login/login_assets.h"
#include "features/main/main_assets.h"
#include "features/mine/phone_pages_fixture.h"
#include "widgets/qv_assets.h"
#include "widgets/qv_container.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_image.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_switch.h"
#include "widgets/qv_toast_overlay.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

namespace {
// Records the addresses handed to the system browser.
class BrowserCatcher final : public QObject
{
    Q_OBJECT
public:
    QStringList opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened << url.toString(); }
};

class AboutPageTest : public PhonePagesFixture
{
protected:
    void SetUp() override
    {
        PhonePagesFixture::SetUp();
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        PhonePagesFixture::TearDown();
    }

    AboutPage *open(QSize size = kPhone)
    {
        return push<AboutPage>([] { return new AboutPage; }, size);
    }
    QString toast() const { return window->toastOverlay()->currentText(); }

    static QStringList texts(const QWidget *widget)
    {
        QStringList all;
        for (const QvText *text : widget->findChildren<QvText *>())
            all << text->text();
        return all;
    }

    BrowserCatcher catcher;
};
} // namespace

TEST_F(AboutPageTest, CardsRowsAndTextsInTheirOrderAtBothSizes)
{
    for (QSize size : {kPhone, kDesktop}) {
        SCOPED_TRACE(size.width());
        AboutPage *page = open(size);
        EXPECT_EQ(topRouteName(), QStringLiteral("AboutPage"));
        EXPECT_EQ(page->cardTitles(), strs({"", "联系我们", "政策与协议", "隐私设置"}));
        QStringList names;
        for (const QvItem *item : page->findChildren<QvItem *>())
            names << item->nameText()->text();
        EXPECT_EQ(names,
                  strs({"检查更新", "版本说明", "墨屿官网", "微信公众号", "电子邮箱", "隐私政策",
                        "个人信息收集清单", "第三方信息共享清单", "用户协议", "个性化广告推荐"}));
        EXPECT_EQ(page->row(QStringLiteral("墨屿官网"))->valueText()->text(),
                  QStringLiteral("https://www.quorvel.com"));
        EXPECT_EQ(page->row(QStringLiteral("微信公众号"))->valueText()->text(),
                  QStringLiteral("支持反馈与咨询"));
        EXPECT_EQ(page->row(QStringLiteral("电子邮箱"))->valueText()->text(),
                  QStringLiteral("support@quorvel.com"));
        EXPECT_EQ(page->row(QStringLiteral("个性化广告推荐"))->subtitleText()->text(),
                  QStringLiteral("关闭后看到的广告数量不变，广告相关度会降低。"));
        EXPECT_EQ(page->versionText()->text(), QStringLiteral("墨屿写作 v1.0.0"));
        EXPECT_EQ(page->filingText()->text(),
                  QStringLiteral("APP备案号：浙ICP备2024000001号-2A  >"));
        const QStringList shown = texts(page);
        EXPECT_TRUE(shown.contains(QStringLiteral("关于我们")));
        EXPECT_TRUE(shown.contains(QStringLiteral("让每一个故事都有归处")));
        EXPECT_TRUE(
            shown.contains(QStringLiteral("Copyright © 2026 墨屿写作 All Rights Reserved")));
        expectNothingClipped(page);
        window.reset();
    }
}

TEST_F(AboutPageTest, LinkRowsOpenTheirPagesOfTheWebSite)
{
    struct Case
    {
        const char *row;
        const char *address; // "" when nothing opens
    };
    const Case cases[] = {{"检查更新", ""},
                          {"版本说明", "https://www.quorvel.com/#/version/pc"},
                          {"墨屿官网", "https://www.quorvel.com"},
                          {"隐私政策", "https://www.quorvel.com/page/agreement.html"},
                          {"个人信息收集清单", "https://www.quorvel.com/page/infoList.html"},
                          {"第三方信息共享清单", "https://www.quorvel.com/page/sdkList.html"},
                          {"用户协议", "https://www.quorvel.com/page/agreementUser.html"}};
    AboutPage *page = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        catcher.opened.clear();
        click(page->row(QString::fromUtf8(c.row)));
        EXPECT_EQ(catcher.opened,
                  *c.address ? QStringList{QString::fromUtf8(c.address)} : QStringList{});
        EXPECT_EQ(topRouteName(), QStringLiteral("AboutPage"));
    }
    catcher.opened.clear();
    click(page->filingText());
    EXPECT_EQ(catcher.opened, strs({"https://beian.miit.gov.cn"}));
}

TEST_F(AboutPageTest, ContactRowsCopyAndExplain)
{
    struct Case
    {
        const char *row;
        const char *copied;
        const char *title;
        const char *message;
    };
    const Case cases[] = {{"微信公众号", "墨屿写作", "公众号已复制",
                           "打开微信搜索关注后，可以给客服留言反馈与咨询。"},
                          {"电子邮箱", "support@quorvel.com", "邮箱地址已复制",
                           "请使用您自己的邮箱发送邮件联系我们。"}};
    AboutPage *page = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        QGuiApplication::clipboard()->clear();
        click(page->row(QString::fromUtf8(c.row)));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.copied));
        Route *dialog = window->navigator()->currentRoute();
        ASSERT_NE(topRouteName(), QStringLiteral("AboutPage"));
        const QStringList shown = texts(dialog->content());
        for (const char *text : {c.title, c.message})
            EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << text;
        auto *message = qobject_cast<QvMessageDialog *>(dialog->content());
        if (!message)
            message = dialog->content()->findChild<QvMessageDialog *>();
        ASSERT_TRUE(message);
        EXPECT_EQ(message->button()->text(), QStringLiteral("我知道了"));
        dialog->close();
        settle();
    }
}

TEST_F(AboutPageTest, ThePersonalisedAdSwitchStoresAndSaysARestartIsNeeded)
{
    AboutPage *page = open();
    QvSwitch *ads = page->adSwitch();
    EXPECT_TRUE(ads->value());
    click(ads);
    EXPECT_FALSE(ads->value());
    EXPECT_FALSE(KvStore::getBool(QStringLiteral("PrivacySettings_personalizedAd"), true));
    EXPECT_EQ(toast(), QStringLiteral("设置成功，重启APP后生效"));
    click(ads);
    EXPECT_TRUE(ads->value());
    EXPECT_TRUE(KvStore::getBool(QStringLiteral("PrivacySettings_personalizedAd"), false));
}

TEST_F(AboutPageTest, ALongPressOnTheVersionShowsTheVersionDetails)
{
    AboutPage *page = open();
    click(page->versionBox());
    EXPECT_EQ(topRouteName(), QStringLiteral("AboutPage")) << "a short tap shows nothing";
    longPress(page->versionBox());
    ASSERT_NE(topRouteName(), QStringLiteral("AboutPage"));
    EXPECT_TRUE(texts(window->navigator()->currentRoute()->content())
                    .contains(QStringLiteral("APP版本信息")));
}

#include "about_page_test.moc"

// One mark for the whole application: the about page, the lock screen (both
// "assets/logos/logo.png"), the header and the login dialog's logo above its lettering.
TEST_F(AboutPageTest, TheLogoIsTheApplicationsMarkAsInTheHeaderAndTheLoginDialog)
{
    AboutPage *page = open();
    QvImage *logo = nullptr;
    for (QvImage *image : page->findChildren<QvImage *>()) {
        if (image->source() == QStringLiteral("assets/logos/logo.png"))
            logo = image;
    }
    ASSERT_TRUE(logo) << "the about page shows no logo";
    MainAssets::ensureLoaded();
    LoginAssets::ensureLoaded();
    const QSize size(96, 96);
    const QImage header = QvAssets::load(QStringLiteral("assets/logos/logo_round.svg"), size)
                              .convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(header.isNull());
    // The login logo is 126 x 90 with the 48-wide mark at (39, 4); drawn twice as large.
    const auto loginMark = [&](const char *path) {
        return QvAssets::load(QString::fromLatin1(path), QSize(252, 180))
            .copy(QRect(QPoint(78, 8), size))
            .convertToFormat(QImage::Format_ARGB32);
    };
    const struct
    {
        const char *name;
        QImage image;
    } marks[] = {
        {"about page and lock screen",
         QvAssets::load(logo->source(), size).convertToFormat(QImage::Format_ARGB32)},
        {"login, light", loginMark("assets/logos/logo_text_center.png")},
        {"login, dark", loginMark("assets/logos/logo_text_center_dark.png")},
    };
    for (const auto &mark : marks) {
        ASSERT_EQ(mark.image.size(), size) << mark.name;
        int differing = 0;
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QColor a = header.pixelColor(x, y);
                const QColor b = mark.image.pixelColor(x, y);
                if (qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) +
                        qAbs(a.blue() - b.blue()) + qAbs(a.alpha() - b.alpha()) >
                    24)
                    ++differing;
            }
        }
        EXPECT_LT(differing, 20) << mark.name;
    }
}
