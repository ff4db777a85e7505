// Setting rows, segmented options and sliders with real clicks and drags.
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_button.h"
#include "widgets/qv_item/qv_item_check_box.h"
#include "widgets/qv_item/qv_item_slider.h"
#include "widgets/qv_item/qv_item_tabs.h"
#include "widgets/qv_item/qv_item_tick_slider.h"
#include "widgets/qv_slider/qv_slider.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/widgets_fixture.h"

#include <QVBoxLayout>

namespace {
const QStringList kScaleLabels{
    QStringLiteral("小"), QString(), QStringLiteral("标准"), QString(), QString(), QString(),
    QStringLiteral("大"), QString(), QStringLiteral("巨大")};

// Shows widget in a plain top-level of the given width.
std::unique_ptr<QWidget> host(QWidget *widget, int width = 300)
{
    auto frame = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(frame.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(widget);
    frame->resize(width, widget->sizeHint().height());
    frame->show();
    return frame;
}
} // namespace

using ItemTest = WidgetsFixture;

TEST_F(ItemTest, RowShowsOnlyWhatIsSetAndTakesTapsWhenItHasAnAction)
{
    QvItem bare(QvItem::Options{.name = QStringLiteral("版本")});
    EXPECT_EQ(bare.sizeHint().height(), 40);
    EXPECT_EQ(bare.nameText()->fontSize(), 12);
    EXPECT_EQ(bare.subtitleText(), nullptr);
    EXPECT_EQ(bare.valueText(), nullptr);
    EXPECT_EQ(bare.arrowIcon(), nullptr);

    int taps = 0;
    auto *row = new QvItem(QvItem::Options{.name = QStringLiteral("应用锁"),
                                           .subtitle = QStringLiteral("打开时需要密码"),
                                           .largeName = true,
                                           .onTap = [&] { ++taps; },
                                           .value = QStringLiteral("已开启"),
                                           .emphasised = true,
                                           .highlighted = true,
                                           .arrow = true});
    auto frame = host(row);
    EXPECT_EQ(row->nameText()->fontSize(), 14);
    ASSERT_NE(row->subtitleText(), nullptr);
    ASSERT_NE(row->arrowIcon(), nullptr);
    const QvBaseTheme colours = QvThemeUtils::getColors(row);
    // Highlighted wins the colour, emphasised still makes it bold.
    EXPECT_EQ(row->valueText()->currentTextColor(), colours.linkBlue);
    EXPECT_EQ(row->valueText()->font().weight(), QFont::Bold);
    EXPECT_EQ(row->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 20));
    EXPECT_EQ(taps, 1);
}

// Every part of a 40-high row sits on its middle line: the name (with or without a subtitle,
// centred as a column), the value, the trailing control and the arrow.
TEST_F(ItemTest, RowCentresItsPartsVertically)
{
    struct Case
    {
        const char *name;
        QvItem::Options options;
    };
    const Case cases[] = {
        {"switch", {.name = QStringLiteral("应用锁"), .trailing = new QvItemCheckBox(true)}},
        {"value and arrow",
         {.name = QStringLiteral("检查更新"), .value = QStringLiteral("v1.0.0"), .arrow = true}},
        {"button", {.name = QStringLiteral("邀请码"), .trailing = new QvItemButton([] {})}},
        {"subtitle",
         {.name = QStringLiteral("退出方式"),
          .subtitle = QStringLiteral("关闭窗口时同步数据"),
          .value = QStringLiteral("同步后退出")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *row = new QvItem(c.options);
        auto frame = host(row);
        TestUtils::drainEvents();
        const auto middle = [&](const QWidget *part) {
            return part->mapTo(row, QPointF(0, part->height() / 2.0)).y();
        };
        const QList<const QWidget *> parts{row->valueText(), row->trailing(), row->arrowIcon()};
        for (const QWidget *part : parts) {
            if (part) {
                EXPECT_NEAR(middle(part), 20, 1);
            }
        }
        if (!row->subtitleText()) {
            EXPECT_NEAR(middle(row->nameText()), 20, 1);
        } else {
            const qreal top = row->nameText()->mapTo(row, QPoint(0, 0)).y();
            const qreal bottom =
                row->subtitleText()->mapTo(row, QPoint(0, 0)).y() + row->subtitleText()->height();
            EXPECT_NEAR((top + bottom) / 2, 20, 1);
        }
    }
}

TEST_F(ItemTest, TabsCallTheChangeActionAndFollowTheCallersState)
{
    Observable<int> selected(1);
    QList<int> changes;
    auto *tabs = new QvItemTabs<int>(
        {0, 1, 2}, [](const int &i) { return QString::number(i); },
        [&](const int &i) { return selected.get() == i; }, [&](const int &i) { changes << i; });
    tabs->watch(selected);
    auto frame = host(tabs);
    EXPECT_EQ(QvLayoutProps::flex(tabs), 100);
    const QRectF third = tabs->optionRect(2);
    EXPECT_NEAR(tabs->optionRect(1).left() - tabs->optionRect(0).right(), 4, 0.01);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, third.center().toPoint());
    EXPECT_EQ(changes, QList<int>{2});
    // The look is the caller's: still option 1 until the state changes.
    const QImage before = tabs->grab().toImage();
    const QColor theme = QvThemeUtils::getColors(tabs).theme;
    EXPECT_EQ(before.pixelColor(tabs->optionRect(1).center().toPoint() + QPoint(0, 6)), theme);
    selected.set(2);
    const QImage after = tabs->grab().toImage();
    EXPECT_EQ(after.pixelColor(third.center().toPoint() + QPoint(0, 6)), theme);
}

TEST_F(ItemTest, SliderLabelsResetAndDrags)
{
    struct Case
    {
        const char *name;
        std::optional<double> def;
        double expectedReset;
    };
    const QList<Case> cases{{"inside", 5.0, 5.0}, {"below", -3.0, 0.0}, {"above", 99.0, 10.0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<double> changed;
        QList<double> ended;
        QvItemSlider slider(
            3, c.def, 0, 10, 10, {}, [&](double v) { changed << v; },
            [&](double v) { ended << v; });
        EXPECT_EQ(slider.getDefValue(), c.expectedReset);
        ASSERT_NE(slider.resetIcon(), nullptr);
        slider.show();
        QTest::mouseClick(slider.resetIcon(), Qt::LeftButton, {}, QPoint(6, 6));
        EXPECT_EQ(changed, QList<double>{c.expectedReset});
        EXPECT_EQ(ended, QList<double>{c.expectedReset});
    }

    QList<double> changed;
    QList<double> ended;
    auto *plain = new QvItemSlider(
        3, std::nullopt, 0, 10, 10, {}, [&](double v) { changed << v; },
        [&](double v) { ended << v; });
    auto frame = host(plain);
    EXPECT_EQ(plain->resetIcon(), nullptr);
    EXPECT_EQ(plain->valueLabel()->text(), QStringLiteral("3"));
    EXPECT_EQ(plain->labelFor(2.5), QStringLiteral("2.5"));
    QvSlider *s = plain->slider();
    const QRectF track = s->trackRect();
    EXPECT_NEAR(track.left(), 4.5, 0.01); // half the thumb; the overlay is not drawn
    EXPECT_NEAR(track.height(), 2, 0.01);
    const int y = qRound(track.center().y());
    QTest::mousePress(s, Qt::LeftButton, {}, QPoint(qRound(s->xOf(2)), y));
    QTest::mouseMove(s, QPoint(qRound(s->xOf(7.2)), y));
    QTest::mouseRelease(s, Qt::LeftButton, {}, QPoint(qRound(s->xOf(7.2)), y));
    ASSERT_GE(changed.size(), 2);
    EXPECT_EQ(changed.first(), 2);
    EXPECT_EQ(changed.last(), 7); // snapped to the divisions
    EXPECT_EQ(ended, QList<double>{7});

    QvItemSlider labelled(
        0.5, std::nullopt, 0, 1, 0,
        [](double v) -> QString { return QString::number(v * 100) + QLatin1Char('%'); }, {});
    EXPECT_EQ(labelled.valueLabel()->text(), QStringLiteral("50%"));
}

TEST_F(ItemTest, TickSliderIndexLabelsAndTicks)
{
    struct Case
    {
        double value;
        int index;
    };
    for (const Case &c : QList<Case>{{1.0, 2}, {0.9, 0}, {1.3, 8}, {0.5, 0}, {2.0, 8}, {1.2, 6}}) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(QvItemTickSlider::currentIndex(c.value, 0.9, 1.3, 8), c.index);
    }
    EXPECT_DOUBLE_EQ(QvItemTickSlider::labelSidePadding(), 4.5);

    QList<double> changed;
    auto *tick = new QvItemTickSlider(
        1.0, 0.9, 1.3, 8, [&](double v) { changed << v; }, kScaleLabels);
    auto frame = host(tick, 409);
    const QvBaseTheme colours = QvThemeUtils::getColors(tick);
    EXPECT_EQ(tick->labelColor(2), colours.theme);
    EXPECT_EQ(tick->labelColor(0), colours.text66);
    // The first and last labels are centred on the ends of the track, where the end ticks stand.
    const QRectF track = tick->slider()->trackRect();
    EXPECT_NEAR(tick->labelRect(0).center().x(), track.left(), 0.5);
    EXPECT_NEAR(tick->labelRect(8).center().x(), track.right(), 0.5);
    const QImage image = tick->slider()->grab().toImage();
    const QColor tickColour = colours.textAA;
    const int above = qRound(track.center().y() - track.height() / 2 - 2);
    EXPECT_EQ(image.pixelColor(qFloor(track.right()) - 0, above).rgb() == tickColour.rgb() ||
                  image.pixelColor(qFloor(track.right()) - 1, above).rgb() == tickColour.rgb(),
              true);
    // Dragging to the far right gives the maximum.
    QvSlider *s = tick->slider();
    QTest::mouseClick(s, Qt::LeftButton, {}, QPoint(s->width() - 1, s->height() / 2));
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_DOUBLE_EQ(changed.last(), 1.3);
}

TEST_F(ItemTest, CheckMarkAndCopyButton)
{
    QvItemCheckBox box(true);
    EXPECT_EQ(box.size(), QSize(22, 17));
    EXPECT_TRUE(box.testAttribute(Qt::WA_TransparentForMouseEvents));
    const QImage on = box.grab().toImage();
    EXPECT_EQ(on.pixelColor(8, 2).rgb(), QvThemeUtils::getColors(&box).theme.rgb());
    box.setChecked(false);
    // Empty inside the ring.
    EXPECT_NE(box.grab().toImage().pixelColor(8, 2).rgb(),
              QvThemeUtils::getColors(&box).theme.rgb());

    int copies = 0;
    auto *button = new QvItemButton([&] { ++copies; });
    auto frame = host(button, 120);
    EXPECT_EQ(button->text(), QStringLiteral("复制"));
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    EXPECT_EQ(copies, 1);
}
