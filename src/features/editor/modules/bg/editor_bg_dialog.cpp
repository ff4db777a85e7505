#include "features/editor/modules/bg/editor_bg_dialog.h"

#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "features/editor/modules/bg/editor_bg_inner_dialog.h"
#include "features/editor/modules/bg_effects/editor_bg_effects_dialog.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/widgets/editor_color_dialog.h"
#include "features/editor/widgets/editor_color_swatch.h"
#include "widgets/qv_image.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QVBoxLayout>

EditorBgDialog::EditorBgDialog(QWidget *parent)
    : EditorBgSheet(QStringLiteral("背景设置"), {}, parent)
{
    m_swatch = new EditorColorSwatch(this);
    m_swatch->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto picture = [this] {
        auto *image = new QvImage({}, this);
        image->setFixedSize(28, 28);
        image->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_pictures << image;
        return image;
    };
    const auto openSolid = [this] {
        const QString bg = EditorThemeUtils::getEditorBg(isDark());
        unawaited(EditorColorDialog::show(
            this, solidPickerStart(bg),
            [](const QColor &c) {
                EditorThemeUtils::setEditorBg(EditorThemeUtils::bgValue(c.rgba()));
            },
            EditorThemeUtils::editorBgColorPresets()));
    };
    m_rows << new QvItem(
        {QStringLiteral("纯色背景"), {}, m_swatch, true, openSolid, {}, false, false, true}, this);
    m_rows << new QvItem({QStringLiteral("内置图片"),
                          {},
                          picture(),
                          true,
                          [] { unawaited(EditorBgSheet::showSheet(new EditorBgInnerDialog)); },
                          {},
                          false,
                          false,
                          true},
                         this);
    m_rows << new QvItem({QStringLiteral("图库选择"),
                          {},
                          picture(),
                          true,
                          [] { unawaited(EditorThemeUtils::pickEditorImageBg()); },
                          {},
                          false,
                          false,
                          true},
                         this);
    m_rows << new QvItem({QStringLiteral("背景特效"),
                          {},
                          nullptr,
                          true,
                          [] { unawaited(EditorBgSheet::showSheet(new EditorBgEffectsDialog)); },
                          QStringLiteral(" "),
                          true,
                          false,
                          true},
                         this);
    for (QvItem *row : m_rows)
        bodyLayout()->addWidget(row);
    bodyLayout()->addStretch(1);
    EditorThemeUtils::watch(this, [this] { refresh(); });
    SettingUtils::editorBgEffects().observable().watch(this, [this] { refresh(); });
    refresh();
}

bool EditorBgDialog::isDark() const
{
    return QvThemeUtils::getColors(this).isDark;
}

QColor EditorBgDialog::solidPickerStart(const QString &background)
{
    return QColor::fromRgba(EditorThemeUtils::bgColor(background).value_or(0xFF999999));
}

void EditorBgDialog::refresh()
{
    const QString bg = EditorThemeUtils::getEditorBg(isDark());
    const std::optional<QRgb> colour = EditorThemeUtils::bgColor(bg);
    m_swatch->setColor(colour ? std::optional<QColor>(QColor::fromRgba(*colour)) : std::nullopt);
    for (QvImage *image : m_pictures) {
        image->setSource(colour ? QString() : bg);
        image->setVisible(!colour);
    }
    if (QvText *value = m_rows.last()->valueText())
        value->setText(SettingUtils::editorBgEffects().getValue());
}
