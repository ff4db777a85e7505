#pragma once

#include "features/editor/modules/bg/editor_bg_sheet.h"
#include "features/editor/modules/bg_effects/editor_bg_effects_logic.h"

class EditorBgTile;

// The effect sheet: the seven effects, the current one ringed in blue. A tap chooses
// (EditorBgEffectsLogic); the sheet stays open.
class EditorBgEffectsDialog final : public EditorBgSheet
{
    Q_OBJECT
public:
    explicit EditorBgEffectsDialog(QWidget *parent = nullptr);

    QList<EditorBgTile *> tiles() const;
    const EditorBgEffectsLogic &logic() const { return m_logic; }

private:
    void markCurrent();

    EditorBgEffectsLogic m_logic;
};
