#include "features/editor/widgets/editor_panel_close_button.h"

#include "core/enums/editor_right_area_type.h"
#include "core/setting/setting_utils.h"
#include "widgets/qv_dialog/qv_dialog_assets.h"
#include "widgets/qv_svg.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace {
constexpr int kInset = 13;
} // namespace

EditorPanelCloseButton::EditorPanelCloseButton(QWidget *parent)
    : QWidget(parent)
{
    QvDialogAssets::ensureLoaded();
    setObjectName(QStringLiteral("editorPanelClose"));
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kInset, kInset, kInset, kInset);
    auto *icon = new QvSvg(QStringLiteral("assets/icons/ic_common_close.svg"));
    icon->setSvgSize(kSize - 2 * kInset, kSize - 2 * kInset);
    icon->setColorRole(&QvBaseTheme::text99);
    icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(icon);
}

void EditorPanelCloseButton::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    SettingUtils::editorRightAreaType().setValue(EditorRightAreaType::hide);
    Q_EMIT tapped();
    if (m_afterClose)
        m_afterClose();
}
