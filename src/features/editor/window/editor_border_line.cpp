#include "features/editor/window/editor_border_line.h"

#include "core/setting/setting_editor_border_color.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>

EditorBorderLine::EditorBorderLine(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("editorBorderLine"));
    if (orientation == Qt::Vertical)
        setFixedWidth(1);
    else
        setFixedHeight(1);
    auto repaint = [this] {
        update();
    };
    SettingEditorBorderColor::setting().observable().watch(this, repaint);
    SettingEditorBorderColor::darkSetting().observable().watch(this, repaint);
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, repaint);
}

void EditorBorderLine::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), SettingEditorBorderColor::getValue());
}
