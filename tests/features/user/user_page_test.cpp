#include "core/utils/async_utils.h"
#include "core/utils/path_utils.h"
#include "features/settings/app_update_dialog.h"
#include "features/user/account_ui_fixture.h"
#include "features/user/user_page_desktop.h"
#include "platform/qv_default_cache_manager.h"
#include "support/hostile_pictures.h"
#include "widgets/qv_image.h"
#include "widgets/qv_text.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QProgressBar>

using Json = nlohmann::ordered_json;

namespace {
QString valueOf(QWidget *row)
{
    if (!row)
        return {};
    auto *value = row->findChild<QvText *>(QStringLiteral("value"));
    return value ? value->text() : QString();
}
} // namespace

class UserPageTest : public AccountUiFixture
{
protected:
    UserPageDesktop *showPage()
    {
        auto *page = new UserPageDesktop;
        navigator()->push(page, RouteOptions{});
        TestUtils::drainEvents();
        return page;
    }
};

TEST_F(UserPageTest, SignedOutThenTheRowsOfTheSignedInWriter)
{
    UserPageDesktop *page = showPage();
    EXPECT_EQ(page->row(QStringLiteral("昵称")), nullptr);
    EXPECT_FALSE(page->findChildren<QvText *>().isEmpty());
    EXPECT_EQ(page->findChildren<QvText *>().first()->text(), QStringLiteral("未登录"));
    grab(QStringLiteral("user_signed_out"));
    setDark(true);
    grab(QStringLiteral("user_signed_out"));
    setDark(false);

    UserUtils::saveUserToLocal(*User::fromMap(Json{{"token", "t"},
                                                   {"id", 4711},
                                                   {"nickName", "写书人"},
                                                   {"phone", "13812345678"},
                                                   {"qqUnionid", "q"},
                                                   {"createTime", localMs(2024, 5, 6, 10)}}));
    TestUtils::drainEvents();
    EXPECT_EQ(valueOf(page->row(QStringLiteral("昵称"))), QStringLiteral("写书人"));
    EXPECT_EQ(valueOf(page->row(QStringLiteral("用户ID"))), QStringLiteral("4711"));
    EXPECT_EQ(valueOf(page->row(QStringLiteral("注册日期"))), QStringLiteral("2024-05-06"));
    EXPECT_EQ(valueOf(page->row(QStringLiteral("已绑定登录方式"))),
              QStringLiteral("138****5678、QQ"));
    for (const char *label :
         {"头像", "昵称", "用户ID", "注册日期", "已绑定登录方式", "注销账号", "操作"}) {
        QWidget *row = page->row(QString::fromUtf8(label));
        ASSERT_NE(row, nullptr) << label;
        EXPECT_EQ(row->height(), 54) << label;
    }
    EXPECT_EQ(page->avatar()->source(), QStringLiteral("assets/images/img_avatar_default.png"));
    grab(QStringLiteral("user_signed_in"));
    setDark(true);
    grab(QStringLiteral("user_signed_in"));
    setDark(false);

    // The notices only tell; no request is made.
    const qsizetype requests = server.requests().size();
    QWidget *explain = page->row(QStringLiteral("已绑定登录方式"))->findChildren<QvText *>().last();
    QTest::mouseClick(explain, Qt::LeftButton, {}, explain->rect().center());
    EXPECT_EQ(messages.last(),
              QStringLiteral("提示|出于安全考虑，请在手机端绑定、解绑或变更登录方式。"));
    EXPECT_EQ(server.requests().size(), requests);
}

TEST_F(UserPageTest, TheAvatarComesFromTheServerAndFollowsTheUser)
{
    QImage picture(64, 64, QImage::Format_ARGB32);
    picture.fill(QColor(0xE5, 0x39, 0x35));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    server.on("/avatar/a.png", [png](const auto &) {
        TestHttpsServer::Reply r = TestHttpsServer::raw(png);
        r.headers["Content-Type"] = "image/png";
        return r;
    });
    UserUtils::saveUserToLocal(*User::fromMap(Json{{"token", "t"}, {"id", 1}, {"nickName", "甲"}}));
    UserPageDesktop *page = showPage();
    const QString address = server.origin() + QStringLiteral("/avatar/a.png");
    UserUtils::saveUserToLocal(*User::fromMap(
        Json{{"token", "t"}, {"id", 1}, {"nickName", "乙"}, {"avatar", address.toStdString()}}));
    TestUtils::drainEvents();
    EXPECT_EQ(valueOf(page->row(QStringLiteral("昵称"))), QStringLiteral("乙"));
    ASSERT_EQ(page->avatar()->source(), address);
    ASSERT_TRUE(
        QTest::qWaitFor([page] { return page->avatar()->state() == QvImage::State::Shown; }, 8000));
    EXPECT_EQ(page->avatar()->image().pixelColor(10, 10), QColor(0xE5, 0x39, 0x35));
    EXPECT_TRUE(server.requestsTo("/avatar/a.png").last().headers.value("authorization").isEmpty());
    // Kept in the private cache folder, readable by the user alone.
    const QString cached = QvDefaultCacheManager::instance().cachedFile(QUrl(address));
    ASSERT_FALSE(cached.isEmpty());
    EXPECT_TRUE(cached.startsWith(PathUtils::temporaryPath() + u'/'));
    EXPECT_EQ(QFileInfo(cached).permissions() & 0x7077, PathUtils::privateFile);
    EXPECT_EQ(QFileInfo(QFileInfo(cached).absolutePath()).permissions() & 0x7077,
              PathUtils::privateFile | QFile::ExeOwner);

    // An avatar that claims 60000 x 60000 pixels is not decoded: the default picture.
    server.on("/avatar/huge.png", [](const auto &) {
        TestHttpsServer::Reply r = TestHttpsServer::raw(HostilePictures::png(60000, 60000));
        r.headers["Content-Type"] = "image/png";
        return r;
    });
    const QString huge = server.origin() + QStringLiteral("/avatar/huge.png");
    UserUtils::saveUserToLocal(*User::fromMap(
        Json{{"token", "t"}, {"id", 1}, {"nickName", "丙"}, {"avatar", huge.toStdString()}}));
    TestUtils::drainEvents();
    ASSERT_EQ(page->avatar()->source(), huge);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !server.requestsTo("/avatar/huge.png").isEmpty() &&
                   page->avatar()->state() == QvImage::State::Placeholder;
        },
        8000));
    auto *fallback = page->avatar()->findChild<QvImage *>();
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->source(), QStringLiteral("assets/images/img_avatar_default.png"));
    EXPECT_TRUE(fallback->isVisible());
}

class AppUpdateDialogTest : public AccountUiFixture
{
};

TEST_F(AppUpdateDialogTest, TheFooterFollowsTheDownload)
{
    EXPECT_EQ(AppUpdateDialog::percentText(0.375, true), QStringLiteral("37.50%"));
    EXPECT_EQ(AppUpdateDialog::percentText(0, false), QStringLiteral("--"));
    AppUpdateBean record;
    record.version = QStringLiteral("2.1.0");
    record.size = QStringLiteral("86.4MB");
    record.info =
        QStringLiteral("1. 新增章节历史对比\n2. 修复同步时偶发的卡顿\n3. 优化夜间模式下的配色");
    AppUpdateUtils::status().set(DownloadStatus::ready);
    AppUpdateUtils::progress().set(0);
    AppUpdateUtils::totalKnown().set(true);
    AppUpdateDialog *dialog = AppUpdateDialog::show(record);
    ASSERT_NE(dialog, nullptr);
    TestUtils::drainEvents();
    EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("开始下载"));
    EXPECT_TRUE(dialog->laterButton()->isVisible());
    for (bool dark : {false, true}) {
        setDark(dark);
        AppUpdateUtils::status().set(DownloadStatus::ready);
        AppUpdateUtils::progress().set(0);
        grab(QStringLiteral("update_ready"));
        AppUpdateUtils::status().set(DownloadStatus::downloading);
        AppUpdateUtils::progress().set(0.4236);
        TestUtils::drainEvents();
        EXPECT_EQ(dialog->percentText()->text(), QStringLiteral("42.36%"));
        EXPECT_FALSE(dialog->laterButton()->isVisible());
        EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("下载中"));
        grab(QStringLiteral("update_downloading"));
        AppUpdateUtils::status().set(DownloadStatus::fail);
        TestUtils::drainEvents();
        EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("重新下载"));
        grab(QStringLiteral("update_failed"));
        AppUpdateUtils::progress().set(1);
        AppUpdateUtils::status().set(DownloadStatus::success);
        TestUtils::drainEvents();
        EXPECT_EQ(dialog->confirmButton()->text(), QStringLiteral("安装"));
        grab(QStringLiteral("update_installed"));
    }
    setDark(false);
    AppUpdateUtils::status().set(DownloadStatus::downloading);
    AppUpdateUtils::totalKnown().set(false);
    TestUtils::drainEvents();
    EXPECT_EQ(dialog->progressBar()->maximum(), 0); // indeterminate
    EXPECT_EQ(dialog->percentText()->text(), QStringLiteral("--"));
    AppUpdateUtils::status().set(DownloadStatus::ready);
    AppUpdateUtils::totalKnown().set(true);
    AppUpdateUtils::progress().set(0);
}
