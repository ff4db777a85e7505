#include "core/utils/frame_utils.h"
#include "widgets_fixture.h"

#include <QPainter>
#include <functional>
#include <vector>

namespace {
// Counts its paints, and knows whether one is running.
class CountingWidget : public QWidget
{
public:
    using QWidget::QWidget;
    int paints = 0;
    bool painting = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        painting = true;
        QPainter(this).fillRect(rect(), Qt::white);
        ++paints;
        painting = false;
    }
};

QCoro::Task<> waitThen(int limitMs, std::function<void()> then)
{
    co_await FrameUtils::afterNextFrame(limitMs);
    then();
}
} // namespace

using FrameUtilsTest = WidgetsFixture;

// The waits end once the next frame is painted and out, all of them at that one frame, and
// never inside the paint.
TEST_F(FrameUtilsTest, WaitsEndAfterTheNextFrameHasBeenPainted)
{
    auto *widget = new CountingWidget(home);
    widget->resize(200, 100);
    widget->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return widget->paints > 0; }, 2000));
    TestUtils::drainEvents();
    const int before = widget->paints;

    struct Seen
    {
        bool ended = false;
        int paints = 0;
        bool insidePaint = true;
    };
    std::vector<Seen> seen(3);
    std::vector<QCoro::Task<>> waits;
    for (Seen &s : seen)
        waits.push_back(waitThen(60'000, [&s, widget] {
            s.ended = true;
            s.paints = widget->paints;
            s.insidePaint = widget->painting;
        }));
    widget->update();
    // The limit is a minute away: only the frame can end the waits this soon.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.back().ended; }, 5000));
    for (const Seen &s : seen) {
        EXPECT_TRUE(s.ended);
        EXPECT_EQ(s.paints, before + 1);
        EXPECT_FALSE(s.insidePaint);
    }
}

// With nothing to paint, a wait ends at its limit; a later frame finds nobody waiting.
TEST_F(FrameUtilsTest, AWaitWithNoFrameEndsAtItsLimit)
{
    TestUtils::drainEvents();
    bool ended = false;
    QCoro::Task<> wait = waitThen(30, [&ended] { ended = true; });
    EXPECT_FALSE(ended);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, 5000));
    home->update();
    TestUtils::drainEvents();
}
