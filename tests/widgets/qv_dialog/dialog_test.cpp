// Centred dialogs, sheets, the blur popup and the standard dialogs, driven with real mouse and
// key events on a real window.
#include "core/setting/settings.h"
#include "core/setting/text_scaler_settings.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_dialog/hardware_keyboard.h"
#include "widgets/qv_dialog/qv_blur_dialog.h"
#include "widgets/qv_dialog/qv_bottom_sheet_frame.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_dialog_title.h"
#include "widgets/qv_dialog/qv_elevation_shadow.h"
#include "widgets/qv_dialog/qv_input_dialog.h"
#include "widgets/qv_dialog/qv_list_dialog.h"
#include "widgets/qv_dialog/qv_loading_dialog.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_text_field/qv_text_field.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/widgets_fixture.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <stdexcept>

// Apart from the files built in the same unit (see qv_test_area).
namespace dialog_test {

namespace {

QWidget *box(QSize size = QSize(200, 120))
{
    auto *w = new QWidget;
    w->setFixedSize(size);
    return w;
}

// A click at a point of the window, as the pointer would make it.
void clickWindowAt(QWidget *window, QPoint pos)
{
    QWidget *target = window->childAt(pos);
    if (!target)
        target = window;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(window, pos));
}

void clickCenter(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// The colour the window shows at pos.
QColor pixelAt(QWidget *window, QPoint pos)
{
    return window->grab().toImage().pixelColor(pos);
}

void sendKey(QWidget *window, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
}

} // namespace

class DialogTest : public WidgetsFixture
{
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        // The home page paints white, so the barrier's darkening can be read off the pixels.
        home->setAutoFillBackground(true);
        QPalette palette = home->palette();
        palette.setColor(QPalette::Window, Qt::white);
        home->setPalette(palette);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
};

TEST_F(DialogTest, BarriersDarkenTheWindowWithTheirDefaultColours)
{
    const QColor before = pixelAt(window.get(), QPoint(5, 5));
    EXPECT_EQ(before, QColor(Qt::white));

    Route *center = DialogUtils::pushCenterDialog(box());
    EXPECT_EQ(center->options().barrierColor.rgba(), 0x80000000u);
    const QColor dimmed = pixelAt(window.get(), QPoint(5, 5));
    EXPECT_NEAR(dimmed.red(), 127, 2); // white under 50 % black
    center->close();

    Route *sheet =
        DialogUtils::pushBottomDialog(box(), QColor::fromRgba(DialogUtils::bottomBarrier), 0, 0);
    EXPECT_EQ(sheet->options().barrierColor.rgba(), 0x60000000u);
    EXPECT_NEAR(pixelAt(window.get(), QPoint(5, 5)).red(), 159, 2); // white under 37.6 % black
    sheet->close();
}

// Which ways out a modal route takes.
TEST_F(DialogTest, DismissalRules)
{
    struct Case
    {
        const char *name;
        std::function<Route *()> open;
        bool barrierCloses;
        bool escapeCloses;
    };
    const QList<Case> cases{
        {"centred, dismissible", [] { return DialogUtils::pushCenterDialog(box()); }, true, true},
        {"centred, not dismissible", [] { return DialogUtils::pushCenterDialog(box(), false); },
         false, false},
        {"sheet",
         [] {
             return DialogUtils::pushBottomDialog(
                 box(QSize(800, 200)), QColor::fromRgba(DialogUtils::bottomBarrier), 0, 0);
         },
         true, true},
        {"message, not dismissible",
         [] {
             auto *d = new QvMessageDialog(QStringLiteral("提示"), QStringLiteral("内容"),
                                           QStringLiteral("退出应用"), false);
             return DialogUtils::pushCenterDialog(d, false);
         },
         false, false},
        {"blur popup",
         [] {
             return QvBlurDialog::pushCupertinoModalPopup(
                 nullptr, [](QWidget *) { return new QWidget; }, 6);
         },
         true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<Route> route = c.open();
        ASSERT_TRUE(route);
        clickWindowAt(window.get(), QPoint(5, 5));
        EXPECT_EQ(route.isNull() || !route->isActive(), c.barrierCloses);
        if (route && route->isActive()) {
            sendKey(window.get(), Qt::Key_Escape);
            EXPECT_EQ(route.isNull() || !route->isActive(), c.escapeCloses);
        } else {
            route = c.open();
            sendKey(window.get(), Qt::Key_Escape);
            EXPECT_EQ(route.isNull() || !route->isActive(), c.escapeCloses);
        }
        // The application's own code always closes it.
        if (route && route->isActive()) {
            EXPECT_TRUE(route->close());
        }
        TestUtils::drainEvents();
        EXPECT_EQ(navigator()->depth(), 1);
    }
}

TEST_F(DialogTest, CentredDialogFadesInAndLeavesNoEffectBehind)
{
    auto *dialog = new QvDialog(new QvText(QStringLiteral("正文")));
    Route *route = DialogUtils::pushCenterDialog(dialog);
    ASSERT_TRUE(route);
    // Nothing of the dialog is drawn in the first frame; it paints directly once it is in.
    ASSERT_NE(dialog->graphicsEffect(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->graphicsEffect() == nullptr; }, 3000));
    route->close();
    EXPECT_EQ(navigator()->depth(), 1);
}

TEST_F(DialogTest, DialogFrameIs430WideAndScrollsATallBodyUnderFixedHeaderAndFooter)
{
    auto *body = new QvText(QString(QStringLiteral("很长的一段说明。")).repeated(400));
    auto *dialog = new QvDialog(body);
    auto *header = new QvText(QStringLiteral("标题"));
    auto *footer = box(QSize(100, 48));
    dialog->setHeader(header);
    dialog->setFooter(footer);
    DialogUtils::pushCenterDialog(dialog);
    TestUtils::drainEvents();
    EXPECT_EQ(dialog->width(), 430);
    // Window 600 high less the margins of 40 above and below.
    EXPECT_EQ(dialog->height(), 520);
    EXPECT_EQ(header->mapTo(dialog, QPoint(0, 0)).y(), 0);
    EXPECT_EQ(footer->mapTo(dialog, QPoint(0, 0)).y() + footer->height(), dialog->height());
    QScrollBar *bar = dialog->scrollArea()->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_GT(bar->maximum(), 0);

    // A narrow window keeps 26 on both sides.
    window->resize(400, 600);
    TestUtils::drainEvents();
    EXPECT_EQ(dialog->width(), 400 - 52);
}

TEST_F(DialogTest, EmptyDialogTitleDrawsNothingWhateverTheHelpText)
{
    QvDialogTitle empty(QString(), QStringLiteral("帮助"));
    EXPECT_TRUE(empty.isEmptyTitle());
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
    EXPECT_EQ(empty.helpIcon(), nullptr);
    QvDialogTitle full(QStringLiteral("选择"), QStringLiteral("帮助"));
    ASSERT_NE(full.helpIcon(), nullptr);
    EXPECT_EQ(full.helpIcon()->toolTip(), QStringLiteral("帮助"));
}

TEST_F(DialogTest, SheetCompletesAfterItClosedAndHonoursDarkAndHeightOptions)
{
    QvThemeUtils::refresh();
    ASSERT_FALSE(QvThemeUtils::getColors(nullptr).isDark);
    auto *content = new QvText(QStringLiteral("面板"));
    auto task = DialogUtils::showBottomDialog(content, Qt::transparent, 0, 0, 0, {}, true);
    Route *route = navigator()->currentRoute();
    auto *frame = qobject_cast<QvBottomSheetFrame *>(route->content());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(QvThemeUtils::getColors(content).isDark);
    EXPECT_EQ(frame->geometry().bottom(), 599); // no slide: in place at once
    bool finished = false;
    auto follow = [&]() -> QCoro::Task<> {
        co_await std::move(task);
        finished = true;
        // The sheet is gone when the caller's follow-up runs.
        EXPECT_EQ(navigator()->depth(), 1);
    };
    auto running = follow();
    EXPECT_FALSE(finished);
    route->close();
    await(std::move(running));
    EXPECT_TRUE(finished);

    // Without scroll control a sheet takes at most 9/16 of the window.
    struct Tall : QWidget
    {
        QSize sizeHint() const override { return QSize(800, 2000); }
    };
    Route *capped = DialogUtils::pushBottomDialog(new Tall, Qt::transparent, 0, 0);
    EXPECT_EQ(capped->content()->height(), 600 * 9 / 16);
    capped->close();
    Route *free = DialogUtils::pushBottomDialog(new Tall, Qt::transparent, 0, 0, {}, false, true);
    EXPECT_EQ(free->content()->height(), 600);
    free->close();
}

TEST_F(DialogTest, BlurredBackgroundIsSmoothedAndThePopupCompletesWithItsValue)
{
    QImage stripes(40, 40, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            stripes.setPixelColor(x, y, x % 2 ? Qt::black : Qt::white);
    const QImage soft = QvBlurDialog::blurred(stripes, 1.5);
    EXPECT_NEAR(qRed(soft.pixel(20, 20)), 127, 20);
    EXPECT_EQ(QvBlurDialog::blurred(stripes, 0).pixel(1, 1), stripes.pixel(1, 1));

    QPointer<QWidget> page;
    auto task = QvBlurDialog::showCupertinoModalPopup(
        home,
        [&](QWidget *) {
            page = new QvText(QStringLiteral("分组"));
            return page.data();
        },
        6);
    ASSERT_TRUE(page);
    EXPECT_EQ(AppNavigation::myRouteObserver().currentRouteName(), QStringLiteral("QvBlurDialog"));
    navigator()->currentRoute()->close(QVariant(3));
    const RouteResult result = await(std::move(task));
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->toInt(), 3);
}

TEST_F(DialogTest, ConfirmLeavesTheDialogOpenUntilItsActionClosesIt)
{
    int confirms = 0;
    bool accept = false;
    auto *dialog = new QvConfirmDialog(QStringLiteral("删除作品"), QStringLiteral("确定删除吗？"),
                                       true, false, QStringLiteral("取消"), QStringLiteral("删除"),
                                       [&](QvConfirmDialog &d) {
                                           ++confirms;
                                           if (accept)
                                               d.closeDialog(QVariant(true));
                                       });
    EXPECT_EQ(dialog->dialogWidth(), 430);
    auto task = dialog->show();
    EXPECT_EQ(AppNavigation::myRouteObserver().currentRouteName(),
              QStringLiteral("QvConfirmDialog"));
    QPointer<QvDialogFooterButton> confirm = dialog->confirmButton();
    EXPECT_EQ(confirm->textColor(), QvThemeUtils::getColors(dialog).danger);
    EXPECT_EQ(dialog->cancelButton()->text(), QStringLiteral("取消"));
    clickCenter(confirm);
    EXPECT_EQ(confirms, 1);
    EXPECT_EQ(navigator()->depth(), 2);
    accept = true;
    clickCenter(confirm);
    EXPECT_EQ(confirms, 2);
    const RouteResult result = await(std::move(task));
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->toBool());
}

// A centred dialog's texts follow the text scale, live, as its title does: the buttons' labels
// and a selectable message too; the footer keeps its 48 px.
TEST_F(DialogTest, TheButtonsAndASelectableMessageFollowTheTextScale)
{
    auto *dialog = new QvConfirmDialog(QStringLiteral("详情"), QStringLiteral("共3章"), false, true,
                                       QStringLiteral("取消"), QStringLiteral("确定"),
                                       [](QvConfirmDialog &d) { d.closeDialog(); });
    auto task = dialog->show();
    auto *message = qobject_cast<QLabel *>(dialog->messageWidget());
    ASSERT_TRUE(message);
    struct Case
    {
        double scale;
        int pixels; // 15.5 x 0.95 x the scale, rounded
    };
    for (const Case c : {Case{1.3, 19}, Case{0.9, 13}, Case{1.0, 15}}) {
        SCOPED_TRACE(c.scale);
        Settings::textScaler().setScale(c.scale);
        TestUtils::drainEvents();
        EXPECT_EQ(dialog->confirmButton()->textFont().pixelSize(), c.pixels);
        EXPECT_EQ(dialog->cancelButton()->textFont().pixelSize(), c.pixels);
        EXPECT_EQ(message->font().pixelSize(), c.pixels);
        EXPECT_EQ(dialog->confirmButton()->parentWidget()->height(), 48);
    }
    dialog->closeDialog();
    await(std::move(task));
}

TEST_F(DialogTest, CancelAndTheMessageButtonCloseTheirDialog)
{
    auto *confirm = new QvConfirmDialog(QStringLiteral("提示"), QStringLiteral("内容"), false, true,
                                        QStringLiteral("取消"), QStringLiteral("确定"), {});
    auto first = confirm->show();
    EXPECT_EQ(confirm->confirmButton()->textColor(), QvThemeUtils::getColors(confirm).text33);
    clickCenter(confirm->cancelButton());
    EXPECT_FALSE(await(std::move(first)).has_value());

    auto *message = new QvMessageDialog(QStringLiteral("提示"), QStringLiteral("数据库打不开"),
                                        QStringLiteral("退出应用"));
    auto second = message->show();
    EXPECT_EQ(navigator()->depth(), 2);
    clickCenter(message->button());
    await(std::move(second));
    EXPECT_EQ(navigator()->depth(), 1);

    int taps = 0;
    auto *withAction =
        new QvMessageDialog(QStringLiteral("提示"), QStringLiteral("内容"),
                            QStringLiteral("知道了"), true, [&](QvMessageDialog &) { ++taps; });
    auto third = withAction->show();
    clickCenter(withAction->button());
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(navigator()->depth(), 2); // the action decides
    withAction->closeDialog();
    await(std::move(third));
}

namespace {
struct InputProbe
{
    QPointer<QvInputDialog> dialog;
    QStringList confirmed;
};

QvInputDialog *openInput(InputProbe &probe, const QString &initial = {})
{
    auto *dialog = new QvInputDialog(
        QStringLiteral("新建分卷"), initial, QStringLiteral("请输入名称"), QStringLiteral("确定"),
        [&probe](QvInputDialog &, const QString &text) { probe.confirmed << text; });
    probe.dialog = dialog;
    auto task = dialog->show();
    Q_UNUSED(task)
    return dialog;
}

void sendKeyEvent(QEvent::Type type, int key, Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    QKeyEvent event(type, key, modifiers,
                    key == Qt::Key_Return || key == Qt::Key_Enter ? QStringLiteral("\r")
                                                                  : QString(),
                    autoRepeat);
    QWidget *focus = QApplication::focusWidget();
    QApplication::sendEvent(focus ? focus : QApplication::activeWindow(), &event);
}
} // namespace

// Which Enter keys confirm an input dialog that is the current route.
TEST_F(DialogTest, EnterKeyRules)
{
    struct Case
    {
        const char *name;
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        bool autoRepeat;
        bool confirms;
    };
    const QList<Case> cases{
        {"main Enter", QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, false, true},
        {"keypad Enter", QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, false, false},
        {"repeat", QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, true, false},
        {"release", QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, false, false},
        {"another key", QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, false, false},
    };
    InputProbe probe;
    openInput(probe, QStringLiteral(" 第一卷 "));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        probe.confirmed.clear();
        sendKeyEvent(c.type, c.key, c.modifiers, c.autoRepeat);
        EXPECT_EQ(probe.confirmed.size(), c.confirms ? 1 : 0);
    }
    // The text as typed, not trimmed; the dialog stays open until the action closes it.
    sendKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, false);
    EXPECT_EQ(probe.confirmed, QStringList{QStringLiteral(" 第一卷 ")});
    EXPECT_EQ(navigator()->depth(), 2);
}

TEST_F(DialogTest, EnterConfirmsOnlyWhileTheInputDialogIsTheCurrentRoute)
{
    InputProbe probe;
    openInput(probe, QStringLiteral("a"));
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(probe.confirmed.size(), 1);

    Route *above = DialogUtils::pushCenterDialog(box());
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(probe.confirmed.size(), 1);
    above->close();
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(probe.confirmed.size(), 2);
}

TEST_F(DialogTest, OneEnterConfirmsOnlyTheTopOfTwoStackedInputDialogs)
{
    InputProbe lower;
    InputProbe upper;
    openInput(lower, QStringLiteral("下"));
    openInput(upper, QStringLiteral("上"));
    ASSERT_EQ(AppNavigation::myRouteObserver().currentRouteName(), QStringLiteral("QvInputDialog"));
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(upper.confirmed, QStringList{QStringLiteral("上")});
    EXPECT_TRUE(lower.confirmed.isEmpty());

    upper.dialog->closeDialog();
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(lower.confirmed, QStringList{QStringLiteral("下")});
    EXPECT_EQ(upper.confirmed.size(), 1);
}

TEST_F(DialogTest, EnterDuringAnImeCompositionGoesToTheInputMethod)
{
    InputProbe probe;
    QvInputDialog *dialog = openInput(probe);
    QvTextField *field = dialog->textField();
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }, 2000));
    QInputMethodEvent preedit(QStringLiteral("ni"), {});
    QApplication::sendEvent(field, &preedit);
    ASSERT_TRUE(dialog->controller()->isComposing());
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(probe.confirmed.isEmpty());

    QInputMethodEvent commit;
    commit.setCommitString(QStringLiteral("你"));
    QApplication::sendEvent(field, &commit);
    ASSERT_FALSE(dialog->controller()->isComposing());
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    EXPECT_EQ(probe.confirmed, QStringList{QStringLiteral("你")});
}

// The text sits centred in the field as its hint does, when the dialog opens with a text (the
// volume dialogs propose one) and after typing; the field does not take the focus by itself.
TEST_F(DialogTest, InputDialogTextIsCentredLikeItsHint)
{
    for (const QString &initial : {QStringLiteral("第一卷"), QString()}) {
        SCOPED_TRACE(initial.toStdString());
        InputProbe probe;
        QvInputDialog *dialog = openInput(probe, initial);
        TestUtils::drainEvents();
        QvTextField *field = dialog->textField();
        EXPECT_FALSE(field->hasFocus());
        if (initial.isEmpty()) {
            field->setFocus();
            QInputMethodEvent commit;
            commit.setCommitString(QStringLiteral("卷二"));
            QApplication::sendEvent(field, &commit);
            TestUtils::drainEvents();
        }
        QTextCursor cursor(field->document());
        const int left = field->cursorRect(cursor).left();
        cursor.movePosition(QTextCursor::End);
        const int right = field->viewport()->width() - field->cursorRect(cursor).right();
        EXPECT_GT(left, 40);
        EXPECT_NEAR(left, right, 4);
        dialog->closeDialog();
        TestUtils::drainEvents();
    }
}

TEST_F(DialogTest, InputDialogShowsALongInitialTextWholeAndItsKeyHandlerLeavesWithIt)
{
    const int before = HardwareKeyboard::instance().handlerCount();
    InputProbe probe;
    const QString longText(60, QLatin1Char('x'));
    QvInputDialog *dialog = openInput(probe, longText);
    EXPECT_EQ(HardwareKeyboard::instance().handlerCount(), before + 1);
    EXPECT_EQ(dialog->controller()->text(), longText);
    EXPECT_FALSE(dialog->textField()->hasFocus());
    clickCenter(dialog->confirmButton());
    EXPECT_EQ(probe.confirmed, QStringList{longText});
    clickCenter(dialog->cancelButton());
    TestUtils::drainEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(probe.dialog.isNull());
    EXPECT_EQ(HardwareKeyboard::instance().handlerCount(), before);
}

TEST_F(DialogTest, LoadingDialogShowsOnceAndDismissClosesOnlyItsOwnRoute)
{
    QvLoadingDialog loading;
    EXPECT_EQ(loading.message.get(), QStringLiteral("加载中..."));
    loading.dismiss(); // not showing: nothing
    EXPECT_EQ(navigator()->depth(), 1);
    loading.show();
    loading.show();
    EXPECT_EQ(navigator()->depth(), 2);
    EXPECT_TRUE(loading.showing.get());

    // A dialog opened above the loading dialog stays when the loading dialog is dismissed.
    Route *above = DialogUtils::pushCenterDialog(box());
    loading.dismiss();
    EXPECT_FALSE(loading.showing.get());
    EXPECT_TRUE(above->isActive());
    EXPECT_EQ(navigator()->depth(), 2);
    EXPECT_EQ(navigator()->currentRoute(), above);
    above->close();
}

TEST_F(DialogTest, LoadingDialogClosedByATapOutsideClearsShowing)
{
    QvLoadingDialog loading(QStringLiteral("登录中…"));
    loading.show();
    clickWindowAt(window.get(), QPoint(5, 5));
    EXPECT_FALSE(loading.showing.get());
    Route *other = DialogUtils::pushCenterDialog(box());
    loading.dismiss(); // closes nothing
    EXPECT_TRUE(other->isActive());
    other->close();

    QvLoadingDialog fixed(QStringLiteral("删除中…"), false);
    fixed.show();
    clickWindowAt(window.get(), QPoint(5, 5));
    EXPECT_TRUE(fixed.showing.get());
    fixed.message.set(QStringLiteral("快好了"));
    fixed.dismiss();
    EXPECT_EQ(navigator()->depth(), 1);
}

TEST_F(DialogTest, LoadingDialogIsDismissedWhenTheAwaitedStepThrows)
{
    QvLoadingDialog loading(QStringLiteral("退出程序同步数据……"));
    bool sawDialog = false;
    auto step = [&]() -> QCoro::Task<> {
        sawDialog = loading.showing.get() && navigator()->depth() == 2;
        throw std::runtime_error("sync failed");
        co_return;
    };
    auto task = loading.during(step);
    EXPECT_THROW(await(std::move(task)), std::runtime_error);
    EXPECT_TRUE(sawDialog);
    EXPECT_FALSE(loading.showing.get());
    EXPECT_EQ(navigator()->depth(), 1);

    auto fine = [&]() -> QCoro::Task<> {
        co_return;
    };
    auto second = loading.during(fine);
    await(std::move(second));
    EXPECT_FALSE(loading.showing.get());
    EXPECT_EQ(navigator()->depth(), 1);
}

TEST_F(DialogTest, ListSheetBuildsItsItemsAndAnEmptyOneShowsTitleAndCancel)
{
    QString chosen;
    auto *sheet = new QvListDialog<QString>(
        QStringLiteral("排序方式"), QString(), {QStringLiteral("按时间"), QStringLiteral("按名称")},
        [&](QvListDialog<QString> &dialog, const QString &item) -> QWidget * {
            auto *row = new QvText(item);
            row->setBoxHeight(40);
            row->setOnTap([&dialog, &chosen, item] {
                chosen = item;
                dialog.closeSheet();
            });
            return row;
        });
    auto task = sheet->show();
    Route *route = navigator()->currentRoute();
    EXPECT_EQ(route->name(), QStringLiteral("QvListDialog"));
    EXPECT_EQ(route->options().enterDurationMs, 250);
    EXPECT_EQ(route->options().exitDurationMs, 200);
    const QList<QvText *> rows = sheet->findChildren<QvText *>();
    QvText *byName = nullptr;
    for (QvText *row : rows)
        if (row->text() == QStringLiteral("按名称"))
            byName = row;
    ASSERT_NE(byName, nullptr);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return route->content()->y() == 600 - route->content()->height(); }, 3000));
    clickCenter(byName);
    EXPECT_EQ(chosen, QStringLiteral("按名称"));
    await(std::move(task));

    auto *empty = new QvListDialog<QString>(QStringLiteral("空"), QString(), {}, {});
    empty->build();
    EXPECT_EQ(empty->findChildren<QvDialogTitle *>().size(), 1);
    EXPECT_EQ(empty->findChildren<QvDialogCancel *>().size(), 1);
    auto emptyTask = empty->show();
    QvDialogCancel *cancel = empty->findChild<QvDialogCancel *>();
    Route *emptyRoute = navigator()->currentRoute();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return emptyRoute->content()->y() == 600 - emptyRoute->content()->height(); }, 3000));
    clickCenter(cancel);
    await(std::move(emptyTask));
    EXPECT_EQ(navigator()->depth(), 1);
}

TEST_F(DialogTest, ACentredDialogCastsASoftShadowBelowItThatFadesWithIt)
{
    auto *dialog = new QvDialog(new QvText(QStringLiteral("正文")));
    dialog->setFixedSize(300, 200);
    Route *route = DialogUtils::pushCenterDialog(dialog, true, {}, Qt::transparent);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->graphicsEffect() == nullptr; }, 3000));
    auto *shadow = window->findChild<QWidget *>(QStringLiteral("QvElevationShadow"));
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->parentWidget(), dialog->parentWidget());
    EXPECT_TRUE(shadow->geometry().contains(dialog->geometry()));
    const QObjectList siblings = dialog->parentWidget()->children();
    EXPECT_LT(siblings.indexOf(shadow), siblings.indexOf(dialog)); // drawn first, so under it

    // On the white page: darker just below the bottom edge than above the top one, and
    // untouched far away.
    const QRect at = dialog->geometry();
    const QImage frame = window->grab().toImage();
    const int below = frame.pixelColor(at.center().x(), at.bottom() + 8).red();
    const int above = frame.pixelColor(at.center().x(), at.top() - 8).red();
    EXPECT_LT(below, 235);
    EXPECT_LT(below, above);
    EXPECT_EQ(frame.pixelColor(5, 5), QColor(Qt::white));

    // Moving with the dialog and leaving with it.
    dialog->move(dialog->pos() + QPoint(10, 0));
    EXPECT_EQ(shadow->geometry().center(), dialog->geometry().center());
    QPointer<QWidget> gone = shadow;
    route->close();
    EXPECT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, 3000));

    // A plain widget shown in the middle is no dialog surface: no shadow.
    Route *plain = DialogUtils::pushCenterDialog(box());
    EXPECT_EQ(window->findChild<QWidget *>(QStringLiteral("QvElevationShadow")), nullptr);
    plain->close();
}

// A dialog's shadow is painted from the corners and edges of one small shadow: pixel for pixel
// the shadow rendered whole, from the smallest surface that takes the patch up.
TEST(ElevationShadowTest, ThePatchedShadowIsTheWholeOne)
{
    const qreal radius = QvDialog::kRadius;
    const int least = QvElevationShadow::patchSurface(radius);
    EXPECT_FALSE(QvElevationShadow::fitsPatch(QSize(least - 1, 400), radius));
    EXPECT_FALSE(QvElevationShadow::fitsPatch(QSize(400, least - 1), radius));
    for (const QSize surface :
         {QSize(least, least), QSize(least + 1, 700), QSize(300, 200), QSize(560, 420)}) {
        SCOPED_TRACE(testing::Message() << surface.width() << " x " << surface.height());
        ASSERT_TRUE(QvElevationShadow::fitsPatch(surface, radius));
        const QImage whole = QvElevationShadow::render(surface, radius);
        QImage patched(whole.size(), QImage::Format_ARGB32_Premultiplied);
        patched.fill(Qt::transparent);
        {
            QPainter painter(&patched);
            QvElevationShadow::paintPatched(painter, surface, radius);
        }
        int worst = 0;
        for (int y = 0; y < whole.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(whole.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(patched.constScanLine(y));
            for (int x = 0; x < whole.width(); ++x)
                worst = std::max({worst, std::abs(qAlpha(a[x]) - qAlpha(b[x])),
                                  std::abs(qRed(a[x]) - qRed(b[x]))});
        }
        EXPECT_LE(worst, 1);
        // Not a blank picture compared with another: the shadow is there below the surface.
        EXPECT_GT(
            qAlpha(whole.pixel(whole.width() / 2, whole.height() - QvElevationShadow::kMargin + 4)),
            10);
    }
}

TEST_F(DialogTest, ASheetDraggedDownPastHalfItsHeightClosesAndAShortDragSnapsBack)
{
    struct Case
    {
        const char *what;
        int down;   // pixels the pointer travels on the 200-high sheet
        int stepMs; // pause per 10 px
        bool closes;
    };
    const std::vector<Case> cases = {
        {"past half", 120, 20, true},
        {"under half, slowly", 60, 20, false},
        {"a short fling", 60, 0, true},
    };
    for (const Case &c : cases) {
        Route *sheet = DialogUtils::pushBottomDialog(box(QSize(800, 200)), Qt::transparent, 0, 0);
        QWidget *frame = sheet->content();
        const QRect rest = frame->geometry();
        const QPoint from = frame->mapTo(window.get(), QPoint(400, frame->height() / 2));
        QTest::mousePress(window->windowHandle(), Qt::LeftButton, {}, from);
        for (int dy = 10; dy <= c.down; dy += 10) {
            if (c.stepMs)
                QTest::qWait(c.stepMs);
            QTest::mouseMove(window->windowHandle(), from + QPoint(0, dy));
            if (dy == 40 && c.stepMs) {
                EXPECT_NEAR(frame->y(), rest.y() + 40, 1) << c.what; // the sheet follows
            }
        }
        if (c.stepMs)
            QTest::qWait(c.stepMs);
        QTest::mouseRelease(window->windowHandle(), Qt::LeftButton, {}, from + QPoint(0, c.down));
        if (c.closes) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return navigator()->depth() == 1; }, 3000)) << c.what;
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return frame->geometry() == rest; }, 3000)) << c.what;
            EXPECT_EQ(navigator()->depth(), 2) << c.what;
            sheet->close();
            EXPECT_TRUE(QTest::qWaitFor([&] { return navigator()->depth() == 1; }, 3000));
        }
    }
}

} // namespace dialog_test
