#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/popup_utils.h"
#include "widgets/qv_container.h"
#include "widgets/qv_popup/qv_list_popup.h"
#include "widgets/qv_popup/qv_popup_view.h"
#include "widgets/qv_text.h"
#include "widgets_fixture.h"

#include <QPushButton>

namespace {

QWidget *box(QSize size)
{
    auto *widget = new QWidget;
    widget->setFixedSize(size);
    return widget;
}

void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(PopupPlacement, OpensBesideThePointAndStaysInsideTheRightAndBottomEdges)
{
    struct Case
    {
        QPointF point;
        QSize frame;
        QPoint expected;
    };
    const QSize area(800, 600);
    const Case cases[] = {
        {{100, 100}, {130, 80}, {101, 101}},
        {{790, 100}, {130, 80}, {800 - 136, 101}},              // W - 10 with 130 wide: W - 136
        {{100, 550}, {130, 80}, {101, 600 - 6 - 80}},           // too tall below the point
        {{664, 514}, {130, 80}, {665, 515}},                    // ends exactly at the limits
        {{665, 515}, {130, 80}, {664, 514}},                    // one past them
        {{10, 10}, {900, 700}, {800 - 6 - 900, 600 - 6 - 700}}, // larger than the window
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x() << "," << c.point.y());
        EXPECT_EQ(QvPopupView::placement(c.point, c.frame, area), c.expected);
    }
}

using PopupTest = WidgetsFixture;

TEST_F(PopupTest, OutsidePressClosesThePopupAndStillReachesTheWidgetBelow)
{
    auto *button = new QPushButton(QStringLiteral("below"), home);
    button->setGeometry(500, 400, 100, 40);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });

    await(PopupUtils::show(home, QPointF(100, 100), box(QSize(130, 60))));
    ASSERT_TRUE(PopupUtils::isOpen());
    EXPECT_EQ(QvPopupView::shownCount(), 1);
    EXPECT_EQ(PopupUtils::openPopup()->frameGeometry(), QRect(101, 101, 130, 70));

    // A second show while one is open is ignored.
    await(PopupUtils::show(home, QPointF(300, 300), box(QSize(50, 50))));
    EXPECT_EQ(PopupUtils::openPopup()->frameGeometry().topLeft(), QPoint(101, 101));

    // A press inside the frame keeps it open.
    QWidget *inside = PopupUtils::openPopup()->child();
    QTest::mouseClick(inside, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_TRUE(PopupUtils::isOpen());

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(PopupUtils::isOpen());
    EXPECT_EQ(clicks, 1);
    flushDeletes();
    EXPECT_EQ(QvPopupView::shownCount(), 0);

    await(PopupUtils::show(home, QPointF(300, 300), box(QSize(50, 50))));
    EXPECT_TRUE(PopupUtils::isOpen());
}

// Pressed through the window, as the pointer does: the widget under the point gets it. Just
// beside the frame lies the popup's shadow, which is outside the popup too.
TEST_F(PopupTest, APressOnThePopupsShadowClosesItAndReachesTheWidgetBelow)
{
    auto *button = new QPushButton(QStringLiteral("below"), home);
    button->setGeometry(80, 80, 200, 200);
    button->show();
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    const QPoint beside[] = {{99, 99}, {100, 150}, {150, 100}};
    for (const QPoint at : beside) {
        SCOPED_TRACE(testing::Message() << at.x() << "," << at.y());
        await(PopupUtils::show(home, QPointF(100, 100), box(QSize(130, 60))));
        ASSERT_TRUE(PopupUtils::isOpen());
        const QPoint inWindow = home->mapTo(window.get(), at);
        ASSERT_FALSE(PopupUtils::openPopup()->frameGeometry().contains(
            PopupUtils::openPopup()->parentWidget()->mapFrom(window.get(), inWindow)));
        const int before = clicks;
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, inWindow);
        TestUtils::drainEvents();
        EXPECT_FALSE(PopupUtils::isOpen());
        EXPECT_EQ(clicks, before + 1);
        flushDeletes();
    }
    // The shadow still shows around the frame.
    await(PopupUtils::show(home, QPointF(100, 100), box(QSize(130, 60))));
    TestUtils::drainEvents();
    const QRect frame = PopupUtils::openPopup()->frameGeometry();
    const QImage shot = window->grab().toImage();
    const QPoint below = PopupUtils::openPopup()->parentWidget()->mapTo(
        window.get(), QPoint(frame.center().x(), frame.bottom() + 3));
    const QPoint far = below + QPoint(0, 40);
    EXPECT_LT(qGray(shot.pixel(below)), qGray(shot.pixel(far)));
    PopupUtils::dismiss();
}

TEST_F(PopupTest, EscapeIsTakenOnlyWhileAPopupIsShown)
{
    auto *field = new QPushButton(home);
    field->show();
    field->setFocus();
    struct Spy : QObject
    {
        int escapes = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                ++escapes;
            return false;
        }
    } spy;
    field->installEventFilter(&spy);

    await(PopupUtils::show(home, QPointF(100, 100), box(QSize(130, 60))));
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(PopupUtils::isOpen());
    EXPECT_EQ(spy.escapes, 0);
    flushDeletes();

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_EQ(spy.escapes, 1);
}

TEST_F(PopupTest, ARoutePopOrAWindowResizeClosesThePopupAndAPushDoesNot)
{
    Route *dialog = DialogUtils::pushCenterDialog(box(QSize(100, 100)));
    await(PopupUtils::show(home, QPointF(10, 10), box(QSize(40, 40))));
    Route *above = DialogUtils::pushCenterDialog(box(QSize(50, 50)));
    EXPECT_TRUE(PopupUtils::isOpen());
    // The popup stays above the routes pushed after it.
    QWidget *top = window->childAt(QPoint(30, 30));
    EXPECT_TRUE(PopupUtils::openPopup()->isAncestorOf(top) || top == PopupUtils::openPopup());
    above->close();
    EXPECT_FALSE(PopupUtils::isOpen());
    flushDeletes();

    await(PopupUtils::show(home, QPointF(10, 10), box(QSize(40, 40))));
    window->resize(820, 600);
    EXPECT_FALSE(PopupUtils::isOpen());
    dialog->close();
}

TEST_F(PopupTest, ListRowsRunTheirActionOnceAndDisabledRowsIgnoreTaps)
{
    QStringList ran;
    const QList<QvPopupItem> items = {
        {QStringLiteral("重命名"), {}, [&] { ran << QStringLiteral("rename"); }, false, true, true},
        {QStringLiteral("删除"), {}, [&] { ran << QStringLiteral("delete"); }, true, true, false},
        {QStringLiteral("导出"), {}, [&] { ran << QStringLiteral("export"); }, false, false, false},
    };
    await(PopupUtils::showList(home, items, QPointF(50, 50)));
    auto *list = qobject_cast<QvListPopup *>(PopupUtils::openPopup()->child());
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->width(), 130);
    EXPECT_EQ(list->row(0)->height(), 32);

    const auto title = [&](int row) {
        return list->row(row)->findChild<QvText *>();
    };
    EXPECT_EQ(title(1)->currentTextColor(), QColor::fromRgba(0xFFF55B5C));
    EXPECT_EQ(title(2)->currentTextColor(), QColor::fromRgba(0xFF999999));
    EXPECT_EQ(title(0)->currentTextColor(), QColor::fromRgba(0xFF000000));

    QTest::mouseClick(list->row(2), Qt::LeftButton);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(PopupUtils::isOpen());
    EXPECT_NE(list->row(2)->cursor().shape(), Qt::PointingHandCursor);

    QTest::mouseClick(list->row(1), Qt::LeftButton);
    EXPECT_EQ(ran, QStringList({QStringLiteral("delete")}));
    EXPECT_FALSE(PopupUtils::isOpen());
}

// Labels line up: in a list where some rows have an icon, a row without one starts its label
// where the others do (15 padding, the 16 icon and 12 after it); with no icon at all, at 15.
TEST_F(PopupTest, ListLabelsLineUpWithAndWithoutIcons)
{
    const QString icon = QStringLiteral("assets/icons/ic_common_reset.svg");
    struct Case
    {
        QList<QvPopupItem> items;
        int labelX;
    };
    const Case cases[] = {
        {{{QStringLiteral("复制"), icon, {}}, {QStringLiteral("粘贴"), {}, {}}}, 15 + 16 + 12},
        {{{QStringLiteral("复制"), {}, {}}, {QStringLiteral("粘贴"), {}, {}}}, 15},
    };
    for (const Case &c : cases) {
        QvListPopup list(c.items, home);
        list.show();
        TestUtils::drainEvents();
        for (int row = 0; row < list.rowCount(); ++row) {
            SCOPED_TRACE(row);
            auto *title = list.row(row)->findChild<QvText *>();
            EXPECT_EQ(title->mapTo(&list, QPoint(0, 0)).x(), c.labelX);
        }
    }
}
