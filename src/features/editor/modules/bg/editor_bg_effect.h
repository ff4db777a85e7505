#pragma once

#include <QRgb>
#include <QString>

// The seven background effects, stored by name in "editorBgEffects".
enum class EditorBgEffect { original, dark, light, glassDark, glassLight, paperVein, waterDrop };

namespace EditorBgEffects {
// The stored name of each effect ("原图", "暗色", ...).
QString name(EditorBgEffect effect);
// The effect a stored name stands for; any other name is the picture alone.
EditorBgEffect fromName(const QString &name);
// The picture laid over (or multiplied into) the background for the effect and orientation;
// "" for the effects that need none.
QString overlayAsset(EditorBgEffect effect, bool landscape);
// Whether the effect blurs the picture, and with which sigma (0: no blur).
double blurSigma(EditorBgEffect effect);
} // namespace EditorBgEffects
