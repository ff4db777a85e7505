#include "features/editor/modules/layout/editor_layout_card_desktop.h"

#include "core/setting/setting_utils.h"
#include "features/editor/modules/layout/editor_layout_controls.h"
#include "features/editor/widgets/editor_panel_rows.h"
#include "widgets/qv_item/qv_item_slider.h"
#include "widgets/qv_text.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

EditorLayoutCardDesktop::EditorLayoutCardDesktop(std::function<void()> scrollCurrentTabToEnd,
                                                 QWidget *parent)
    : QWidget(parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(12, 8, 8, 4);
    auto *title = new QvText(getTitle(), this);
    title->setFontSize(14);
    title->setFontWeight(QFont::Bold);
    title->setColorRole(&QvBaseTheme::text33);
    header->addWidget(title);
    header->addStretch(1);
    auto *close = new QvText(QStringLiteral("✕"), this);
    close->setFontSize(14);
    close->setColorRole(&QvBaseTheme::text66);
    close->setBoxWidth(28);
    close->setBoxHeight(28);
    close->setTextAlign(Qt::AlignCenter);
    close->setToolTip(QStringLiteral("关闭"));
    close->setOnTap([] { SettingUtils::editorRightAreaType().setValue(EditorRightAreaType::hide); });
    m_close = close;
    header->addWidget(close);
    column->addLayout(header);

    m_titleAlign = EditorLayoutControls::titleAlign(nullptr);
    m_fontSpacing = EditorLayoutControls::fontSpacing(nullptr);
    m_rowSpacing = EditorLayoutControls::rowSpacing(nullptr);
    m_padding = EditorLayoutControls::horizontalPadding(nullptr);
    m_bottom = EditorLayoutControls::bottomSpace(nullptr, std::move(scrollCurrentTabToEnd));
    column->addWidget(EditorPanelRows::captioned(QStringLiteral("文章标题"), m_titleAlign, this));
    column->addWidget(EditorPanelRows::captioned(QStringLiteral("字间距"), m_fontSpacing, this));
    column->addWidget(EditorPanelRows::captioned(QStringLiteral("行间距"), m_rowSpacing, this));
    column->addWidget(EditorPanelRows::captioned(QStringLiteral("左右边距"), m_padding, this));
    column->addWidget(EditorPanelRows::captioned(QStringLiteral("底部安全距离"), m_bottom, this));
    column->addStretch(1);
    EditorLayoutControls::follow(this, m_fontSpacing, m_rowSpacing, m_padding, m_bottom);
}
