#include "features/editor/modules/font/editor_font_dialog.h"

#include "core/font/font_utils.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "features/editor/modules/font/editor_font_controls.h"
#include "features/editor/modules/font/editor_font_desktop.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/widgets/editor_color_swatch.h"
#include "features/editor/widgets/editor_panel_rows.h"
#include "widgets/dialog/dialog_utils.h"
#include "widgets/qv_dialog/qv_list_dialog.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_slider.h"
#include "widgets/qv_text.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {
constexpr double kMinSize = 4;
constexpr double kMaxSize = 36;
constexpr int kSizeSteps = 64;

const QString &pickFileRow()
{
    static const QString row = QStringLiteral("选择字体文件（.ttf格式、.otf格式）");
    return row;
}
const QString &resetRow()
{
    static const QString row = QStringLiteral("恢复默认字体");
    return row;
}
} // namespace

EditorFontDialog::EditorFontDialog(QWidget *parent)
    : EditorBaseDialog(parent)
{
    setObjectName(QStringLiteral("EditorFontDialog"));
}

QString EditorFontDialog::fontName()
{
    const QString stored = SettingUtils::editorFontFamily().getValue();
    if (stored.isEmpty())
        return QStringLiteral("默认字体");
    const QString applied = QFileInfo(FontSettingUtils::editorFontFamily().get()).fileName();
    // Until the family is applied (a font file still loading), its stored name stands in.
    return applied.isEmpty() ? EditorFontDesktop::familyLabel(stored) : applied;
}

QWidget *EditorFontDialog::buildWidgets()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);

    m_size = new QvItemSlider(qBound(kMinSize, SettingUtils::editorFontSize().getValue(), kMaxSize),
                              SettingUtils::defEditorFontSize(), kMinSize, kMaxSize, kSizeSteps,
                              &EditorFontDesktop::sizeText,
                              [](double size) { SettingUtils::editorFontSize().setValue(size); });
    column->addWidget(EditorPanelRows::sheetRow(QStringLiteral("大小"), m_size, true));

    auto *swatchAndArrow = new QWidget;
    auto *swatchLayout = new QHBoxLayout(swatchAndArrow);
    swatchLayout->setContentsMargins(0, 0, 0, 0);
    m_color = new EditorColorSwatch;
    // The whole row opens the popup; the swatch only shows the colour.
    m_color->setAttribute(Qt::WA_TransparentForMouseEvents);
    swatchLayout->addWidget(m_color);
    QvItemOptions colorOptions;
    colorOptions.name = QStringLiteral("颜色");
    colorOptions.largeName = true;
    colorOptions.trailing = swatchAndArrow;
    colorOptions.arrow = true;
    colorOptions.onTap = [this] {
        EditorFontControls::openColorPopup(this);
    };
    m_colorRow = new QvItem(colorOptions);
    column->addWidget(m_colorRow);

    auto *tiles = new QWidget;
    auto *tileLayout = new QHBoxLayout(tiles);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->setSpacing(12);
    m_italic = EditorFontControls::italicTile(tiles);
    m_underline = EditorFontControls::underlineTile(tiles);
    tileLayout->addWidget(m_italic);
    tileLayout->addWidget(m_underline);
    column->addWidget(EditorPanelRows::sheetRow(QStringLiteral("样式"), tiles, false));

    m_weight = EditorPanelRows::settingChoice(SettingUtils::qvFontWeight(),
                                              {QvFontWeight::slightlyThin, QvFontWeight::normal,
                                               QvFontWeight::slightlyBold, QvFontWeight::bold});
    column->addWidget(EditorPanelRows::sheetRow(QStringLiteral("粗细　　　"), m_weight, true));

    QvItemOptions fontOptions;
    fontOptions.name = QStringLiteral("字体");
    fontOptions.largeName = true;
    fontOptions.value = fontName();
    fontOptions.arrow = true;
    fontOptions.onTap = [this] {
        openFontList();
    };
    m_fontRow = new QvItem(fontOptions);
    column->addWidget(m_fontRow);
    column->addStretch(1);

    const auto onChange = [this] {
        refresh();
    };
    SettingUtils::editorFontSize().observable().watch(body, onChange);
    SettingUtils::editorFontItalic().observable().watch(body, onChange);
    SettingUtils::editorFontUnderline().observable().watch(body, onChange);
    SettingUtils::editorFontFamily().observable().watch(body, onChange);
    FontSettingUtils::editorFontFamily().watch(body, onChange);
    EditorThemeUtils::watch(body, onChange);
    refresh();
    return body;
}

void EditorFontDialog::refresh()
{
    m_size->setValue(qBound(kMinSize, SettingUtils::editorFontSize().getValue(), kMaxSize));
    m_color->setColor(QColor::fromRgba(EditorThemeUtils::getEditorFontColor()));
    EditorPanelRows::setTileOn(m_italic, SettingUtils::editorFontItalic().getValue());
    EditorPanelRows::setTileOn(m_underline, SettingUtils::editorFontUnderline().getValue());
    if (m_fontRow->valueText())
        m_fontRow->valueText()->setText(fontName());
}

void EditorFontDialog::openFontList()
{
    auto *list = new QvListDialog<QString>(
        QStringLiteral("字体"), {}, {pickFileRow(), resetRow()},
        [](QvListDialog<QString> &sheet, const QString &row) -> QWidget * {
            QPointer<QvListDialog<QString>> self(&sheet);
            QvItemOptions options;
            options.name = row;
            options.largeName = true;
            options.onTap = [self, row] {
                if (self)
                    self->closeSheet();
                if (row == resetRow())
                    FontSettingUtils::resetDefaultFontFamily();
                else
                    unawaited(FontSettingUtils::pickFontFile());
            };
            return new QvItem(options);
        });
    unawaited(list->show());
}
