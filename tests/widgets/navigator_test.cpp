#include "core/utils/controller_registry.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/dialog/navigator_utils.h"
#include "widgets_fixture.h"

#include <QCoroTimer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>

namespace {

class Recorder final : public NavigatorObserver
{
public:
    void didPush(Route *route, Route *previous) override
    {
        log << u"push " + name(route) + u" over " + name(previous);
    }
    void didPop(Route *route, Route *previous) override
    {
        log << u"pop " + name(route) + u" to " + name(previous);
    }
    void didRemove(Route *route, Route *previous) override
    {
        log << u"remove " + name(route) + u" top " + name(previous);
    }
    static QString name(Route *route) { return route ? route->name() : QStringLiteral("-"); }
    QStringList log;
};

class Aware final : public RouteAware
{
public:
    void didPush() override { log << QStringLiteral("didPush"); }
    void didPopNext() override { log << QStringLiteral("didPopNext"); }
    void didPushNext() override { log << QStringLiteral("didPushNext"); }
    void didPop() override { log << QStringLiteral("didPop"); }
    QStringList log;
};

QWidget *fixedBox(const QString &name, QSize size = QSize(200, 120))
{
    auto *box = new QWidget;
    box->setObjectName(name);
    box->setFixedSize(size);
    return box;
}

class Counted final : public Controller
{
public:
    explicit Counted(int *closed)
        : m_closed(closed)
    {}
    void onInit() override { inited = true; }
    void onClose() override { ++*m_closed; }
    bool inited = false;

private:
    int *m_closed;
};

class Other final : public Controller
{
};

} // namespace

using NavigatorTest = WidgetsFixture;

TEST_F(NavigatorTest, ModalResultIsDeliveredAndCurrentRouteNameFollowsTheStack)
{
    MyRouteObserver &current = AppNavigation::myRouteObserver();
    EXPECT_EQ(current.currentRouteName(), QStringLiteral("/"));

    auto task = DialogUtils::showCenterDialog(fixedBox(QStringLiteral("AddChapterDialog")));
    EXPECT_EQ(current.currentRouteName(), QStringLiteral("AddChapterDialog"));
    Route *dialog = navigator()->currentRoute();
    auto second = dialog->result(); // a second awaiter sees the same value
    ASSERT_TRUE(dialog->isModal());
    // The dialog is centred on the barrier.
    EXPECT_EQ(dialog->content()->geometry(), QRect(300, 240, 200, 120));

    Route *sheet = DialogUtils::pushBottomDialog(fixedBox(QStringLiteral("Sheet")),
                                                 QColor(0, 0, 0, 0x60), 0, 0);
    EXPECT_EQ(current.currentRouteName(), QStringLiteral("Sheet"));
    EXPECT_EQ(sheet->content()->geometry().bottom(), 599);

    sheet->close(QVariant(7));
    EXPECT_EQ(current.currentRouteName(), QStringLiteral("AddChapterDialog"));
    dialog->close(QVariant(QStringLiteral("ok")));
    const RouteResult result = await(std::move(task));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->toString(), QStringLiteral("ok"));
    const RouteResult again = await(std::move(second));
    ASSERT_TRUE(again.has_value());
    EXPECT_EQ(again->toString(), QStringLiteral("ok"));
    EXPECT_EQ(current.currentRouteName(), QStringLiteral("/"));
    EXPECT_EQ(navigator()->depth(), 1);
}

TEST_F(NavigatorTest, CloseByIdentityRemovesTheMeantRouteAndKeepsTheTop)
{
    Recorder recorder;
    navigator()->addObserver(&recorder);
    Route *a = DialogUtils::pushCenterDialog(fixedBox(QStringLiteral("A")));
    Route *b = DialogUtils::pushCenterDialog(fixedBox(QStringLiteral("B")));
    QPointer<Route> gone = a;

    EXPECT_TRUE(a->close(QVariant(1)));
    EXPECT_FALSE(a->isActive());
    EXPECT_EQ(navigator()->currentRoute(), b);
    EXPECT_TRUE(b->isActive());
    // Closing it again is refused: it is no longer on the stack.
    EXPECT_FALSE(navigator()->remove(a));
    EXPECT_EQ(AppNavigation::myRouteObserver().currentRouteName(), QStringLiteral("B"));
    EXPECT_EQ(recorder.log,
              QStringList({QStringLiteral("push A over /"), QStringLiteral("push B over A"),
                           QStringLiteral("remove A top B")}));
    TestUtils::drainEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    navigator()->removeObserver(&recorder);
}

TEST_F(NavigatorTest, RouteAwareHearsCoverAndUncover)
{
    Route *page = NavigatorUtils::pushPage(new QWidget, QStringLiteral("Page"));
    Aware aware;
    AppNavigation::routeObserver().subscribe(&aware, page);
    Route *dialog = DialogUtils::pushCenterDialog(fixedBox(QStringLiteral("D")));
    dialog->close();
    EXPECT_EQ(aware.log,
              QStringList({QStringLiteral("didPushNext"), QStringLiteral("didPopNext")}));
    AppNavigation::routeObserver().unsubscribe(&aware);
}

TEST_F(NavigatorTest, InputToTheRoutesBelowAModalRouteIsBlocked)
{
    auto *page = new QWidget;
    auto *button = new QPushButton(QStringLiteral("go"), page);
    button->setGeometry(10, 10, 100, 30);
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    int shortcuts = 0;
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), page);
    QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcuts; });
    NavigatorUtils::pushPage(page, QStringLiteral("Page"));
    button->setFocus();

    QTest::mouseClick(button, Qt::LeftButton);
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shortcuts, 1);

    Route *dialog = DialogUtils::pushCenterDialog(fixedBox(QStringLiteral("D")), false);
    EXPECT_TRUE(page->isVisible()); // still drawn under the barrier
    // A real click where the button is lands on the barrier.
    QWidget *under = window->childAt(button->mapTo(window.get(), QPoint(5, 5)));
    QTest::mouseClick(under, Qt::LeftButton, {},
                      under->mapFrom(window.get(), button->mapTo(window.get(), QPoint(5, 5))));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                    Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(shortcuts, 1);
    EXPECT_TRUE(dialog->isActive()); // not dismissible: the barrier click kept it

    dialog->close();
    EXPECT_EQ(QApplication::focusWidget(), button); // focus comes back
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
}

TEST_F(NavigatorTest, FocusIsNotRestoredToAWidgetDeletedUnderAModalRoute)
{
    auto *page = new QWidget;
    auto *field = new QPushButton(QStringLiteral("正文"), page);
    auto *other = new QPushButton(QStringLiteral("目录"), page);
    other->setGeometry(0, 40, 100, 30);
    NavigatorUtils::pushPage(page, QStringLiteral("Page"));
    field->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), field);

    Route *dialog = DialogUtils::pushCenterDialog(fixedBox(QStringLiteral("D")), true);
    // The screen below drops the widget that had the focus while the dialog covers it.
    delete field;
    dialog->close();
    TestUtils::drainEvents();
    // No use of the deleted widget (the sanitizer would stop here); the page keeps the focus.
    QWidget *focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(navigator()->currentRoute()->host()->isAncestorOf(focused) ||
                navigator()->currentRoute()->host() == focused);
}

TEST_F(NavigatorTest, BarrierAndEscapeCloseOnlyDismissibleDialogs)
{
    struct Case
    {
        bool dismissible;
        bool byEscape;
        bool closes;
    };
    const Case cases[] = {
        {true, false, true}, {true, true, true}, {false, false, false}, {false, true, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "dismissible " << c.dismissible << " escape " << c.byEscape);
        Route *route = DialogUtils::pushCenterDialog(fixedBox(QStringLiteral("D")), c.dismissible);
        if (c.byEscape)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        else
            QTest::mouseClick(route->host(), Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_EQ(!route->isActive(), c.closes);
        if (route->isActive())
            route->close();
    }
    // A press inside the dialog never closes it.
    Route *route = DialogUtils::pushCenterDialog(fixedBox(QStringLiteral("D")));
    QTest::mouseClick(route->content(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(route->isActive());
}

TEST_F(NavigatorTest, AScreenThatDeletesItselfTakesItsRouteAlong)
{
    QWidget *content = fixedBox(QStringLiteral("D"));
    auto result = DialogUtils::showCenterDialog(content);
    delete content;
    EXPECT_EQ(navigator()->depth(), 1);
    EXPECT_FALSE(await(std::move(result)).has_value());
}

TEST_F(NavigatorTest, WillPopHandlerKeepsTheRouteOnABackRequest)
{
    Route *route = DialogUtils::pushCenterDialog(fixedBox(QStringLiteral("D")));
    int asked = 0;
    route->setWillPop([&] { return ++asked > 1; });
    EXPECT_FALSE(navigator()->maybePop(route));
    EXPECT_TRUE(route->isActive());
    EXPECT_TRUE(navigator()->maybePop(route));
    EXPECT_FALSE(route->isActive());
}

TEST_F(NavigatorTest, PagesHideThePagesBelowAndReplaceAllClearsTheStack)
{
    Route *first = NavigatorUtils::pushPage(new QWidget, QStringLiteral("First"));
    Route *second = NavigatorUtils::pushPage(new QWidget, QStringLiteral("Second"));
    EXPECT_FALSE(first->host()->isVisible());
    EXPECT_TRUE(second->host()->isVisible());
    auto result = first->result();
    Route *main =
        NavigatorUtils::startPageRemoveAll(new QWidget, QStringLiteral("MainPageDesktop"));
    EXPECT_EQ(navigator()->routes(), QList<Route *>({main}));
    EXPECT_FALSE(await(std::move(result)).has_value());
    EXPECT_EQ(AppNavigation::myRouteObserver().currentRouteName(),
              QStringLiteral("MainPageDesktop"));
}

TEST_F(NavigatorTest, RestartDisposesEveryRouteAndControllerAndBuildsTheHomeAgain)
{
    int closed = 0;
    auto *kept = ControllerRegistry::put(std::make_unique<Counted>(&closed), true);
    EXPECT_TRUE(kept->inited);
    ControllerRegistry::put(std::make_unique<Other>());
    // Registering the same type again hands back the first one.
    EXPECT_EQ(ControllerRegistry::put(std::make_unique<Counted>(&closed), true), kept);
    EXPECT_EQ(closed, 0);
    // A permanent controller survives a plain dispose.
    EXPECT_FALSE(ControllerRegistry::dispose<Counted>());
    EXPECT_EQ(ControllerRegistry::find<Counted>(), kept);

    QWidget *box = fixedBox(QStringLiteral("D"));
    auto pending = DialogUtils::showCenterDialog(box);
    QPointer<Navigator> old = navigator();
    QPointer<QWidget> oldHome = home;
    QPointer<QObject> keptObject = kept;
    // Asked from a click inside the old tree: the tree must outlive the handler.
    auto *button = new QPushButton(QStringLiteral("退出登录"), box);
    button->show();
    bool handlerSawItsTree = false;
    QObject::connect(button, &QPushButton::clicked, [&] {
        window->restart();
        handlerSawItsTree = !old.isNull() && !keptObject.isNull() && button->isVisible();
    });
    button->click();
    EXPECT_TRUE(handlerSawItsTree);
    EXPECT_EQ(navigator(), old.data()); // posted, not yet run

    QSignalSpy restarted(window.get(), &QvWindow::restarted);
    ASSERT_TRUE(restarted.wait(5000));
    // Routes are completed at once; the widgets and controllers go with the next turns.
    EXPECT_FALSE(await(std::move(pending)).has_value());
    EXPECT_EQ(ControllerRegistry::count(), 0);
    EXPECT_EQ(closed, 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(oldHome.isNull());
    EXPECT_TRUE(keptObject.isNull());
    ASSERT_NE(navigator(), nullptr);
    EXPECT_EQ(navigator()->depth(), 1);
    EXPECT_EQ(navigator()->currentRoute()->content(), home);
    EXPECT_EQ(AppNavigation::myRouteObserver().currentRouteName(), QStringLiteral("/"));
}

TEST_F(NavigatorTest, BottomSheetSlidesInAndOutAndCompletesAtOnce)
{
    Route *sheet = DialogUtils::pushBottomDialog(fixedBox(QStringLiteral("Sheet"), QSize(800, 200)),
                                                 QColor(0, 0, 0, 0x60), 250, 200);
    QPointer<QWidget> host = sheet->host();
    EXPECT_GE(sheet->content()->y(), 400);
    QSignalSpy finished(sheet, &Route::finished);
    sheet->close();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(navigator()->depth(), 1);
    // The host leaves when its slide-out ends.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.isNull(); }, 5000));
}
