#include "features/settings/theme/theme_page.h"

#include "core/setting/setting_utils.h"
#include "core/setting/settings.h"
#include "features/settings/setting_page_desktop.h"
#include "features/settings/theme/theme_color_item.h"
#include "features/settings/theme/theme_help_icon.h"
#include "features/settings/theme/theme_mode_option.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_dialog/qv_dialog_title_bar_desktop.h"
#include "widgets/qv_item/qv_item_tick_slider.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

ThemePage::ThemePage(QWidget *parent)
    : QvDialog(nullptr, parent)
{
    setObjectName(routeName);
    setDialogWidth(kWidth);
    setHeader(new QvDialogTitleBarDesktop(QStringLiteral("应用外观")));

    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(24, 12, 24, 20);
    column->setSpacing(0);
    column->addWidget(buildModeRow());
    column->addWidget(buildScaleRow());
    column->addWidget(buildColorRow());
    setBody(body);
}

void ThemePage::start()
{
    DialogUtils::pushCenterDialog(new ThemePage, true, routeName);
}

QWidget *ThemePage::buildModeRow()
{
    struct Choice
    {
        ThemeMode mode;
        const char *label;
    };
    const Choice choices[] = {
        {ThemeMode::system, "跟随系统"},
        {ThemeMode::light, "浅色"},
        {ThemeMode::dark, "深色"},
    };
    auto *options = new QWidget;
    auto *row = new QHBoxLayout(options);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);
    for (const Choice &choice : choices) {
        const ThemeMode mode = choice.mode;
        auto *option = new ThemeModeOption(QString::fromUtf8(choice.label),
                                           [mode] { SettingUtils::themeMode().setValue(mode); });
        m_modes.append(option);
        row->addWidget(option);
    }
    row->addStretch(1);
    SettingUtils::themeMode().observable().watch(this, [this] { updateModes(); });
    updateModes();
    return SettingPageDesktop::buildItem(QStringLiteral("深色模式"), options);
}

QWidget *ThemePage::buildScaleRow()
{
    auto *label = new QWidget;
    auto *labelRow = new QHBoxLayout(label);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(2);
    auto *name = new QvText(QStringLiteral("文字缩放"));
    name->setFontSize(14);
    name->setColorRole(&QvBaseTheme::text66);
    labelRow->addWidget(name);
    m_help = new ThemeHelpIcon(
        QStringLiteral("- 仅影响页面外观的字体大小，不影响编辑器标题和正文字体大小\n"
                       "- 如需调整编辑器字体大小，请在编辑器的字体设置中进行配置"));
    labelRow->addWidget(m_help);
    labelRow->addStretch(1);
    label->setFixedWidth(SettingPageDesktop::kLabelWidth);

    TextScalerSettings &scaler = Settings::textScaler();
    m_slider = new QvItemTickSlider(
        scaler.getScale(), TextScalerSettings::minScale, TextScalerSettings::maxScale, kDivisions,
        [](double value) { Settings::textScaler().setScale(value); },
        {QStringLiteral("小"), QString(), QStringLiteral("标准"), QString(), QString(), QString(),
         QStringLiteral("大"), QString(), QStringLiteral("巨大")},
        // Room for the halves of the end labels that hang past the track.
        QMarginsF(8, 4, 16, 4));
    scaler.observable().watch(m_slider,
                              [this] { m_slider->setValue(Settings::textScaler().getScale()); });

    auto *row = new QWidget;
    row->setObjectName(QStringLiteral("文字缩放"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 10, 0, 10);
    layout->setSpacing(0);
    layout->addWidget(label, 0, Qt::AlignTop);
    layout->addWidget(m_slider, 1);
    return row;
}

QWidget *ThemePage::buildColorRow()
{
    auto *grid = new QWidget;
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(12);
    layout->setVerticalSpacing(12);
    const QList<QvBaseTheme> &themes = QvThemeUtils::themes();
    for (int i = 0; i < themes.size(); ++i) {
        const QString name = themes[i].name;
        auto *item = new ThemeColorItem(themes[i], [name] { QvThemeUtils::setLightTheme(name); });
        m_colors.append(item);
        layout->addWidget(item, i / kColumns, i % kColumns);
    }
    for (int c = 0; c < kColumns; ++c)
        layout->setColumnStretch(c, 1);
    return SettingPageDesktop::buildItem(QStringLiteral("主题色"), grid);
}

void ThemePage::updateModes()
{
    const ThemeMode current = SettingUtils::themeMode().getValue();
    const ThemeMode order[] = {ThemeMode::system, ThemeMode::light, ThemeMode::dark};
    for (int i = 0; i < m_modes.size(); ++i)
        m_modes[i]->setChecked(order[i] == current);
}
