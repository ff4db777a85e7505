#include "features/editor/modules/speed/editor_speed_card_desktop.h"

#include "core/setting/settings.h"
#include "core/utils/time_utils.h"
#include "features/editor/modules/aids_assets/aids_assets.h"
#include "features/editor/modules/speed/editor_speed_dialog_desktop.h"
#include "features/editor/modules/speed/speed_card.h"
#include "features/editor/modules/speed/speed_utils.h"
#include "features/editor/widgets/editor_panel_close_button.h"
#include "widgets/qv_container.h"
#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_tooltip.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// A 24 x 24 icon button with the picture inset by 5.
QvContainer *iconButton(const QString &asset, std::function<void()> onTap)
{
    auto *icon = new QvSvg(asset);
    icon->setSvgSize(14, 14);
    icon->setColorRole(&QvBaseTheme::text66);
    auto *button = new QvContainer(icon);
    button->setBoxWidth(24);
    button->setBoxHeight(24);
    button->setPadding(QMarginsF(5, 5, 5, 5));
    button->setOnTap(std::move(onTap));
    return button;
}

} // namespace

EditorSpeedCardDesktop::EditorSpeedCardDesktop(QWidget *parent)
    : QWidget(parent)
    , m_state(new QvText)
    , m_help(new QvSvg(QStringLiteral("assets/icons/ic_common_helper.svg")))
    , m_close(new EditorPanelCloseButton)
{
    AidsAssets::ensureLoaded();
    QvDialogAssets::ensureLoaded();
    setObjectName(QStringLiteral("EditorSpeedCardDesktop"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QWidget;
    header->setFixedHeight(40);
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(10, 4, 8, 0);
    headerRow->setSpacing(0);
    auto *title = new QvText(QStringLiteral("码字时速 "));
    title->setFontSize(13);
    title->setFontWeight(QFont::Bold);
    title->setColorRole(&QvBaseTheme::text33);
    headerRow->addWidget(title);
    m_help->setSvgSize(13, 13);
    m_help->setColorRole(&QvBaseTheme::text99);
    m_help->setFixedSize(13, 13);
    new QvTooltip(m_help, helpText());
    headerRow->addWidget(m_help);
    headerRow->addStretch(1);
    headerRow->addWidget(m_close);
    column->addWidget(header);

    auto *stateRow = new QHBoxLayout;
    stateRow->setContentsMargins(12, 0, 12, 0);
    stateRow->setSpacing(0);
    m_state->setFontSize(13);
    m_state->setColorRole(&QvBaseTheme::text33);
    m_state->setBoxPadding(QMarginsF(0, 10, 0, 10));
    stateRow->addWidget(m_state, 1);
    m_setting = iconButton(QStringLiteral("assets/icons/ic_editor_setting.svg"),
                           [] { EditorSpeedDialogDesktop::show(); });
    stateRow->addWidget(m_setting);
    stateRow->addSpacing(3);
    m_reset = iconButton(QStringLiteral("assets/icons/ic_common_reset.png"),
                         [] { SpeedUtils::showResetDialog(); });
    stateRow->addWidget(m_reset);
    column->addLayout(stateRow);

    for (const QString &label : {QStringLiteral("本次字数"), QStringLiteral("码字速度"),
                                 QStringLiteral("码字时长"), QStringLiteral("空闲时长")}) {
        auto *card = new SpeedCard(label);
        m_cards.append(card);
        auto *holder = new QHBoxLayout;
        holder->setContentsMargins(12, 12, 12, 0);
        holder->addWidget(card);
        column->addLayout(holder);
    }
    column->addStretch(1);

    auto redraw = [this] {
        refresh();
    };
    SpeedUtils::watchShown(this, redraw);
    refresh();
}

QString EditorSpeedCardDesktop::helpText()
{
    return QStringLiteral("码字时速说明：\n- 正文输入时开始计速\n- 停止输入30秒后记录空闲时长\n- "
                          "停止输入20分钟后暂停计速\n- 不计算作品相关数据");
}

void EditorSpeedCardDesktop::refresh()
{
    m_state->setText(speedStateLabel(SpeedUtils::state()));
    m_cards[0]->setValue(QString::number(SpeedUtils::curWordCount().get()), QStringLiteral("字"));
    m_cards[1]->setValue(QString::number(SpeedUtils::shownSpeed()), SpeedUtils::shownSpeedUnit());
    m_cards[2]->setValue(TimeUtils::msToDurationDigits(SpeedUtils::curWriteDuration().get()), {});
    m_cards[3]->setValue(TimeUtils::msToDurationDigits(SpeedUtils::curIdleDuration().get()), {});
}
