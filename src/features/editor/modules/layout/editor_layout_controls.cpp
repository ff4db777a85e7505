#include "features/editor/modules/layout/editor_layout_controls.h"

#include "core/setting/editor_layout_utils.h"
#include "core/setting/setting_editor_layout_bottom_safe_distance.h"
#include "core/setting/setting_editor_layout_horizontal_padding.h"
#include "core/setting/setting_utils.h"
#include "features/editor/widgets/editor_panel_rows.h"
#include "widgets/qv_item/qv_item_slider.h"

#include <cmath>

namespace {
QvItemSlider *integerSlider(IntSetting &setting, double defaultValue, QWidget *parent)
{
    return new QvItemSlider(
        double(setting.getValue()), defaultValue, 0, 50, 50,
        [](double v) { return QString::number(static_cast<qint64>(v)); },
        [&setting](double v) { setting.setValue(static_cast<qint64>(v)); }, {}, parent);
}
} // namespace

QWidget *EditorLayoutControls::titleAlign(QWidget *parent)
{
    return EditorPanelRows::settingChoice(SettingUtils::editorLayoutTitleAlign(),
                                          {LayoutTitleAlign::left, LayoutTitleAlign::center,
                                           LayoutTitleAlign::right, LayoutTitleAlign::hide},
                                          parent);
}

QvItemSlider *EditorLayoutControls::fontSpacing(QWidget *parent)
{
    return integerSlider(SettingUtils::editorLayoutFontSpacing(), 8, parent);
}

QvItemSlider *EditorLayoutControls::rowSpacing(QWidget *parent)
{
    return integerSlider(SettingUtils::editorLayoutRowSpacing(), 18, parent);
}

QvItemSlider *EditorLayoutControls::horizontalPadding(QWidget *parent)
{
    return integerSlider(SettingEditorLayoutHorizontalPadding::setting(), 4, parent);
}

QvItemSlider *EditorLayoutControls::bottomSpace(QWidget *parent, std::function<void()> afterStore)
{
    DoubleSetting &setting = SettingEditorLayoutBottomSafeDistance::setting();
    return new QvItemSlider(
        setting.getValue(), SettingEditorLayoutBottomSafeDistance::defValue, 0, 0.8, 80,
        &EditorLayoutUtils::bottomSpaceLabel,
        [&setting, afterStore](double v) {
            setting.setValue(v);
            if (afterStore)
                afterStore();
        },
        {}, parent);
}

EditorLayoutControls::Controls EditorLayoutControls::create(std::function<void()> afterBottomStore)
{
    return {titleAlign(nullptr), fontSpacing(nullptr), rowSpacing(nullptr),
            horizontalPadding(nullptr), bottomSpace(nullptr, std::move(afterBottomStore))};
}

void EditorLayoutControls::follow(QWidget *owner, const Controls &controls)
{
    const auto sync = [controls] {
        controls.fontSpacing->setValue(double(SettingUtils::editorLayoutFontSpacing().getValue()));
        controls.rowSpacing->setValue(double(SettingUtils::editorLayoutRowSpacing().getValue()));
        controls.horizontalPadding->setValue(
            double(SettingEditorLayoutHorizontalPadding::getValue()));
        controls.bottomSpace->setValue(SettingEditorLayoutBottomSafeDistance::setting().getValue());
    };
    SettingUtils::editorLayoutFontSpacing().observable().watch(owner, sync);
    SettingUtils::editorLayoutRowSpacing().observable().watch(owner, sync);
    SettingEditorLayoutHorizontalPadding::setting().observable().watch(owner, sync);
    SettingEditorLayoutBottomSafeDistance::setting().observable().watch(owner, sync);
}
