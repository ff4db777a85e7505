#include "features/editor/modules/layout/editor_layout_dialog.h"

#include "core/setting/setting_utils.h"
#include "features/editor/modules/layout/editor_layout_controls.h"
#include "features/editor/widgets/editor_panel_rows.h"
#include "widgets/qv_item/qv_item_slider.h"
#include "widgets/qv_switch.h"

#include <QVBoxLayout>

EditorLayoutDialog::EditorLayoutDialog(QWidget *parent)
    : EditorBaseDialog(parent)
{
    setObjectName(QStringLiteral("EditorLayoutDialog"));
}

QWidget *EditorLayoutDialog::buildWidgets()
{
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    m_titleAlign = EditorLayoutControls::titleAlign(nullptr);
    m_fontSpacing = EditorLayoutControls::fontSpacing(nullptr);
    m_rowSpacing = EditorLayoutControls::rowSpacing(nullptr);
    m_padding = EditorLayoutControls::horizontalPadding(nullptr);
    m_bottom = EditorLayoutControls::bottomSpace(nullptr);
    m_infoBar = EditorPanelRows::settingSwitch(SettingUtils::editorLayoutBottomInfoBar());
    m_titleBar = EditorPanelRows::settingSwitch(SettingUtils::editorLayoutTransparentTitleBar());
    column->addWidget(EditorPanelRows::sheetRow(QStringLiteral("标题"), m_titleAlign, true));
    column->addWidget(EditorPanelRows::sheetRow(QStringLiteral("字间距　"), m_fontSpacing, true));
    column->addWidget(EditorPanelRows::sheetRow(QStringLiteral("行间距　"), m_rowSpacing, true));
    column->addWidget(EditorPanelRows::sheetRow(QStringLiteral("左右边距"), m_padding, true));
    column->addWidget(EditorPanelRows::sheetRow(QStringLiteral("底部安全距离"), m_bottom, true));
    column->addWidget(EditorPanelRows::sheetRow(QStringLiteral("底部信息栏"), m_infoBar, false));
    column->addWidget(EditorPanelRows::sheetRow(QStringLiteral("标题栏透明"), m_titleBar, false));
    column->addStretch(1);
    EditorLayoutControls::follow(body, m_fontSpacing, m_rowSpacing, m_padding, m_bottom);
    return body;
}
