#include "core/enums/download_status.h"
#include "core/enums/keyboard_state.h"
#include "core/enums/paragraph_indent.h"
#include "core/extensions/list_extension.h"
#include "core/extensions/num_unit_extension.h"
#include "core/utils/bugly_utils.h"
#include "core/utils/clipboard_utils.h"
#include "core/utils/fix_bug_utils.h"
#include "core/utils/image_utils.h"
#include "core/utils/log_utils.h"
#include "core/utils/open_utils.h"
#include "core/utils/span_utils.h"
#include "core/utils/vibrate_utils.h"
#include "support/fake_clock.h"
#include "support/test_utils.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>
#include <gtest/gtest.h>
#include <stdexcept>

TEST(SpanUtilsTest, RedKeySplitsAtEveryExactOccurrence)
{
    using P = SpanPiece;
    const QString cat = QStringLiteral("猫");
    EXPECT_EQ(SpanUtils::redKey(cat, QStringLiteral("黑猫和白猫们")),
              (QList<P>{{QStringLiteral("黑"), false},
                        {cat, true},
                        {QStringLiteral("和白"), false},
                        {cat, true},
                        {QStringLiteral("们"), false}}));
    EXPECT_EQ(
        SpanUtils::redKey(cat, QStringLiteral("猫猫")),
        (QList<P>{
            {QString(), false}, {cat, true}, {QString(), false}, {cat, true}, {QString(), false}}));
    EXPECT_EQ(SpanUtils::redKey(QStringLiteral("Ab"), QStringLiteral("ab Ab")),
              (QList<P>{{QStringLiteral("ab "), false},
                        {QStringLiteral("Ab"), true},
                        {QString(), false}}));
    EXPECT_EQ(SpanUtils::redKey(QString(), QStringLiteral("正文")),
              (QList<P>{{QStringLiteral("正文"), false}}));
}

TEST(SmallUtilsTest, ListConvertSizeFactorAndFixedLists)
{
    const QStringList names{QStringLiteral("a"), QStringLiteral("b")};
    const auto labelled = ListExtension::convert(
        names, [](qsizetype i, const QString &s) -> QString { return s + QString::number(i); });
    EXPECT_EQ(labelled, (QStringList{QStringLiteral("a0"), QStringLiteral("b1")}));

    EXPECT_DOUBLE_EQ(NumUnitExtension::autoSize(40), 38.0);
    EXPECT_DOUBLE_EQ(NumUnitExtension::autoSize(12.5), 11.875);

    EXPECT_EQ(ParagraphIndent::getList(),
              (QStringList{QStringLiteral("zero"), QStringLiteral("two"), QStringLiteral("not")}));
    EXPECT_EQ(toString(DownloadStatus::fail), QStringLiteral("DownloadStatus.fail"));
    EXPECT_EQ(toString(KeyboardState::showIpadExternalKeyboard),
              QStringLiteral("KeyboardState.showIpadExternalKeyboard"));

    // Desktop no-ops complete at once.
    await(FixBugUtils::fixIpadIOS261AutoClosePopupOrDialog());
    await(BuglyUtils::tryInit());
    await(VibrateUtils::hapticFeedbackError());
}

TEST(SmallUtilsTest, LoadLocalMapsAssetPathsToResourcesAndFailsWhenMissing)
{
    EXPECT_EQ(ImageUtils::resourcePath(QStringLiteral("assets/images/bg.png")),
              QStringLiteral(":/assets/images/bg.png"));
    EXPECT_EQ(ImageUtils::resourcePath(QStringLiteral(":/x.png")), QStringLiteral(":/x.png"));
    EXPECT_THROW(await(ImageUtils::loadLocal(QStringLiteral("assets/none.png"))),
                 std::runtime_error);
}

namespace {
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

QStringList g_messages;
void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    g_messages.append(message);
}
} // namespace

TEST(SmallUtilsTest, OpenBrowserHandsOnlyWebAddressesToThePlatform)
{
    UrlCatcher catcher;
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
    OpenUtils::openBrowser(QStringLiteral("https://example.com/page/agreement.html"));
    OpenUtils::openBrowser(QStringLiteral("http://example.com/a"));
    OpenUtils::openBrowser(QStringLiteral("file:///usr/bin/xterm"));
    OpenUtils::openBrowser(QStringLiteral("mailto:a@example.com"));
    OpenUtils::openStoreQuorvel();
    for (const char *scheme : {"http", "https", "file", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    EXPECT_EQ(catcher.opened,
              (QList<QUrl>{QUrl(QStringLiteral("https://example.com/page/agreement.html")),
                           QUrl(QStringLiteral("http://example.com/a"))}));
}

TEST(SmallUtilsTest, ClipboardAndLayoutStopwatch)
{
    ClipboardUtils::copy(QStringLiteral("复制的正文"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("复制的正文"));

    FakeClock clock;
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    LogUtils::endTime();
    LogUtils::startTime();
    clock.advance(1234);
    LogUtils::endTime();
    LogUtils::endTime();
    qInstallMessageHandler(previous);
    EXPECT_EQ(g_messages, (QStringList{QStringLiteral("智能排版 end: 未找到开始时间"),
                                       QStringLiteral("智能排版 start"),
                                       QStringLiteral("智能排版 end: 1234 ms"),
                                       QStringLiteral("智能排版 end: 未找到开始时间")}));
}

#include "small_utils_test.moc"
