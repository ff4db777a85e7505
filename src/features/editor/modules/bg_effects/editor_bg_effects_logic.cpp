#include "features/editor/modules/bg_effects/editor_bg_effects_logic.h"

#include "core/setting/setting_utils.h"
#include "core/utils/toast_utils.h"
#include "features/editor/modules/bg/editor_bg_effect.h"
#include "features/editor/modules/theme/editor_theme_utils.h"

namespace {
constexpr QRgb white = 0xFFFFFFFF;
constexpr QRgb black = 0xFF000000;
} // namespace

EditorBgEffectsLogic::EditorBgEffectsLogic()
{
    const QRgb fontColors[] = {
        EditorThemeUtils::getEditorFontColor(), white, black, white, black, white, white};
    for (int i = 0; i < 7; ++i) {
        m_effects.append({EditorBgEffects::name(static_cast<EditorBgEffect>(i)),
                          QStringLiteral("assets/icons/ic_effects_item_%1.png").arg(i),
                          fontColors[i]});
    }
}

QString EditorBgEffectsLogic::originalName()
{
    return EditorBgEffects::name(EditorBgEffect::original);
}

bool EditorBgEffectsLogic::choose(const EffectsBean &effect, bool isDark) const
{
    if (effect.name != originalName() &&
        EditorThemeUtils::bgColor(EditorThemeUtils::getEditorBg(isDark))) {
        ToastUtils::showLong(QStringLiteral("特效功能仅对图片背景有效"));
        return false;
    }
    EditorThemeUtils::setEditorFontColor(effect.fontColor);
    SettingUtils::editorBgEffects().setValue(effect.name);
    return true;
}
