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
    // The bottom space only stores here: the phone page scrolls nothing after it.
    m_controls = EditorLayoutControls::create();
    m_infoBar = EditorPanelRows::settingSwitch(SettingUtils::editorLayoutBottomInfoBar());
    m_titleBar = EditorPanelRows::settingSwitch(SettingUtils::editorLayoutTransparentTitleBar());
    const auto row = [column](const QString &name, QWidget *control, bool fill) {
        column->addWidget(EditorPanelRows::sheetRow(name, control, fill));
    };
    row(QStringLiteral("标题"), m_controls.titleAlign, true);
    row(QStringLiteral("字间距　"), m_controls.fontSpacing, true);
    row(QStringLiteral("行间距　"), m_controls.rowSpacing, true);
    row(QStringLiteral("左右边距"), m_controls.horizontalPadding, true);
    row(QStringLiteral("底部安全距离"), m_controls.bottomSpace, true);
    row(QStringLiteral("底部信息栏"), m_infoBar, false);
    row(QStringLiteral("标题栏透明"), m_titleBar, false);
    column->addStretch(1);
    EditorLayoutControls::follow(body, m_controls);
    return body;
}
