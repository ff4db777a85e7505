#include "features/editor/modules/bg/editor_bg_effect.h"

#include <array>

namespace {
struct Entry
{
    EditorBgEffect effect;
    const char16_t *name;
};
constexpr std::array<Entry, 7> entries{{
    {EditorBgEffect::original, u"原图"},
    {EditorBgEffect::dark, u"暗色"},
    {EditorBgEffect::light, u"浅色"},
    {EditorBgEffect::glassDark, u"毛玻璃·暗"},
    {EditorBgEffect::glassLight, u"毛玻璃·浅"},
    {EditorBgEffect::paperVein, u"纸张纹理"},
    {EditorBgEffect::waterDrop, u"水珠效果"},
}};
} // namespace

QString EditorBgEffects::name(EditorBgEffect effect)
{
    return QString::fromUtf16(entries.at(static_cast<size_t>(effect)).name);
}

EditorBgEffect EditorBgEffects::fromName(const QString &name)
{
    for (const Entry &entry : entries) {
        if (name == QStringView(entry.name))
            return entry.effect;
    }
    return EditorBgEffect::original;
}

QString EditorBgEffects::overlayAsset(EditorBgEffect effect, bool landscape)
{
    const QString suffix = landscape ? QStringLiteral("_landscape.png") : QStringLiteral(".png");
    switch (effect) {
    case EditorBgEffect::glassDark:
        return QStringLiteral("assets/images/img_effects_mask_glass_dark.png");
    case EditorBgEffect::glassLight:
        return QStringLiteral("assets/images/img_effects_mask_glass_light.png");
    case EditorBgEffect::paperVein:
        return QStringLiteral("assets/images/img_effects_paper_vein") + suffix;
    case EditorBgEffect::waterDrop:
        return QStringLiteral("assets/images/img_effects_glass_water") + suffix;
    case EditorBgEffect::original:
    case EditorBgEffect::dark:
    case EditorBgEffect::light:
        break;
    }
    return {};
}

double EditorBgEffects::blurSigma(EditorBgEffect effect)
{
    switch (effect) {
    case EditorBgEffect::glassDark:
    case EditorBgEffect::glassLight:
    case EditorBgEffect::waterDrop:
        return 2.5;
    case EditorBgEffect::paperVein:
        return 1.5;
    case EditorBgEffect::original:
    case EditorBgEffect::dark:
    case EditorBgEffect::light:
        break;
    }
    return 0;
}
