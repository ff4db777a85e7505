// The page title bar, its buttons, the window buttons and the window controller; the last case
// runs the window buttons against a real window manager (Xvfb and openbox, started here).
#include "platform/window_controller.h"
#include "support/x_display.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_title_bar/qv_drag_to_move_area.h"
#include "widgets/qv_title_bar/qv_title_bar.h"
#include "widgets/qv_title_bar/qv_title_bar_icon_menu.h"
#include "widgets/qv_title_bar/qv_windows_control_bar.h"
#include "widgets/qv_tooltip.h"
#include "widgets/widgets_fixture.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QToolTip>
#include <QVBoxLayout>
#include <iostream>

namespace {
void clickCenter(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}
} // namespace

using TitleBarTest = WidgetsFixture;

TEST_F(TitleBarTest, LayoutBackButtonAndBorder)
{
    struct Case
    {
        const char *name;
        bool showBack;
        bool noBorder;
        bool light;
    };
    for (const Case &c : QList<Case>{{"plain", false, false, false},
                                     {"back, no border", true, true, false},
                                     {"light", true, false, true}}) {
        SCOPED_TRACE(c.name);
        QvTitleBar bar(QvTitleBar::Options{.title = QStringLiteral("回收站"),
                                           .showBack = c.showBack,
                                           .noBorder = c.noBorder,
                                           .lightBackground = c.light});
        bar.resize(500, bar.sizeHint().height());
        bar.show();
        const QvBaseTheme colours = QvThemeUtils::getColors(&bar);
        EXPECT_EQ(bar.height(), 56);
        EXPECT_EQ(bar.backButton() != nullptr, c.showBack);
        // The title keeps 80 from both edges, back button or not.
        EXPECT_EQ(bar.titleText()->geometry().left(), 80);
        EXPECT_EQ(bar.titleText()->geometry().right(), 500 - 80 - 1);
        EXPECT_EQ(bar.titleText()->currentTextColor(),
                  c.light ? colours.text00 : colours.titleBarText);
        EXPECT_EQ(bar.backgroundColor(), c.light ? colours.cardFF : colours.titleBarBg);
        const QImage image = bar.grab().toImage();
        const QColor bottom = image.pixelColor(250, bar.height() - 1);
        if (c.noBorder) {
            EXPECT_EQ(bottom.rgb(), bar.backgroundColor().rgb());
        } else {
            EXPECT_NE(bottom.rgb(), bar.backgroundColor().rgb());
        }
    }
}

TEST_F(TitleBarTest, BackClosesTheTopRouteAndMenusActOnRelease)
{
    auto *page =
        new QvTitleBar(QvTitleBar::Options{.title = QStringLiteral("搜索"), .showBack = true});
    navigator()->push(page, RouteOptions{QStringLiteral("SearchPage")});
    ASSERT_EQ(navigator()->depth(), 2);
    clickCenter(page->backButton());
    EXPECT_EQ(navigator()->depth(), 1);

    int taps = 0;
    QvTitleBarIconMenu icon(
        QStringLiteral("同步"), QStringLiteral("assets/icons/ic_windows_max.svg"), [&] { ++taps; },
        true);
    icon.resize(icon.sizeHint());
    icon.show();
    EXPECT_EQ(icon.sizeHint(), QSize(32, 32));
    EXPECT_EQ(icon.toolTip(), QStringLiteral("同步"));
    EXPECT_EQ(icon.iconColor(), QvThemeUtils::getColors(&icon).text00);
    EXPECT_EQ(icon.icon()->geometry(), QRect(7, 7, 18, 18));
    QTest::mousePress(&icon, Qt::LeftButton, {}, QPoint(16, 16));
    EXPECT_EQ(taps, 0);
    QTest::mouseRelease(&icon, Qt::LeftButton, {}, QPoint(16, 16));
    EXPECT_EQ(taps, 1);
    // Released outside: no action.
    QTest::mousePress(&icon, Qt::LeftButton, {}, QPoint(16, 16));
    QTest::mouseRelease(&icon, Qt::LeftButton, {}, QPoint(60, 60));
    EXPECT_EQ(taps, 1);

    QvTitleBarTextMenu text(QStringLiteral("完成"), [&] { ++taps; });
    text.resize(text.sizeHint());
    text.show();
    EXPECT_EQ(text.sizeHint().height(), 46);
    EXPECT_EQ(text.textColor(), QvThemeUtils::getColors(&text).titleBarText);
    clickCenter(&text);
    EXPECT_EQ(taps, 2);
}

// Resting on an icon button shows our own tooltip, not Qt's: white text on black at 70 %,
// radius 5, centred 21 below the button's middle and kept inside the window.
TEST_F(TitleBarTest, IconButtonTooltipIsOurOwn)
{
    struct Case
    {
        int x;         // of the button in the window
        int expectedX; // of the bubble; -1: centred under the button
    };
    const Case cases[] = {{300, -1}, {window->width() - 32, -2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        auto *icon = new QvTitleBarIconMenu(
            QStringLiteral("外观"), QStringLiteral("assets/icons/ic_windows_max.svg"), [] {}, false,
            home);
        icon->setGeometry(c.x, 40, 32, 32);
        icon->show();
        QHelpEvent help(QEvent::ToolTip, QPoint(16, 16), icon->mapToGlobal(QPoint(16, 16)));
        QApplication::sendEvent(icon, &help);
        EXPECT_FALSE(QToolTip::isVisible());
        QvTooltip *tip = QvTooltip::of(icon);
        ASSERT_NE(tip, nullptr);
        QWidget *bubble = tip->bubble();
        ASSERT_NE(bubble, nullptr);
        EXPECT_TRUE(bubble->isVisible());
        EXPECT_EQ(bubble->parentWidget(), window.get());
        const QPoint middle = icon->mapTo(window.get(), icon->rect().center());
        EXPECT_EQ(bubble->y(), middle.y() + 21);
        if (c.expectedX == -1) {
            EXPECT_EQ(bubble->x() + bubble->width() / 2, middle.x());
        } else {
            EXPECT_EQ(bubble->geometry().right(), window->width() - 1);
        }

        QImage shot(bubble->size(), QImage::Format_ARGB32_Premultiplied);
        shot.fill(Qt::white);
        bubble->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);
        // Black at 70 % over white is 0x4D grey; the corners stay clear (radius 5).
        EXPECT_NEAR(qGray(shot.pixel(3, bubble->height() / 2)), 0x4D, 2);
        EXPECT_EQ(shot.pixel(0, 0), qRgb(255, 255, 255));
        int white = 0;
        for (int x = 0; x < shot.width(); ++x)
            white += qGray(shot.pixel(x, bubble->height() / 2)) > 0xF0;
        EXPECT_GT(white, 0) << "the text is white";

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(icon, &leave);
        EXPECT_EQ(tip->bubble(), nullptr);
        delete icon;
    }
}

TEST_F(TitleBarTest, CloseButtonTakesTheApplicationsClosePathWhenCloseIsPrevented)
{
    WindowController &controller = WindowController::instance();
    controller.setWindow(window.get());
    auto *bar = new QvWindowsControlBar(Qt::black, home);
    bar->show();
    EXPECT_EQ(bar->closeButton()->size(), QSize(30, 30));
    EXPECT_EQ(bar->closeButton()->hoverColor(), QvThemeUtils::getColors(bar).danger);
    EXPECT_EQ(bar->minimizeButton()->hoverColor().rgba(), 0x44CCCCCCu);

    int requests = 0;
    controller.setPreventClose(true);
    controller.setCloseHandler([&] { ++requests; });
    clickCenter(bar->closeButton());
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(window->isVisible());
    // The window manager's close (Alt+F4) takes the same path.
    window->close();
    EXPECT_EQ(requests, 2);
    EXPECT_TRUE(window->isVisible());

    // Without prevention, and without a close path, the window closes.
    controller.setPreventClose(false);
    controller.setCloseHandler({});
    clickCenter(bar->closeButton());
    EXPECT_FALSE(window->isVisible());
    controller.setWindow(nullptr);
}

TEST_F(TitleBarTest, ResizeBorderEdges)
{
    QvWindowResizeBorder border(window.get());
    struct Case
    {
        QPoint pos;
        Qt::Edges edges;
    };
    for (const Case &c : QList<Case>{{QPoint(1, 300), Qt::LeftEdge},
                                     {QPoint(798, 300), Qt::RightEdge},
                                     {QPoint(400, 0), Qt::TopEdge},
                                     {QPoint(400, 597), Qt::BottomEdge},
                                     {QPoint(0, 0), Qt::LeftEdge | Qt::TopEdge},
                                     {QPoint(799, 599), Qt::RightEdge | Qt::BottomEdge},
                                     {QPoint(3, 300), Qt::Edges()},
                                     {QPoint(400, 300), Qt::Edges()}}) {
        SCOPED_TRACE(c.pos.x() * 1000 + c.pos.y());
        EXPECT_EQ(border.edgesAt(c.pos), c.edges);
    }
}

// Runs only inside the window-manager case below, on its X display.
TEST(WindowManagerChild, ButtonsMaximiseRestoreAndMinimiseTheWindow)
{
    if (qEnvironmentVariable("QV_WM_CHILD") != QStringLiteral("1"))
        GTEST_SKIP() << "runs inside WindowManagerTest on its own display";
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    auto *column = new QVBoxLayout(&window);
    auto *bar = new QvWindowsControlBar(Qt::black);
    auto *drag = new QvDragToMoveArea(new QvText(QStringLiteral("拖动区域")));
    drag->setFixedHeight(40);
    column->addWidget(drag);
    column->addWidget(bar, 0, Qt::AlignRight | Qt::AlignTop);
    column->addStretch(1);
    window.resize(600, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
    WindowController::instance().setWindow(&window);
    const QSize screen = window.screen()->availableGeometry().size();
    std::cerr << "screen " << screen.width() << "x" << screen.height() << std::endl;

    // The window manager may still be starting: the first click is repeated until it answers.
    bool maximised = false;
    for (int attempt = 0; attempt < 10 && !maximised; ++attempt) {
        clickCenter(bar->maximizeButton());
        maximised =
            QTest::qWaitFor([&] { return window.isMaximized() && window.width() > 600; }, 1500);
        if (!maximised && window.isMaximized())
            WindowController::instance().unmaximize();
    }
    ASSERT_TRUE(maximised) << "the window manager did not maximise the window";
    EXPECT_TRUE(WindowController::instance().isMaximized());

    clickCenter(bar->maximizeButton());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !window.isMaximized() && window.width() == 600; }, 5000));

    // A double click on the drag area maximises and restores as well.
    QTest::mouseDClick(drag, Qt::LeftButton, {}, drag->rect().center());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return window.isMaximized() && window.width() > 600; }, 5000));
    QTest::mouseDClick(drag, Qt::LeftButton, {}, drag->rect().center());
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !window.isMaximized() && window.width() == 600; }, 5000));

    clickCenter(bar->minimizeButton());
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMinimized(); }, 5000));
    WindowController::instance().setWindow(nullptr);
}

// Starts Xvfb and openbox, runs the case above against them with the xcb platform, stops both.
TEST(WindowManagerTest, WindowButtonsWorkUnderARealWindowManager)
{
    if (!XDisplay::available())
        GTEST_SKIP() << "Xvfb or openbox is not installed";
    XDisplay display;
    ASSERT_TRUE(display.start()) << display.error().toStdString();

    QProcessEnvironment env = display.environment();
    env.insert(QStringLiteral("QV_WM_CHILD"), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=WindowManagerChild.*")});
    if (!child.waitForFinished(90000))
        child.kill();
    child.waitForFinished(5000);
    const QString output = QString::fromLocal8Bit(child.readAll());

    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}
