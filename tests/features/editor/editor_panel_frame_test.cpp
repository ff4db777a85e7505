#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "features/editor/utils/editor_right_area.h"
#include "features/editor/widgets/editor_base_dialog.h"
#include "features/editor/widgets/editor_panel_close_button.h"
#include "features/editor/widgets/editor_right_area_view.h"
#include "features/editor/widgets/editor_right_view_item_desktop.h"
#include "features/editor/widgets/editor_setting_view_desktop.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_dialog/qv_dialog_footer.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_text.h"
#include "widgets/widgets_fixture.h"

#include <QScrollArea>

namespace {
class SamplePanel final : public EditorBaseDialog
{
public:
    explicit SamplePanel(QString tip = {})
        : m_tip(std::move(tip))
    {}
    QString getTitle() const override { return QStringLiteral("码字时速"); }
    QString getTip() const override { return m_tip; }

protected:
    QWidget *buildWidgets() override { return new QvText(QStringLiteral("面板内容")); }

private:
    QString m_tip;
};

class EditorPanelFrameTest : public WidgetsFixture
{
protected:
    void SetUp() override
    {
        WidgetsFixture::SetUp();
        DialogUtils::setTransitionsEnabled(false);
    }

    static Setting<EditorRightAreaType> &area() { return SettingUtils::editorRightAreaType(); }

    static void tap(QWidget *widget)
    {
        ASSERT_TRUE(widget);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        TestUtils::drainEvents();
    }

    static QString titleOf(const QWidget *panel)
    {
        const auto *title = panel->findChild<QvText *>(QStringLiteral("editorPanelTitle"));
        return title ? title->text() : QString();
    }
};
} // namespace

TEST_F(EditorPanelFrameTest, HelpIconOnlyWithATipAndItOpensTheExplanation)
{
    SamplePanel plain;
    plain.build();
    EXPECT_EQ(plain.helpIcon(), nullptr);
    EXPECT_EQ(titleOf(&plain), QStringLiteral("码字时速"));
    ASSERT_TRUE(plain.bodyArea());
    EXPECT_TRUE(plain.bodyArea()->widget());

    auto *helped = new SamplePanel(QStringLiteral("正文输入时开始计速"));
    helped->setParent(home);
    helped->resize(210, 400);
    helped->show();
    TestUtils::drainEvents();
    ASSERT_TRUE(helped->helpIcon());
    tap(helped->helpIcon());
    auto *dialog = qobject_cast<QvMessageDialog *>(navigator()->currentRoute()->content());
    ASSERT_TRUE(dialog);
    QStringList texts;
    for (const QvText *text : dialog->findChildren<QvText *>())
        texts << text->text();
    EXPECT_TRUE(texts.contains(QStringLiteral("码字时速说明")));
    EXPECT_TRUE(texts.contains(QStringLiteral("正文输入时开始计速")));
    EXPECT_EQ(dialog->button()->text(), QStringLiteral("确定"));
    tap(dialog->button());
    EXPECT_FALSE(navigator()->currentRoute()->isModal());
}

TEST_F(EditorPanelFrameTest, CloseControlsLeaveHideAfterOneTapEvenWhenAlreadyHidden)
{
    for (EditorRightAreaType before : {EditorRightAreaType::speed, EditorRightAreaType::hide}) {
        area().setValue(before);
        auto *panel = new SamplePanel;
        panel->setParent(home);
        panel->show();
        TestUtils::drainEvents();
        tap(panel->closeButton());
        EXPECT_EQ(area().getValue(), EditorRightAreaType::hide);
        delete panel;

        area().setValue(before);
        auto *view = new EditorSettingViewDesktop(QStringLiteral("页面布局"), {}, home);
        view->show();
        TestUtils::drainEvents();
        EXPECT_EQ(titleOf(view), QStringLiteral("页面布局"));
        tap(view->closeButton());
        EXPECT_EQ(area().getValue(), EditorRightAreaType::hide);
        delete view;
    }
}

TEST_F(EditorPanelFrameTest, SheetOpensWithoutAnimationAndItsCloseControlClosesIt)
{
    area().setValue(EditorRightAreaType::more);
    auto *panel = new SamplePanel;
    auto shown = panel->showSheet();
    TestUtils::drainEvents();
    Route *route = navigator()->currentRoute();
    ASSERT_TRUE(route->isModal());
    EXPECT_EQ(route->options().enterDurationMs, 0);
    EXPECT_EQ(route->options().exitDurationMs, 0);
    EXPECT_EQ(route->options().barrierColor.alpha(), 0);
    tap(panel->closeButton());
    EXPECT_EQ(area().getValue(), EditorRightAreaType::hide);
    EXPECT_FALSE(navigator()->currentRoute()->isModal());
    EXPECT_TRUE(await(std::move(shown)) == std::nullopt);

    auto *animated = new SamplePanel;
    unawaited(animated->showSheet(true));
    TestUtils::drainEvents();
    route = navigator()->currentRoute();
    ASSERT_TRUE(route->isModal());
    EXPECT_EQ(route->options().enterDurationMs, 250);
    EXPECT_EQ(route->options().exitDurationMs, 200);
    EXPECT_EQ(route->options().barrierColor.rgba(), 0x60000000u);
}

TEST_F(EditorPanelFrameTest, CaptionedRowPutsTheCaptionAboveTheControl)
{
    auto *control = new QWidget;
    control->setFixedHeight(30);
    EditorRightViewItemDesktop item(QStringLiteral("字间距"), control);
    item.resize(210, item.sizeHint().height());
    item.show();
    TestUtils::drainEvents();
    EXPECT_EQ(item.caption()->text(), QStringLiteral("字间距"));
    EXPECT_LT(item.caption()->geometry().bottom(), control->geometry().top());
}

TEST_F(EditorPanelFrameTest, RightAreaShowsTheRegisteredPanelOrTheTitledFrame)
{
    area().setValue(EditorRightAreaType::hide);
    auto *view = new EditorRightAreaView(home);
    TestUtils::drainEvents();
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(view->panel(), nullptr);

    // Kinds nobody plugged in show their frame with the title only.
    const QList<std::pair<EditorRightAreaType, QString>> titles{
        {EditorRightAreaType::theme, QStringLiteral("编辑器主题")},
        {EditorRightAreaType::font, QStringLiteral("字体")},
        {EditorRightAreaType::layout, QStringLiteral("页面布局")},
        {EditorRightAreaType::line, QStringLiteral("行间线")},
        {EditorRightAreaType::history, QStringLiteral("历史版本")},
        {EditorRightAreaType::speed, QStringLiteral("码字时速")},
        {EditorRightAreaType::more, QStringLiteral("更多设置")},
    };
    for (const auto &[type, title] : titles) {
        if (EditorRightArea::isRegistered(type))
            continue;
        EditorRightArea::toggleRightArea(type);
        TestUtils::drainEvents();
        EXPECT_TRUE(view->isVisible());
        ASSERT_TRUE(view->panel());
        EXPECT_EQ(titleOf(view->panel()), title);
    }

    EditorRightArea::registerPanel(EditorRightAreaType::line, [] {
        auto *panel = new QWidget;
        panel->setObjectName(QStringLiteral("pluggedLine"));
        return panel;
    });
    // Opened fresh: a kind that is open already would close on its toggle.
    if (view->isVisible())
        EditorRightArea::toggleRightArea(EditorRightAreaType::more);
    if (view->isVisible())
        EditorRightArea::toggleRightArea(EditorRightAreaType::more);
    EditorRightArea::toggleRightArea(EditorRightAreaType::line);
    TestUtils::drainEvents();
    ASSERT_TRUE(view->panel());
    EXPECT_EQ(view->panel()->objectName(), QStringLiteral("pluggedLine"));
    EXPECT_EQ(view->panel()->size(), view->size());

    // The same kind again closes it.
    EditorRightArea::toggleRightArea(EditorRightAreaType::line);
    TestUtils::drainEvents();
    EXPECT_EQ(area().getValue(), EditorRightAreaType::hide);
    EXPECT_FALSE(view->isVisible());
    EXPECT_EQ(KvStore::getString(QStringLiteral("editorRightAreaType"), QStringLiteral("x")),
              QString());
}
