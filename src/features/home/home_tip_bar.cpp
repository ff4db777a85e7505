#include "features/home/home_tip_bar.h"

#include "core/setting/setting_utils.h"
#include "core/utils/async_utils.h"
#include "core/utils/clock.h"
#include "widgets/qv_container.h"
#include "widgets/qv_dialog/qv_confirm_dialog.h"
#include "widgets/qv_svg.h"
#include "widgets/qv_text.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QHBoxLayout>
#include <QPainter>

bool HomeTipBar::shouldShow(bool hasLogin, bool shelfEmpty, qint64 nowMs, qint64 closedAtMs)
{
    return !hasLogin && !shelfEmpty && nowMs - closedAtMs > kQuietMs;
}

HomeTipBar::HomeTipBar(QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 12, 8);
    auto *text = new QvText(message);
    text->setFontSize(13.5);
    text->setColor(QColor::fromRgba(kForeground));
    row->addWidget(text, 1);
    auto *icon = new QvSvg(QStringLiteral("assets/icons/ic_common_close.svg"));
    icon->setSvgSize(16, 16);
    icon->setColor(QColor::fromRgba(kForeground));
    auto *button = new QvContainer;
    button->setChild(icon);
    button->setPadding(QMarginsF(4, 4, 4, 4));
    button->setOnTap([] { confirmClose(); });
    m_close = button;
    // Centred, so the cross keeps its size when a narrow window wraps the message.
    row->addWidget(button, 0, Qt::AlignVCenter);
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, [this] { update(); });
}

void HomeTipBar::confirmClose()
{
    auto *dialog = new QvConfirmDialog(
        QStringLiteral("提示"),
        QStringLiteral(
            "为避免因【设备损坏、丢失、系统重装、刷机、恢复出厂设置】等情况造成数据无法找回，"
            "强烈建议您【登录使用】！\n\n如果坚持不登陆使用，请注意自行【定期备份】您的作品数据。"),
        false, false, QStringLiteral("取消"), QStringLiteral("15天内不再提示"),
        [](QvConfirmDialog &confirm) {
            SettingUtils::loginTipCloseTime().setValue(Clock::current().nowMs());
            confirm.closeDialog();
        });
    unawaited(dialog->show());
}

void HomeTipBar::paintEvent(QPaintEvent *)
{
    const bool dark = QvThemeUtils::getColors(this).isDark;
    QPainter(this).fillRect(rect(), QColor::fromRgba(dark ? kDarkBackground : kBackground));
}
