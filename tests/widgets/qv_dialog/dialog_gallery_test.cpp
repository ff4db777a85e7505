// Renders every dialog, sheet, setting row and title bar in the light and the dark palette to
// <build>/gallery/dialogs/*.png, for people to look at. The checks only make sure each was drawn.
#include "core/setting/setting_utils.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_card.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"
#include "widgets/qv_dialog/qv_dialog.h"
#include "widgets/qv_dialog/qv_dialog_item_circle.h"
#include "widgets/qv_dialog/qv_dialog_title_bar_desktop.h"
#include "widgets/qv_dialog/qv_input_dialog.h"
#include "widgets/qv_dialog/qv_list_dialog.h"
#include "widgets/qv_dialog/qv_loading_dialog.h"
#include "widgets/qv_dialog/qv_message_dialog.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_button.h"
#include "widgets/qv_item/qv_item_check_box.h"
#include "widgets/qv_item/qv_item_slider.h"
#include "widgets/qv_item/qv_item_tabs.h"
#include "widgets/qv_item/qv_item_tick_slider.h"
#include "widgets/qv_page.h"
#include "widgets/qv_switch.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"
#include "widgets/qv_title_bar/qv_title_bar.h"
#include "widgets/qv_title_bar/qv_title_bar_icon_menu.h"
#include "widgets/qv_title_bar/qv_windows_control_bar.h"
#include "widgets/widgets_fixture.h"

#include <QDir>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

QString galleryDir()
{
    const QString dir =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../gallery/dialogs");
    QDir().mkpath(dir);
    return QDir(dir).absolutePath();
}

QWidget *settingsPage()
{
    auto *panel = new QWidget;
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new QvTitleBar(QvTitleBar::Options{
        .title = QStringLiteral("设置"),
        .showBack = true,
        .actions = {new QvTitleBarIconMenu(QStringLiteral("最大化"),
                                           QStringLiteral("assets/icons/ic_windows_max.svg"),
                                           [] {}),
                    new QvTitleBarTextMenu(QStringLiteral("完成"), [] {}),
                    new QvWindowsControlBar(Qt::white)}});
    column->addWidget(bar);
    auto *rows = new QWidget;
    auto *list = new QVBoxLayout(rows);
    list->setContentsMargins(12, 12, 12, 12);
    list->setSpacing(2);
    list->addWidget(new QvItem(
        QvItem::Options{.name = QStringLiteral("应用锁"), .trailing = new QvSwitch(true)}));
    list->addWidget(new QvItem(QvItem::Options{.name = QStringLiteral("退出方式"),
                                               .subtitle = QStringLiteral("关闭窗口时同步数据"),
                                               .onTap = [] {},
                                               .value = QStringLiteral("同步后退出"),
                                               .arrow = true}));
    list->addWidget(new QvItem(QvItem::Options{.name = QStringLiteral("当前版本"),
                                               .value = QStringLiteral("v1.0.0"),
                                               .emphasised = true}));
    list->addWidget(new QvItem(QvItem::Options{.name = QStringLiteral("检查更新"),
                                               .value = QStringLiteral("有新版本"),
                                               .highlighted = true,
                                               .arrow = true}));
    list->addWidget(new QvItem(
        QvItem::Options{.name = QStringLiteral("用户编号"), .value = QStringLiteral("1024")}));
    list->addWidget(new QvItem(QvItem::Options{.name = QStringLiteral("邀请码 QV2026"),
                                               .trailing = new QvItemButton([] {})}));
    list->addWidget(new QvItem(
        QvItem::Options{.name = QStringLiteral("跟随系统"), .trailing = new QvItemCheckBox(true)}));
    list->addWidget(new QvItem(QvItem::Options{.name = QStringLiteral("浅色模式"),
                                               .trailing = new QvItemCheckBox(false)}));

    auto *tabsRow = new QWidget;
    auto *tabsLayout = new QHBoxLayout(tabsRow);
    tabsLayout->setContentsMargins(10, 0, 10, 0);
    auto *label = new QvText(QStringLiteral("对齐"));
    label->setFontSize(12);
    label->setColorRole(&QvBaseTheme::text66);
    tabsLayout->addWidget(label, 0, Qt::AlignVCenter);
    tabsLayout->addSpacing(10);
    tabsLayout->addWidget(
        new QvItemTabs<QString>(
            {QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("两端")},
            [](const QString &s) { return s; },
            [](const QString &s) { return s == QStringLiteral("居中"); }, [](const QString &) {}),
        100);
    tabsRow->setFixedHeight(40);
    list->addWidget(tabsRow);

    auto *sliderRow = new QWidget;
    auto *sliderLayout = new QHBoxLayout(sliderRow);
    sliderLayout->setContentsMargins(10, 0, 10, 0);
    auto *sliderLabel = new QvText(QStringLiteral("字号"));
    sliderLabel->setFontSize(12);
    sliderLabel->setColorRole(&QvBaseTheme::text66);
    sliderLayout->addWidget(sliderLabel, 0, Qt::AlignVCenter);
    sliderLayout->addSpacing(10);
    sliderLayout->addWidget(new QvItemSlider(18, 17.0, 12, 30, 18, {}, [](double) {}), 99);
    sliderRow->setFixedHeight(40);
    list->addWidget(sliderRow);
    list->addWidget(new QvItemTickSlider(
        1.0, 0.9, 1.3, 8, [](double) {},
        {QStringLiteral("小"), QString(), QStringLiteral("标准"), QString(), QString(), QString(),
         QStringLiteral("大"), QString(), QStringLiteral("巨大")},
        QMarginsF(10, 6, 10, 6)));
    list->addStretch(1);
    column->addWidget(rows, 1);
    return new QvPage(panel);
}

QvListDialog<QString> *listSheet()
{
    return new QvListDialog<QString>(
        QStringLiteral("排序方式"), QStringLiteral("作品在书架上的排列顺序"),
        {QStringLiteral("按更新时间"), QStringLiteral("按创建时间"), QStringLiteral("按名称")},
        [](QvListDialog<QString> &, const QString &item) -> QWidget * {
            auto *row = new QvText(item);
            row->setFontSize(15);
            row->setColorRole(&QvBaseTheme::text33);
            row->setTextAlign(Qt::AlignHCenter);
            row->setBoxHeight(48);
            row->setBoxAlignment(Qt::AlignCenter);
            return row;
        });
}

class DialogGalleryTest : public WidgetsFixture
{
protected:
    void shot(const QString &name)
    {
        TestUtils::drainEvents();
        const QImage image = window->grab().toImage();
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(galleryDir() + QLatin1Char('/') + name + QStringLiteral(".png")))
            << name.toStdString();
    }

    void render(bool dark)
    {
        SettingUtils::themeMode().setValue(dark ? ThemeMode::dark : ThemeMode::light);
        const QString suffix = dark ? QStringLiteral("_dark") : QStringLiteral("_light");
        navigator()->push(settingsPage(), RouteOptions{QStringLiteral("SettingPage")});
        shot(QStringLiteral("settings") + suffix);

        auto *confirm =
            new QvConfirmDialog(QStringLiteral("删除作品"),
                                QStringLiteral("删除后可在回收站找回，确定删除《长夜》吗？"), true,
                                false, QStringLiteral("取消"), QStringLiteral("删除"), {});
        DialogUtils::pushCenterDialog(confirm);
        shot(QStringLiteral("confirm") + suffix);
        confirm->closeDialog();

        auto *message =
            new QvMessageDialog(QStringLiteral("提示"), QStringLiteral("数据库打开失败：磁盘已满"),
                                QStringLiteral("退出应用"), false);
        DialogUtils::pushCenterDialog(message, false);
        shot(QStringLiteral("message") + suffix);
        message->closeDialog();

        auto *input =
            new QvInputDialog(QStringLiteral("新建分卷"), QStringLiteral("第二卷"),
                              QStringLiteral("请输入分卷名称"), QStringLiteral("确定"), {});
        DialogUtils::pushCenterDialog(input, true, QvInputDialog::routeName);
        shot(QStringLiteral("input") + suffix);
        input->closeDialog();

        auto *hint =
            new QvInputDialog(QStringLiteral("重命名"), QString(), QStringLiteral("请输入新的名称"),
                              QStringLiteral("保存"), {});
        DialogUtils::pushCenterDialog(hint, true, QvInputDialog::routeName);
        shot(QStringLiteral("input_hint") + suffix);
        hint->closeDialog();

        QvLoadingDialog loading(QStringLiteral("数据同步中…"));
        loading.show();
        shot(QStringLiteral("loading") + suffix);
        loading.dismiss();

        auto *framed = new QvDialog(new QvText(QStringLiteral("对话框正文")));
        framed->setHeader(new QvDialogTitleBarDesktop(QStringLiteral("外观设置")));
        auto *grid = new QWidget;
        auto *gridRow = new QHBoxLayout(grid);
        gridRow->addWidget(new QvDialogItemCircle(
            QStringLiteral("分享"), QStringLiteral("assets/icons/ic_common_reset.svg"), false,
            [] {}));
        gridRow->addWidget(new QvDialogItemCircle(
            QStringLiteral("删除"), QStringLiteral("assets/icons/ic_common_clear.svg"), true,
            [] {}));
        framed->setBody(grid);
        DialogUtils::pushCenterDialog(framed);
        shot(QStringLiteral("dialog_title_bar") + suffix);
        framed->closeDialog();

        auto *sheet = listSheet();
        sheet->build();
        Route *route =
            DialogUtils::pushBottomDialog(sheet, QColor::fromRgba(QvBottomDialog::kBarrier), 0, 0,
                                          QStringLiteral("QvListDialog"));
        shot(QStringLiteral("list_sheet") + suffix);
        route->close();
        navigator()->pop();
        TestUtils::drainEvents();
    }
};

} // namespace

TEST_F(DialogGalleryTest, RendersEveryDialogInLightAndDark)
{
    DialogUtils::setTransitionsEnabled(false);
    window->resize(520, 720);
    render(false);
    render(true);
}
