#pragma once

#include "features/editor/modules/bg_effects/effects_bean.h"

#include <QList>

// The rules of the effect sheet. Made when the sheet opens: "原图" then restores the text
// colour of that moment.
class EditorBgEffectsLogic
{
public:
    EditorBgEffectsLogic();

    // The seven effects in order.
    const QList<EffectsBean> &effects() const { return m_effects; }
    // Effects work on pictures only: any effect but "原图" over a colour background is refused
    // with a toast and changes nothing. Otherwise the effect's text colour, then its name.
    // isDark: the palette of the sheet. Answers whether the effect was taken.
    bool choose(const EffectsBean &effect, bool isDark) const;

    static QString originalName();

private:
    QList<EffectsBean> m_effects;
};
