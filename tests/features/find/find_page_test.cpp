#include "core/setting/setting_utils.h"
#include "features/find/find_card.h"
#include "features/find/find_page_desktop.h"
#include "features/find/name/name_page.h"
#include "features/find/stat/stat_page.h"
#include "stat/stat_fixture.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QDesktopServices>
#include <QGraphicsOpacityEffect>
#include <QUrl>

namespace {

// Records the addresses handed to the system browser instead of starting one.
class UrlCatcher final : public QObject
{
    Q_OBJECT
public:
    UrlCatcher()
    {
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open");
    }
    ~UrlCatcher() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    }
    QStringList opened;
public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url.toString()); }
};

class FindPageTest : public StatWindowFixture
{
protected:
    FindPageDesktop *openPage(int width)
    {
        openWindow(width, 700, [this] { return page = new FindPageDesktop; });
        TestUtils::drainEvents();
        return page;
    }
    void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        TestUtils::drainEvents();
    }
    FindPageDesktop *page = nullptr;
};

} // namespace

TEST_F(FindPageTest, CardGridFollowsTheWindowWidth)
{
    const struct
    {
        int width;
        int columns;
    } cases[] = {{599, 1}, {600, 2}, {719, 2}, {720, 3}, {1050, 3}};
    openPage(1050);
    for (const auto &row : cases) {
        SCOPED_TRACE(row.width);
        window->resize(row.width, 700);
        TestUtils::drainEvents();
        ASSERT_EQ(window->width(), row.width);
        EXPECT_EQ(page->columns(), row.columns);
        const int inner = page->viewport()->width();
        const int cardWidth = (inner - 80 - (row.columns - 1) * 30) / row.columns;
        for (int i = 0; i < 3; ++i) {
            const QRect card = page->cards()[i]->geometry();
            EXPECT_EQ(card.size(), QSize(cardWidth, 110)) << i;
            EXPECT_EQ(card.x(), 40 + (i % row.columns) * (cardWidth + 30)) << i;
            EXPECT_EQ(card.y(), 30 + (i / row.columns) * (110 + 30)) << i;
        }
    }
}

TEST_F(FindPageTest, CardsTextsAndTheirDoors)
{
    UrlCatcher catcher;
    openPage(1050);
    const QList<FindCard *> &cards = page->cards();
    ASSERT_EQ(cards.size(), 3);
    const QStringList titles = strs({"字数统计", "起名助手", "使用帮助"});
    const QStringList subtitles = strs({"统计每日码字字数", "帮你快速起名", "Q&A"});
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(cards[i]->titleText()->text(), titles[i]);
        EXPECT_EQ(cards[i]->subtitleText()->text(), subtitles[i]);
        // The icon sits at the top right inside the card's inner margin of 24.
        const QRect icon = cards[i]->iconBox()->geometry().translated(
            cards[i]->iconBox()->parentWidget()->mapTo(cards[i], QPoint()));
        EXPECT_EQ(icon, QRect(cards[i]->width() - 24 - 38, 24, 38, 38));
    }

    click(cards[2]);
    EXPECT_EQ(catcher.opened,
              QStringList{QStringLiteral("https://www.quorvel.com/#/helper/android")});
    SettingUtils::webSiteHost().setValue(QStringLiteral("https://help.example.org"));
    click(cards[2]);
    EXPECT_EQ(catcher.opened.last(), QStringLiteral("https://help.example.org/#/helper/android"));

    click(cards[0]);
    Route *top = navigator()->currentRoute();
    ASSERT_NE(top, nullptr);
    EXPECT_NE(top->content()->findChild<StatPage *>(), nullptr);
    ASSERT_TRUE(navigator()->remove(top));
    TestUtils::drainEvents();

    click(cards[1]);
    top = navigator()->currentRoute();
    ASSERT_NE(top, nullptr);
    EXPECT_NE(qobject_cast<NamePageState *>(top->content()), nullptr);
}

TEST_F(FindPageTest, IconsAreDimmedInTheDarkTheme)
{
    SettingUtils::themeMode().setValue(ThemeMode::light);
    openPage(1050);
    FindCard *card = page->cards()[0];
    EXPECT_EQ(card->iconBox()->graphicsEffect(), nullptr);
    SettingUtils::themeMode().setValue(ThemeMode::dark);
    TestUtils::drainEvents();
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(card->iconBox()->graphicsEffect());
    ASSERT_NE(effect, nullptr);
    EXPECT_DOUBLE_EQ(effect->opacity(), 0.9);
}

#include "find_page_test.moc"
