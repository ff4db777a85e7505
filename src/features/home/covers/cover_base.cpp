#include "features/home/covers/cover_base.h"

#include "core/setting/setting_utils.h"
#include "features/home/home_assets.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QMouseEvent>

CoverBase::CoverBase(bool hoverCounts, QWidget *parent)
    : QWidget(parent)
    , m_hoverCounts(hoverCounts)
{
    HomeAssets::ensureLoaded();
    setAttribute(Qt::WA_Hover);
    auto repaint = [this] {
        update();
    };
    SettingUtils::isShowShadow().observable().watch(this, repaint);
    SettingUtils::isShowFlag().observable().watch(this, repaint);
    SettingUtils::isFlagFollowTheme().observable().watch(this, repaint);
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, repaint);
}

void CoverBase::setHoverLayerHidden(bool hidden)
{
    if (m_hoverHidden == hidden)
        return;
    m_hoverHidden = hidden;
    if (m_hoverCounts && m_hovered)
        update();
}

void CoverBase::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    if (m_hoverCounts)
        update();
}

void CoverBase::leaveEvent(QEvent *)
{
    m_hovered = false;
    if (m_hoverCounts)
        update();
}

void CoverBase::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pressed = true;
}

void CoverBase::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        event->ignore();
        return;
    }
    m_pressed = false;
    if (!rect().contains(event->position().toPoint()))
        return;
    if (isOnMore(event->position())) {
        if (onMore)
            onMore(event->globalPosition().toPoint());
    } else if (onTap) {
        onTap();
    }
}
