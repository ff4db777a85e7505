#include "core/setting/setting_utils.h"
#include "core/utils/toast_utils.h"
#include "support/fake_clock.h"
#include "support/hostile_pictures.h"
#include "widgets/qv_card.h"
#include "widgets/qv_container.h"
#include "widgets/qv_divider.h"
#include "widgets/qv_drag.h"
#include "widgets/qv_font_weight_style.h"
#include "widgets/qv_hover.h"
#include "widgets/qv_image.h"
#include "widgets/qv_image_picker.h"
#include "widgets/qv_page.h"
#include "widgets/qv_page_view.h"
#include "widgets/qv_switch.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_toast_overlay.h"
#include "widgets_fixture.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

// Moves the pointer onto a widget the way a real mouse does (enter, then move).
void hover(QWidget *widget)
{
    QTest::mouseMove(widget->window(), QPoint(1, 1));
    QTest::mouseMove(widget, widget->rect().center());
}

void leave(QWidget *widget)
{
    QTest::mouseMove(widget->window(),
                     QPoint(widget->window()->width() - 2, widget->window()->height() - 2));
}

} // namespace

using ControlsTest = WidgetsFixture;

TEST_F(ControlsTest, ContainerHoverColourWinsOverThePressedColour)
{
    struct Case
    {
        bool hoverColour;
        bool hovered;
        bool pressed;
        QRgb expected;
    };
    const QRgb base = 0xFF111111, pressedC = 0xFF222222, hoverC = 0xFF333333;
    const Case cases[] = {
        {true, true, true, hoverC},    {true, true, false, hoverC}, {true, false, true, pressedC},
        {false, true, true, pressedC}, {false, false, false, base}, {true, false, false, base},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.hoverColour << c.hovered << c.pressed);
        auto *box = new QvContainer(nullptr, home);
        box->setGeometry(10, 10, 100, 40);
        box->setColor(QColor::fromRgba(base));
        box->setPressedColor(QColor::fromRgba(pressedC));
        if (c.hoverColour)
            box->setHoverColor(QColor::fromRgba(hoverC));
        box->setOnTap([] {});
        box->show();
        if (c.hovered)
            hover(box);
        else
            leave(box);
        ASSERT_EQ(box->isHovered(), c.hovered && c.hoverColour);
        if (c.pressed)
            QTest::mousePress(box, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(box->currentColor()->rgba(), c.expected);
        if (c.pressed)
            QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(5, 5));
        delete box;
    }
}

TEST_F(ControlsTest, ContainerWithOnlyAHoverColourHasTheClickCursorButNoTaps)
{
    auto *box = new QvContainer(nullptr, home);
    box->setHoverColor(Qt::red);
    EXPECT_EQ(box->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(box->hasGestureDetector());
    auto *plain = new QvContainer(nullptr, home);
    EXPECT_NE(plain->cursor().shape(), Qt::PointingHandCursor);

    // Tap-up receives the point, then tap runs; a release outside is no tap.
    QStringList log;
    auto *tappable = new QvContainer(nullptr, home);
    tappable->setGeometry(100, 100, 50, 50);
    tappable->setOnTapUp([&](const TapDetails &d) {
        log << QStringLiteral("up %1,%2").arg(d.windowPosition.x()).arg(d.windowPosition.y());
    });
    tappable->setOnTap([&] { log << QStringLiteral("tap"); });
    tappable->show();
    QTest::mouseClick(tappable, Qt::LeftButton, {}, QPoint(5, 6));
    EXPECT_EQ(log, QStringList({QStringLiteral("up 105,106"), QStringLiteral("tap")}));
    QTest::mousePress(tappable, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(tappable, Qt::LeftButton, {}, QPoint(80, 80));
    EXPECT_EQ(log.size(), 2);
    EXPECT_FALSE(tappable->isPressed());
}

TEST_F(ControlsTest, TextChangesColourOnPressOnlyWithPressedColours)
{
    auto *plain = new QvText(QStringLiteral("点我"), home);
    int taps = 0;
    plain->setColor(Qt::blue);
    plain->setOnTap([&] { ++taps; });
    plain->setGeometry(0, 0, 100, 30);
    plain->show();
    QTest::mousePress(plain, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(plain->currentTextColor(), QColor(Qt::blue));
    QTest::mouseRelease(plain, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(plain->cursor().shape(), Qt::PointingHandCursor);

    auto *pressing = new QvText(QStringLiteral("点我"), home);
    pressing->setColor(Qt::blue);
    pressing->setPressedColor(Qt::red);
    pressing->setGeometry(0, 40, 100, 30);
    pressing->show();
    QTest::mousePress(pressing, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(pressing->currentTextColor(), QColor(Qt::red));
    QTest::mouseRelease(pressing, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(pressing->currentTextColor(), QColor(Qt::blue));

    auto *defaults = new QvText(QStringLiteral("x"));
    EXPECT_DOUBLE_EQ(defaults->fontSize(), 14.725);
    delete defaults;
}

TEST_F(ControlsTest, TextHonoursFixedLineHeightAndMaximumLines)
{
    QvText text(QStringLiteral("第一行\n第二行\n第三行"));
    text.setFontSize(10);
    text.setLineHeight(2.0);
    EXPECT_EQ(text.heightForWidth(300), 60);
    text.setMaxLines(2);
    EXPECT_EQ(text.heightForWidth(300), 40);
    text.setBoxPadding(QMarginsF(0, 5, 0, 5));
    text.setBoxMargin(QMarginsF(0, 1, 0, 1));
    EXPECT_EQ(text.heightForWidth(300), 52);
}

// A text given the width it asks for shows whole on one line: a history chip "Night" once
// showed "Nigh", its last letter wrapped onto a line the chip had no room for.
TEST_F(ControlsTest, TextAtItsOwnWidthStaysOnOneLine)
{
    const char *texts[] = {"Night",
                           "Ni",
                           "fill",
                           "WWWWW",
                           "iiiii",
                           "雾",
                           "一个很长的搜索词条",
                           "Night 长夜",
                           "a.b,c;",
                           "MMMMMMMMMMMMMMMMMMMM"};
    for (qreal size : {11.0, 12.5, 14.0, 15.0, 17.0}) {
        for (const char *t : texts) {
            QvText text(QString::fromUtf8(t));
            text.setFontSize(size);
            text.setLineHeight(1.5);
            text.setBoxPadding(QMarginsF(14, 6, 14, 6));
            const int width = text.sizeHint().width();
            EXPECT_EQ(text.heightForWidth(width), qRound(size * 1.5 + 12)) << t << " at " << size;
        }
    }
}

// The laid-out text is kept between paints: every change that moves a line must lay it out anew.
TEST_F(ControlsTest, TextIsLaidOutAgainWhenWhatShapesItChanges)
{
    QvText text(QStringLiteral("一二三四五六"));
    text.setFontSize(10);
    text.setLineHeight(2.0);
    EXPECT_EQ(text.heightForWidth(300), 20); // one line
    EXPECT_EQ(text.heightForWidth(35), 40);  // two lines in a narrow box
    EXPECT_EQ(text.heightForWidth(300), 20); // and back
    text.setText(QStringLiteral("一二三四五六\n七"));
    EXPECT_EQ(text.heightForWidth(300), 40);
    text.setFontSize(40);
    EXPECT_EQ(text.heightForWidth(300), 160);
    text.setLineHeight(1.0);
    EXPECT_EQ(text.heightForWidth(300), 80);
    text.setMaxLines(1);
    EXPECT_EQ(text.heightForWidth(300), 40);
    // What is drawn follows too.
    text.setMaxLines(0);
    text.setFontSize(10);
    text.resize(300, 40);
    const QImage before = text.grab().toImage();
    text.setText(QStringLiteral("七"));
    EXPECT_NE(text.grab().toImage(), before);
}

TEST_F(ControlsTest, ImageShowsThePlaceholderForEmptyAndUnknownSources)
{
    QTemporaryDir dir;
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const QString file = dir.filePath(QStringLiteral("red.png"));
    ASSERT_TRUE(red.save(file));
    QFile broken(dir.filePath(QStringLiteral("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    struct Case
    {
        QString source;
        QvImage::State state;
    };
    const Case cases[] = {
        {QString(), QvImage::State::Placeholder},
        {QStringLiteral("assets/images/no_such_picture.png"), QvImage::State::Placeholder},
        {QStringLiteral("assets/images/img_book_cover_add.png"), QvImage::State::Shown},
        {file, QvImage::State::Shown},
        {broken.fileName(), QvImage::State::Placeholder},
        {dir.filePath(QStringLiteral("missing.png")), QvImage::State::Placeholder},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        QvImage image(c.source);
        EXPECT_EQ(image.state(), c.state);
    }
    // An avatar or picture that claims a huge size is not decoded: the placeholder.
    for (const HostilePictures::Case &c : HostilePictures::claimingHugeSizes()) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QString::fromLatin1(c.fileName));
        ASSERT_TRUE(HostilePictures::write(path, c.bytes));
        QvImage image(path);
        EXPECT_EQ(image.state(), QvImage::State::Placeholder);
    }
    // The default placeholder is a grey box of the palette's brightness.
    QvImage empty;
    empty.resize(10, 10);
    EXPECT_EQ(empty.grab().toImage().pixelColor(5, 5), QColor::fromRgba(0xFFE8E8E8));
}

TEST_F(ControlsTest, CardPutsADividerBetweenEveryTwoChildren)
{
    QvCard card(QStringLiteral("通用"), {new QWidget, new QWidget, new QWidget});
    EXPECT_EQ(card.dividerCount(), 2);
    ASSERT_NE(card.titleText(), nullptr);
    EXPECT_EQ(card.titleText()->currentTextColor(), QColor::fromRgba(0xFF999999));
    QvCard untitled(QString(), {new QWidget});
    EXPECT_EQ(untitled.titleText(), nullptr);
    EXPECT_EQ(untitled.dividerCount(), 0);
    QvDivider divider;
    EXPECT_EQ(divider.currentColor(), QColor::fromRgba(0xFFF4F4F4));
}

TEST_F(ControlsTest, SwitchAsksForTheOppositeValue)
{
    QList<bool> asked;
    auto *toggle = new QvSwitch(
        false, [&](bool v) { asked << v; }, home);
    toggle->setGeometry(10, 10, toggle->sizeHint().width(), toggle->sizeHint().height());
    toggle->show();
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(asked, QList<bool>({true}));
    EXPECT_FALSE(toggle->value()); // the owner sets it
    toggle->setValue(true);
    QTest::mouseClick(toggle, Qt::LeftButton);
    EXPECT_EQ(asked, QList<bool>({true, false}));
}

// The off track stands out from the white card on a light palette (black at 38 %), the on
// track is the accent; the dark palette uses 0xFF555555 when off.
TEST_F(ControlsTest, SwitchTrackIsVisibleOnTheCard)
{
    auto *toggle = new QvSwitch(false, {}, home);
    toggle->resize(toggle->sizeHint());
    toggle->show();
    const auto trackPixel = [&] {
        QImage shot(toggle->size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::white);
        toggle->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        // Right of the off thumb, inside the track.
        return shot.pixel(toggle->width() - 6, toggle->height() / 2);
    };
    EXPECT_EQ(toggle->trackColor().rgba(), 0x61000000u);
    EXPECT_LE(qGray(trackPixel()), 0xA4); // 0x9E: black at 38 % over white
    toggle->setValue(true);
    EXPECT_EQ(toggle->trackColor(), QvThemeUtils::getColors(toggle).theme);
    QvThemeUtils::setOverride(home, QvDarkTheme());
    toggle->setValue(false);
    EXPECT_EQ(toggle->trackColor().rgba(), 0xFF555555u);
    QvThemeUtils::setOverride(home, std::nullopt);
}

// The "添加封面" tile takes the tone of the card under it: on a dark card it stays dark.
TEST_F(ControlsTest, AddCoverTileFollowsTheDarkCard)
{
    Observable<QString> path;
    auto *picker = new QvImagePicker(path, home);
    picker->show();
    TestUtils::drainEvents();
    for (const QRgb card : {0xFFFFFFFFu, 0xFF2B2C33u}) {
        SCOPED_TRACE(card);
        QImage shot(picker->size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(QColor::fromRgba(card));
        picker->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRgb inside = shot.pixel(12, 30); // tile surface, clear of the plus and the text
        EXPECT_LE(std::abs(qGray(inside) - qGray(card)), 40) << std::hex << inside;
        // The plus in the middle of the tile is drawn, and readable on either card.
        EXPECT_GE(std::abs(qGray(shot.pixel(45, 52)) - qGray(card)), 40);
    }
}

TEST_F(ControlsTest, HoverRebuildsItsChildOnEnterAndLeave)
{
    QList<bool> builds;
    auto *hoverBox = new QvHover(
        [&](QWidget *, bool hovered) {
            builds << hovered;
            return new QWidget;
        },
        home);
    hoverBox->setGeometry(0, 0, 50, 50);
    hoverBox->show();
    hover(hoverBox);
    leave(hoverBox);
    EXPECT_EQ(builds, QList<bool>({false, true, false}));
}

TEST_F(ControlsTest, DragReportsMovesAndKeepsOneOverlayWhileDragging)
{
    qreal moved = 0;
    int doubleTaps = 0;
    auto *handle = new QvDrag(
        new QWidget, [&](const QvDragDetails &d) { moved += d.delta.x(); }, [&] { ++doubleTaps; },
        home);
    handle->setGeometry(300, 0, 6, 600);
    handle->show();
    EXPECT_EQ(handle->cursor().shape(), Qt::SplitHCursor);
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(3, 100));
    QTest::mouseMove(handle, QPoint(23, 100));
    EXPECT_NE(QvDrag::openOverlay(), nullptr);
    QTest::mouseMove(handle, QPoint(43, 100));
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(43, 100));
    EXPECT_DOUBLE_EQ(moved, 40);
    EXPECT_EQ(QvDrag::openOverlay(), nullptr);
    QTest::mouseDClick(handle, Qt::LeftButton, {}, QPoint(3, 100));
    EXPECT_EQ(doubleTaps, 1);
}

TEST_F(ControlsTest, ImagePickerClearButtonOnlyWithAPicture)
{
    Observable<QString> path;
    QString answer;
    QvImagePicker::setPickImage([&](int w, int h) -> QCoro::Task<QString> {
        EXPECT_EQ(w, 360);
        EXPECT_EQ(h, 480);
        co_return QString(answer);
    });
    auto *picker = new QvImagePicker(path, home);
    picker->move(20, 20);
    picker->show();
    EXPECT_FALSE(picker->clearButton()->isVisible());
    EXPECT_EQ(picker->image()->source(), QStringLiteral("assets/images/img_book_cover_add.png"));

    QTest::mouseClick(picker->cover(), Qt::LeftButton); // cancelled picker
    TestUtils::drainEvents();
    EXPECT_EQ(path.get(), QString());

    answer = QStringLiteral("/tmp/cover.jpg");
    QTest::mouseClick(picker->cover(), Qt::LeftButton, {}, QPoint(30, 30), 300);
    TestUtils::drainEvents();
    EXPECT_EQ(path.get(), answer);
    EXPECT_TRUE(picker->clearButton()->isVisible());
    QTest::mouseClick(picker->clearButton(), Qt::LeftButton);
    EXPECT_EQ(path.get(), QString());
    EXPECT_FALSE(picker->clearButton()->isVisible());
    QvImagePicker::setPickImage({});
}

TEST_F(ControlsTest, StopTouchBlocksEveryControlUntilTheFirstPress)
{
    auto *button = new QPushButton(QStringLiteral("go"));
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    auto *page = new QvPage(button);
    navigator()->push(page, RouteOptions{QStringLiteral("Page")});
    QvPage::stopTouch().set(true);
    QWidget *target = window->childAt(button->mapTo(window.get(), button->rect().center()));
    ASSERT_NE(target, button);
    QTest::mouseClick(
        target, Qt::LeftButton, {},
        target->mapFrom(window.get(), button->mapTo(window.get(), button->rect().center())));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(QvPage::stopTouch().get());
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, BackRequestsOnAnExitPageShowTheToastThenExit)
{
    FakeClock clock;
    int exits = 0;
    QvPage::setExitHandler([&] { ++exits; });
    auto *page = new QvPage(new QWidget, QvPageOptions{.backPressExits = true});
    Route *route = navigator()->push(page, RouteOptions{QStringLiteral("Main")});
    struct Step
    {
        qint64 advance;
        int exits;
    };
    // 1000 ms apart exits; 1600 ms apart only toasts; exactly 1500 ms toasts again.
    const Step steps[] = {{0, 0}, {1000, 1}, {1600, 1}, {1500, 1}, {1499, 2}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.advance);
        clock.advance(step.advance);
        window->toastOverlay()->clearToast();
        EXPECT_FALSE(navigator()->maybePop(route));
        EXPECT_EQ(exits, step.exits);
        EXPECT_TRUE(route->isActive());
    }
    QvPage::setExitHandler({});
}

TEST_F(ControlsTest, PageUncoveredReappliesItsBars)
{
    auto bars = std::make_shared<SysBarController>();
    auto *page = new QvPage(new QWidget, QvPageOptions{.barController = bars});
    EXPECT_EQ(bars->appliedCount(), 1);
    navigator()->push(page, RouteOptions{QStringLiteral("Page")});
    Route *dialog =
        navigator()->push(new QWidget, RouteOptions{QStringLiteral("D"), RouteKind::Modal});
    dialog->close();
    EXPECT_EQ(bars->appliedCount(), 2);
}

TEST_F(ControlsTest, PageViewChangesOnlyThroughJumpsAndKeepsThePageOnResize)
{
    PreloadPageController controller;
    QList<int> changes;
    auto *list = new QListWidget;
    for (int i = 0; i < 100; ++i)
        list->addItem(QString::number(i));
    QList<QWidget *> pages = {list, new QWidget, new QWidget, new QWidget, new QWidget};
    auto *view = new QvPageView(
        pages, controller, [&](int page) { changes << page; }, home);
    view->setGeometry(0, 0, 400, 300);
    view->show();
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(list->geometry(), QRect(0, 0, 400, 300));
    // Every page is built and laid out beside the shown one.
    EXPECT_EQ(pages.at(2)->geometry(), QRect(800, 0, 400, 300));

    list->scrollToBottom();
    QTest::mouseMove(view, QPoint(200, 150));
    QWheelEvent wheel(QPointF(200, 150), view->mapToGlobal(QPointF(200, 150)), QPoint(),
                      QPoint(-120, 0), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
    QTest::mousePress(view, Qt::LeftButton, {}, QPoint(300, 150));
    QTest::mouseMove(view, QPoint(50, 150));
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(50, 150));
    EXPECT_TRUE(changes.isEmpty());
    EXPECT_EQ(controller.page(), 0);

    controller.jumpToPage(3);
    EXPECT_EQ(changes, QList<int>({3}));
    EXPECT_EQ(pages.at(3)->geometry(), QRect(0, 0, 400, 300));
    controller.jumpToPage(3);
    EXPECT_EQ(changes, QList<int>({3}));

    view->resize(700, 300);
    EXPECT_EQ(controller.page(), 3);
    EXPECT_EQ(pages.at(3)->geometry(), QRect(0, 0, 700, 300));
    EXPECT_EQ(changes, QList<int>({3}));
}

TEST_F(ControlsTest, ToastsReplaceEachOtherLastTheirTimeAndNeverTakeInput)
{
    FakeClock clock;
    QvToastOverlay *toast = window->toastOverlay();
    auto *button = new QPushButton(home);
    button->setGeometry(0, 440, 800, 60); // under where the toast shows
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });

    struct Case
    {
        void (*show)(const QString &);
        qint64 duration;
    };
    const Case cases[] = {
        {&ToastUtils::show, 2000}, {&ToastUtils::showShort, 1000}, {&ToastUtils::showLong, 4000}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.duration);
        c.show(QStringLiteral("同步成功"));
        EXPECT_EQ(toast->currentText(), QStringLiteral("同步成功"));
        clock.advance(c.duration - 1);
        EXPECT_TRUE(toast->isShowing());
        clock.advance(1);
        EXPECT_FALSE(toast->isShowing());
    }

    ToastUtils::show(QStringLiteral("第一条"));
    ToastUtils::showShort(QStringLiteral("第二条"));
    EXPECT_EQ(toast->currentText(), QStringLiteral("第二条"));
    clock.advance(1000);
    EXPECT_FALSE(toast->isShowing()); // the first one's timer went with it

    ToastUtils::showLong(QStringLiteral("挡不住点击"));
    const QRect box = toast->toastRect();
    EXPECT_EQ(box.bottom() + 1, 600 - QvToastOverlay::bottomOffset);
    const QPoint at = box.center();
    QWidget *target = window->childAt(at);
    EXPECT_EQ(target, button);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window.get(), at));
    EXPECT_EQ(clicks, 1);
    ToastUtils::clearToast();
    EXPECT_FALSE(toast->isShowing());
}

// A child of a rounded container is cut to its corners (a cover shows no square corners); a
// container without radius leaves the child whole.
TEST_F(ControlsTest, ContainerClipsItsChildToTheRoundedCorners)
{
    for (const qreal radius : {0.0, 8.0}) {
        SCOPED_TRACE(radius);
        auto *cover = new QWidget;
        auto *box = new QvContainer(cover, home);
        box->setRadius(radius);
        box->setGeometry(10, 10, 90, 120);
        box->show();
        TestUtils::drainEvents();
        const QRegion mask = cover->mask();
        if (radius == 0) {
            EXPECT_TRUE(mask.isEmpty());
        } else {
            EXPECT_FALSE(mask.contains(QPoint(0, 0)));
            EXPECT_FALSE(mask.contains(QPoint(cover->width() - 1, cover->height() - 1)));
            EXPECT_TRUE(mask.contains(QPoint(8, 0)));
            EXPECT_TRUE(mask.contains(cover->rect().center()));
        }
        delete box;
    }
}

// The stroke-weight setting, for texts that take it: "略细" thins by an inner blur of sigma
// 0.01 x the size, "常规" leaves the style, "略粗" adds a shadow in the text colour at
// (0.4, 0.1), "粗体" sets weight 700. Texts without the flag ignore the setting.
TEST_F(ControlsTest, TextFollowsTheStrokeWeightSettingOnlyWithItsFlag)
{
    const QColor red = QColor::fromRgba(0xFFDA2C06);
    struct Case
    {
        QvFontWeight weight;
        QFont::Weight fontWeight;
        int shadows;
        qreal sigma;
    };
    const Case cases[] = {
        {QvFontWeight::slightlyThin, QFont::Normal, 0, 0.16},
        {QvFontWeight::normal, QFont::Normal, 0, 0},
        {QvFontWeight::slightlyBold, QFont::Normal, 1, 0},
        {QvFontWeight::bold, QFont::Weight(700), 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.weight));
        const QvTextWeightStyle style =
            applyQvFontWeight({red, 16, QFont::Normal, {}, 0}, c.weight);
        EXPECT_EQ(style.weight, c.fontWeight);
        EXPECT_DOUBLE_EQ(style.innerBlurSigma, c.sigma);
        ASSERT_EQ(style.shadows.size(), c.shadows);
        if (c.shadows) {
            EXPECT_EQ(style.shadows.first().colour, red);
            EXPECT_EQ(style.shadows.first().offset, QPointF(0.4, 0.1));
            EXPECT_EQ(style.shadows.first().blurRadius, 0);
        }
    }
    // No size and no colour: 14 and black.
    const QvTextWeightStyle bare = applyQvFontWeight({}, QvFontWeight::slightlyThin);
    EXPECT_DOUBLE_EQ(bare.innerBlurSigma, 0.14);
    EXPECT_EQ(bare.colour, QColor(Qt::black));

    QvText plain(QStringLiteral("正文"), home);
    QvText weighted(QStringLiteral("正文"), home);
    weighted.setApplyWeightSetting(true);
    SettingUtils::qvFontWeight().setValue(QvFontWeight::bold);
    EXPECT_EQ(weighted.font().weight(), QFont::Bold);
    EXPECT_EQ(plain.font().weight(), QFont::Normal);
    SettingUtils::qvFontWeight().setValue(QvFontWeight::slightlyThin);
    EXPECT_LT(weighted.font().weight(), QFont::Normal);
    SettingUtils::qvFontWeight().setValue(QvFontWeight::normal);
    EXPECT_EQ(weighted.font().weight(), QFont::Normal);
}
