#include "features/editor/modules/speed/editor_speed_dialog.h"

#include "core/setting/settings.h"
#include "features/editor/modules/speed/editor_speed_card_desktop.h"
#include "features/editor/modules/speed/speed_utils.h"
#include "features/editor/widgets/editor_panel_rows.h"
#include "widgets/navigator/route.h"
#include "widgets/qv_item/qv_item.h"
#include "widgets/qv_item/qv_item_tabs.h"
#include "widgets/qv_switch.h"

#include <QVBoxLayout>

EditorSpeedDialog::EditorSpeedDialog(QWidget *parent)
    : EditorBaseDialog(parent)
{
    setObjectName(QStringLiteral("EditorSpeedDialog"));
}

QString EditorSpeedDialog::getTitle() const
{
    return QStringLiteral("码字时速");
}

QString EditorSpeedDialog::getTip() const
{
    return EditorSpeedCardDesktop::helpText();
}

QWidget *EditorSpeedDialog::buildWidgets()
{
    SpeedSetting &speed = Settings::editorSpeed();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 10);
    column->setSpacing(0);
    m_show = EditorPanelRows::settingSwitch(speed.isShow);
    m_simple = EditorPanelRows::settingSwitch(speed.isSimpleMode);
    column->addWidget(EditorPanelRows::sheetRow(QStringLiteral("显示"), m_show, false));
    m_cardRows.append(EditorPanelRows::sheetRow(QStringLiteral("精简模式"), m_simple, false));

    auto *unit = new QvItemTabs<bool>(
        {true, false},
        [](bool hour) { return hour ? QStringLiteral("字/时") : QStringLiteral("字/分"); },
        [](bool hour) { return Settings::editorSpeed().isHourUnit.getValue() == hour; },
        [](bool hour) { Settings::editorSpeed().isHourUnit.setValue(hour); });
    unit->watch(speed.isHourUnit.observable());
    unit->setFixedWidth(120);
    m_unit = unit;
    m_cardRows.append(EditorPanelRows::sheetRow(QStringLiteral("速度单位"), unit, false));

    QvItemOptions resetOptions;
    resetOptions.name = QStringLiteral("重置本次计速");
    resetOptions.largeName = true;
    resetOptions.arrow = true;
    resetOptions.onTap = [this] {
        if (Route *route = sheetRoute())
            (void)route->close();
        SpeedUtils::showResetDialog();
    };
    m_reset = new QvItem(resetOptions);
    m_cardRows.append(m_reset);
    for (QWidget *row : m_cardRows)
        column->addWidget(row);
    column->addStretch(1);

    speed.isShow.observable().watch(body, [this] { showCardRows(); });
    showCardRows();
    return body;
}

void EditorSpeedDialog::showCardRows()
{
    for (QWidget *row : m_cardRows)
        row->setVisible(Settings::editorSpeed().isShow.getValue());
}
