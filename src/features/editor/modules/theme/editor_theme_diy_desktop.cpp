#include "features/editor/modules/theme/editor_theme_diy_desktop.h"

#include "core/setting/setting_editor_bar_color.h"
#include "core/utils/async_utils.h"
#include "features/editor/modules/bg/editor_bg_dialog.h"
#include "features/editor/modules/bg/editor_bg_inner_dialog.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/widgets/editor_color_dialog.h"
#include "features/editor/widgets/editor_color_swatch.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_slider.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

namespace {
// A caption at the left and one control at the right, 40 high.
QWidget *row(const QString &caption, QWidget *control, QWidget *parent)
{
    auto *box = new QWidget(parent);
    box->setFixedHeight(40);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(12, 0, 12, 0);
    auto *name = new QvText(caption, box);
    name->setFontSize(13);
    name->setColorRole(&QvBaseTheme::text33);
    layout->addWidget(name);
    layout->addStretch(1);
    control->setParent(box);
    layout->addWidget(control);
    return box;
}

// The reacting end of an arrow row: two ideographic spaces and a chevron.
QvText *arrow(std::function<void()> onTap)
{
    auto *text = new QvText(QStringLiteral("　　›"));
    text->setFontSize(16);
    text->setColorRole(&QvBaseTheme::text99);
    text->setOnTap(std::move(onTap));
    return text;
}
} // namespace

EditorThemeDiyDesktop::EditorThemeDiyDesktop(QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);

    m_fontSwatch = new EditorColorSwatch;
    m_fontSwatch->setOnTapUp([this](QPointF at) {
        unawaited(EditorColorDialog::show(
            this, QColor::fromRgba(EditorThemeUtils::getEditorFontColor()),
            [](const QColor &c) { EditorThemeUtils::setEditorFontColor(c.rgba()); }, std::nullopt,
            at));
    });
    column->addWidget(row(QStringLiteral("文字颜色"), m_fontSwatch, this));

    m_bgSwatch = new EditorColorSwatch;
    m_bgSwatch->setOnTapUp([this](QPointF at) {
        const QString bg = EditorThemeUtils::getEditorBg(QvThemeUtils::getColors(this).isDark);
        unawaited(EditorColorDialog::show(
            this, EditorBgDialog::solidPickerStart(bg),
            [](const QColor &c) {
                EditorThemeUtils::setEditorBg(EditorThemeUtils::bgValue(c.rgba()));
            },
            EditorThemeUtils::editorBgColorPresets(), at));
    });
    column->addWidget(row(QStringLiteral("纯色背景"), m_bgSwatch, this));

    m_innerArrow = arrow([] { unawaited(EditorBgSheet::showSheet(new EditorBgInnerDialog)); });
    column->addWidget(row(QStringLiteral("内置图片"), m_innerArrow, this));
    m_pickArrow = arrow([] { unawaited(EditorThemeUtils::pickEditorImageBg()); });
    column->addWidget(row(QStringLiteral("图片背景"), m_pickArrow, this));

    m_barSlider = new QvItemSlider(SettingEditorBarColor::getAlpha(), std::nullopt, 0, 1, 20,
                                   &EditorThemeDiyDesktop::barOpacityLabel,
                                   [](double v) { SettingEditorBarColor::setAlpha(v); });
    m_barSlider->setMinimumWidth(110);
    column->addWidget(new QvItem({QStringLiteral("边栏透明"), {}, m_barSlider}, this));
    column->addStretch(1);

    EditorThemeUtils::watch(this, [this] { refresh(); });
    refresh();
}

QString EditorThemeDiyDesktop::barOpacityLabel(double opacity)
{
    int p = static_cast<int>(std::floor(opacity * 100 + 1e-9));
    if (p % 10 == 4)
        p += 1;
    return (p < 100 ? QStringLiteral(" ") : QString()) + QString::number(p) + u'%';
}

void EditorThemeDiyDesktop::refresh()
{
    m_fontSwatch->setColor(QColor::fromRgba(EditorThemeUtils::getEditorFontColor()));
    const std::optional<QRgb> bg = EditorThemeUtils::bgColor(
        EditorThemeUtils::getEditorBg(QvThemeUtils::getColors(this).isDark));
    m_bgSwatch->setColor(bg ? std::optional<QColor>(QColor::fromRgba(*bg)) : std::nullopt);
    m_barSlider->setValue(SettingEditorBarColor::getAlpha());
}
