#include "widgets/scroll_utils.h"
#include "widgets/sort_utils.h"
#include "widgets_fixture.h"

#include <QGraphicsDropShadowEffect>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>

using SortScrollUtilsTest = WidgetsFixture;

// The scroll ends at the end of the content, also when the content grew while it ran; a
// scroll area destroyed before the next turn is left alone.
TEST_F(SortScrollUtilsTest, ScrollToEndReachesTheEndOfGrownContent)
{
    auto *area = new QScrollArea(home);
    area->resize(200, 200);
    auto *content = new QWidget;
    content->resize(180, 1000);
    area->setWidget(content);
    area->show();
    TestUtils::drainEvents();
    ASSERT_EQ(area->verticalScrollBar()->value(), 0);

    QCoro::Task<> scrolling = ScrollUtils::scrollToEnd(area);
    content->resize(180, 1600);
    await(std::move(scrolling));
    EXPECT_EQ(area->verticalScrollBar()->maximum(), 1600 - area->viewport()->height());
    EXPECT_EQ(area->verticalScrollBar()->value(), area->verticalScrollBar()->maximum());

    QCoro::Task<> gone = ScrollUtils::scrollToEnd(area);
    delete area;
    await(std::move(gone));

    // A kinetic scroller on the area stops hard at the edges.
    auto *other = new QScrollArea(home);
    QScroller::grabGesture(other->viewport(), QScroller::LeftMouseButtonGesture);
    ScrollUtils::alwaysBouncingScrollPhysics(other);
    const QScrollerProperties properties =
        QScroller::scroller(other->viewport())->scrollerProperties();
    EXPECT_EQ(properties.scrollMetric(QScrollerProperties::VerticalOvershootPolicy)
                  .value<QScrollerProperties::OvershootPolicy>(),
              QScrollerProperties::OvershootAlwaysOff);
}

// The dragged item is raised: a shadow of 0x60000000 that grows to elevation 3 in 200 ms.
TEST_F(SortScrollUtilsTest, DraggedItemIsRaisedWithTheShadow)
{
    auto *item = new QWidget(home);
    item->resize(200, 44);
    item->show();
    SortUtils::defaultProxyDecorator(item);
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(item->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->color().rgba(), 0x60000000u);
    (void)QTest::qWaitFor([&] { return shadow->blurRadius() == 6.0; }, 2000);
    EXPECT_EQ(shadow->blurRadius(), 6.0);
    EXPECT_EQ(shadow->offset(), QPointF(0, 1.5));
    SortUtils::undecorate(item);
    EXPECT_EQ(item->graphicsEffect(), nullptr);
}
