#include "features/editor/modules/bg_effects/editor_bg_effects_dialog.h"

#include "core/setting/setting_utils.h"
#include "features/editor/modules/bg/editor_bg_tile.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QGridLayout>
#include <QVBoxLayout>

EditorBgEffectsDialog::EditorBgEffectsDialog(QWidget *parent)
    : EditorBgSheet(QStringLiteral("背景特效"), QStringLiteral("仅对图片背景有效"), parent)
{
    auto *content = new QWidget(this);
    auto *grid = new QGridLayout(content);
    grid->setSpacing(10);
    constexpr int columns = 4;
    for (qsizetype i = 0; i < m_logic.effects().size(); ++i) {
        const EffectsBean effect = m_logic.effects().at(i);
        auto *tile = new EditorBgTile(
            effect.icon, effect.name,
            [this, effect] { m_logic.choose(effect, QvThemeUtils::getColors(this).isDark); },
            content);
        grid->addWidget(tile, int(i / columns), int(i % columns));
    }
    bodyLayout()->addWidget(content);
    bodyLayout()->addStretch(1);
    SettingUtils::editorBgEffects().observable().watch(this, [this] { markCurrent(); });
    markCurrent();
}

QList<EditorBgTile *> EditorBgEffectsDialog::tiles() const
{
    return findChildren<EditorBgTile *>();
}

void EditorBgEffectsDialog::markCurrent()
{
    const QString current = SettingUtils::editorBgEffects().getValue();
    for (EditorBgTile *tile : tiles())
        tile->setSelected(tile->caption() == current);
}
