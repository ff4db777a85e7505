#include "features/editor/modules/font/editor_font_desktop.h"

#include "core/font/font_utils.h"
#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "features/editor/modules/font/editor_font_controls.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "features/editor/widgets/editor_color_swatch.h"
#include "features/editor/widgets/editor_panel_rows.h"
#include "features/editor/widgets/editor_right_view_item_desktop.h"
#include "widgets/qv_drop_down/qv_drop_down.h"
#include "widgets/qv_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <cmath>

EditorFontDesktop::EditorFontDesktop(const Observable<QStringList> &fontList, QWidget *parent)
    : QWidget(parent)
    , m_fontList(fontList)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_family = new QvDropDown;
    m_family->setOnChanged([this](int index) {
        SettingUtils::editorFontFamily().setValue(m_fontList.get().value(index));
        unawaited(FontSettingUtils::initEditorFontFamily());
    });
    column->addWidget(new EditorRightViewItemDesktop(QStringLiteral("编辑器字体"), m_family, this));

    auto *sizeRow = new QWidget;
    auto *sizeLayout = new QHBoxLayout(sizeRow);
    sizeLayout->setContentsMargins(0, 0, 0, 0);
    m_size = new QvDropDown(sizeRow);
    QList<QvDropDown::Entry> sizes;
    for (const double size : getFontSizeList()) {
        const QString text = sizeText(size);
        sizes.append({text + u' ' + (size == 16.0 ? QStringLiteral("默认") : QString()), text});
    }
    m_size->setEntries(sizes);
    m_size->setOnChanged([](int index) {
        SettingUtils::editorFontSize().setValue(getFontSizeList().value(index, 16.0));
    });
    sizeLayout->addWidget(m_size, 1);
    m_color = new EditorColorSwatch(sizeRow);
    m_color->setOnTapUp([this](QPointF at) { EditorFontControls::openColorPopup(this, at); });
    sizeLayout->addWidget(m_color);
    column->addWidget(new EditorRightViewItemDesktop(QStringLiteral("大小与颜色"), sizeRow, this));

    auto *tiles = new QWidget;
    auto *tileLayout = new QHBoxLayout(tiles);
    tileLayout->setContentsMargins(0, 0, 0, 0);
    tileLayout->setSpacing(12);
    tileLayout->addStretch(1);
    m_bold = EditorFontControls::boldTile(tiles);
    m_italic = EditorFontControls::italicTile(tiles);
    m_underline = EditorFontControls::underlineTile(tiles);
    for (QvText *tile : {m_bold, m_italic, m_underline})
        tileLayout->addWidget(tile);
    tileLayout->addStretch(1);
    column->addWidget(new EditorRightViewItemDesktop(QStringLiteral("字体样式"), tiles, this));
    column->addStretch(1);

    const auto onChange = [this] {
        refresh();
    };
    m_fontList.watch(this, onChange);
    SettingUtils::editorFontFamily().observable().watch(this, onChange);
    SettingUtils::editorFontSize().observable().watch(this, onChange);
    SettingUtils::qvFontWeight().observable().watch(this, onChange);
    SettingUtils::editorFontItalic().observable().watch(this, onChange);
    SettingUtils::editorFontUnderline().observable().watch(this, onChange);
    EditorThemeUtils::watch(this, onChange);
    refresh();
}

QList<double> EditorFontDesktop::getFontSizeList()
{
    QList<double> sizes;
    for (double size = 4; size <= 72; size += size < 36 ? 0.5 : (size < 50 ? 1 : 2))
        sizes << size;
    return sizes;
}

QString EditorFontDesktop::sizeText(double size)
{
    if (size == std::floor(size))
        return QString::number(size, 'f', 1);
    return QString::number(size);
}

QString EditorFontDesktop::familyLabel(const QString &entry)
{
    if (entry.isEmpty())
        return QStringLiteral("默认字体");
    const qsizetype split = entry.indexOf(QStringLiteral(": "));
    return split >= 0 ? entry.left(split) : entry;
}

void EditorFontDesktop::refresh()
{
    QList<QvDropDown::Entry> families;
    for (const QString &entry : m_fontList.get())
        families.append({familyLabel(entry), familyLabel(entry)});
    m_family->setEntries(families);
    const qsizetype chosen = m_fontList.get().indexOf(SettingUtils::editorFontFamily().getValue());
    m_family->setSelected(chosen >= 0 ? std::optional<int>(int(chosen)) : std::nullopt);
    const qsizetype size = getFontSizeList().indexOf(SettingUtils::editorFontSize().getValue());
    m_size->setSelected(size >= 0 ? std::optional<int>(int(size)) : std::nullopt);
    m_color->setColor(QColor::fromRgba(EditorThemeUtils::getEditorFontColor()));
    EditorPanelRows::setTileOn(m_bold,
                               SettingUtils::qvFontWeight().getValue() == QvFontWeight::bold);
    EditorPanelRows::setTileOn(m_italic, SettingUtils::editorFontItalic().getValue());
    EditorPanelRows::setTileOn(m_underline, SettingUtils::editorFontUnderline().getValue());
}
