// The reader's page view with real mouse drags offscreen, on plain pages of one colour each.
#include "features/reader/widgets/custom_page_view_scroll_physics.h"
#include "features/reader/widgets/reader_page_controller.h"
#include "features/reader/widgets/reader_page_view.h"

#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(CustomPageViewScrollPhysicsTest, SpringSettlesWithoutSwingingBack)
{
    // Damping ratio c / (2 sqrt(m k)) of 1.05.
    EXPECT_NEAR(CustomPageViewScrollPhysics::kDamping /
                    (2 * std::sqrt(CustomPageViewScrollPhysics::kMass *
                                   CustomPageViewScrollPhysics::kStiffness)),
                1.05, 1e-12);
    const SpringSimulation spring = CustomPageViewScrollPhysics::settle(130, 400, 0);
    EXPECT_DOUBLE_EQ(spring.x(0), 130);
    qreal last = 130;
    qreal doneAt = -1;
    for (int ms = 1; ms <= 1000; ++ms) {
        const qreal x = spring.x(ms / 1000.0);
        EXPECT_GE(x, last - 1e-9) << ms;
        EXPECT_LE(x, 400 + 1e-9) << ms;
        last = x;
        if (doneAt < 0 && spring.isDone(ms / 1000.0))
            doneAt = ms;
    }
    EXPECT_GT(doneAt, 100);
    EXPECT_LT(doneAt, 600);
    // A release with speed keeps it at first.
    EXPECT_NEAR(CustomPageViewScrollPhysics::settle(0, 400, 900).dx(0), 900, 1e-9);
}

TEST(CustomPageViewScrollPhysicsTest, ReleasesSettleOnThePageTheyHeadFor)
{
    const struct
    {
        qreal pixels;
        qreal velocity;
        int page;
    } cases[] = {
        {130, 0, 0},   {230, 0, 1},  {130, 60, 1},  {230, -60, 0}, {230, 40, 1},
        {380, -40, 1}, {0, -500, 0}, {800, 900, 2}, {430, 900, 2}, {430, -900, 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CustomPageViewScrollPhysics::targetPage(c.pixels, c.velocity, 400, 3), c.page)
            << c.pixels << " at " << c.velocity;
    EXPECT_EQ(CustomPageViewScrollPhysics::clamp(-30, 400, 3), 0);
    EXPECT_EQ(CustomPageViewScrollPhysics::clamp(900, 400, 3), 800);
}

class ReaderPageViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view = new ReaderPageView(
            controller,
            [this](int index, QWidget *parent) {
                auto *page = new QWidget(parent);
                page->setAutoFillBackground(true);
                QPalette palette = page->palette();
                palette.setColor(QPalette::Window, colours[index % 3]);
                page->setPalette(palette);
                ++built;
                return page;
            },
            &window);
        window.resize(400, 300);
        view->setGeometry(0, 0, 400, 300);
        view->setPageCount(3);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    void drag(int fromX, const QList<int> &xs, int stepMs)
    {
        QTest::mousePress(view, Qt::LeftButton, {}, QPoint(fromX, 150));
        for (int x : xs) {
            QTest::qWait(stepMs);
            QTest::mouseMove(view, QPoint(x, 150));
        }
    }

    QColor pixel(int x, int y) const { return view->grab().toImage().pixelColor(x, y); }

    const QColor colours[3] = {QColor(Qt::white), QColor(Qt::red), QColor(Qt::blue)};
    QWidget window;
    ReaderPageController controller;
    ReaderPageView *view = nullptr;
    int built = 0;
};

TEST_F(ReaderPageViewTest, TheLowerPageMovesOverTheStillHigherOneWithAShadow)
{
    drag(300, {290, 250, 200}, 5);
    EXPECT_DOUBLE_EQ(controller.page(), 0.25);
    ASSERT_NE(view->item(0), nullptr);
    ASSERT_NE(view->item(1), nullptr);
    EXPECT_EQ(view->item(0)->x(), -100);
    EXPECT_EQ(view->item(1)->x(), 0);
    EXPECT_EQ(view->shadow()->geometry(), QRect(300, 0, 10, 300));
    // Page 0 still covers the left three quarters; page 1 shows beyond its edge, darkened by
    // the shadow (0x22 black) at the edge and not at all 10 further.
    EXPECT_EQ(pixel(150, 150), QColor(Qt::white));
    const QColor edge = pixel(300, 150);
    EXPECT_NEAR(edge.red(), 255 - 0x22, 3);
    EXPECT_EQ(pixel(311, 150), QColor(Qt::red));

    // Turning back: page 0 moves over page 1 again.
    QTest::mouseMove(view, QPoint(260, 150));
    EXPECT_DOUBLE_EQ(controller.page(), 0.1);
    EXPECT_EQ(view->item(0)->x(), -40);
    EXPECT_EQ(view->shadow()->x(), 360);

    // A slow release settles on the nearest page.
    QSignalSpy settled(view, &ReaderPageView::settled);
    QTest::qWait(150);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(260, 150));
    ASSERT_TRUE(settled.wait(2000));
    EXPECT_EQ(settled.first().first().toInt(), 0);
    EXPECT_DOUBLE_EQ(controller.page(), 0);
    EXPECT_FALSE(view->shadow()->isVisible());
}

TEST_F(ReaderPageViewTest, AFlingTurnsToTheNextPageAndBack)
{
    QSignalSpy settled(view, &ReaderPageView::settled);
    drag(300, {290, 270, 250, 230}, 10);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(220, 150));
    ASSERT_TRUE(settled.wait(2000));
    EXPECT_EQ(settled.takeFirst().first().toInt(), 1);
    EXPECT_DOUBLE_EQ(controller.page(), 1);
    EXPECT_EQ(view->item(1)->x(), 0);
    EXPECT_TRUE(view->item(1)->isVisible());

    drag(100, {110, 130, 150, 170}, 10);
    EXPECT_LT(controller.page(), 1);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(180, 150));
    ASSERT_TRUE(settled.wait(2000));
    EXPECT_EQ(settled.takeFirst().first().toInt(), 0);
}

TEST_F(ReaderPageViewTest, NoOverscrollAtEitherEnd)
{
    drag(100, {110, 200, 300}, 5);
    EXPECT_DOUBLE_EQ(controller.page(), 0);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(300, 150));

    controller.jumpToPage(2);
    EXPECT_TRUE(view->item(2)->isVisible());
    drag(300, {290, 200, 100}, 5);
    EXPECT_DOUBLE_EQ(controller.page(), 2);
    QTest::mouseRelease(view, Qt::LeftButton, {}, QPoint(100, 150));
    EXPECT_EQ(pixel(200, 150), QColor(Qt::blue));
}

TEST_F(ReaderPageViewTest, ATapIsNoDragAndOnlyShownPagesExist)
{
    QSignalSpy tapped(view, &ReaderPageView::tapped);
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(120, 80));
    ASSERT_EQ(tapped.size(), 1);
    EXPECT_EQ(tapped.first().at(0).toInt(), 0);
    EXPECT_EQ(tapped.first().at(1).toPoint(), QPoint(120, 80));
    EXPECT_DOUBLE_EQ(controller.page(), 0);
    // Only page 0 was built; a jump builds the page it lands on.
    EXPECT_EQ(built, 1);
    controller.jumpToPage(2);
    EXPECT_EQ(view->item(0), nullptr);
    EXPECT_NE(view->item(2), nullptr);
}

} // namespace
