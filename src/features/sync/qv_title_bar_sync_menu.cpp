#include "features/sync/qv_title_bar_sync_menu.h"

#include "core/database/base/sync_need.h"
#include "core/sync/sync_utils.h"
#include "core/utils/async_utils.h"
#include "features/sync/sync_status_mark.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>
#include <QPainter>

QvTitleBarSyncMenu::QvTitleBarSyncMenu(QColor iconColor, QWidget *parent)
    : QWidget(parent)
    , m_icon(new SyncStatusMark(SyncStatusMark::Kind::syncIcon, 32, 1.6, 7, iconColor, this))
    , m_spinner(new SyncStatusMark(SyncStatusMark::Kind::running, 32, 2, 8.5, iconColor, this))
{
    setFixedSize(32, 32);
    setCursor(Qt::PointingHandCursor);
    SyncUtils::isSyncing().watch(this, [this] { refresh(); });
    SyncNeed::isNeedSync().watch(this, [this] { refresh(); });
    refresh();
}

QvTitleBarSyncMenu::QvTitleBarSyncMenu(QColor QvBaseTheme::*iconRole, QWidget *parent)
    : QvTitleBarSyncMenu(QColor(), parent)
{
    m_role = iconRole;
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, [this] { applyRole(); });
    applyRole();
}

void QvTitleBarSyncMenu::applyRole()
{
    const QColor colour = QvThemeUtils::getColors(this).*m_role;
    m_icon->setColor(colour);
    m_spinner->setColor(colour);
}

bool QvTitleBarSyncMenu::showsSpinner() const
{
    return SyncUtils::isSyncing().get();
}

bool QvTitleBarSyncMenu::showsDot() const
{
    return !SyncUtils::isSyncing().get() && SyncNeed::isNeedSync().get();
}

void QvTitleBarSyncMenu::refresh()
{
    const bool syncing = showsSpinner();
    m_icon->setVisible(!syncing);
    m_spinner->setVisible(syncing);
    m_spinner->setKind(syncing ? SyncStatusMark::Kind::running : SyncStatusMark::Kind::syncIcon);
    setToolTip(syncing ? QStringLiteral("同步中") : QStringLiteral("同步"));
    update();
}

void QvTitleBarSyncMenu::paintEvent(QPaintEvent *)
{
    if (!showsDot())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor::fromRgba(dotColor));
    const qreal d = 3.5;
    painter.drawEllipse(QRectF((width() - d) / 2, height() - d - 3, d, d));
}

void QvTitleBarSyncMenu::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        unawaited(SyncUtils::syncAll(true));
}
