#include "features/editor/widgets/editor_right_area_view.h"

#include "core/setting/setting_editor_bar.h"
#include "core/setting/setting_editor_bar_color.h"
#include "core/setting/setting_utils.h"
#include "features/editor/utils/editor_right_area.h"
#include "widgets/qv_theme/qv_theme_utils.h"

#include <QPainter>
#include <QVBoxLayout>

EditorRightAreaView::EditorRightAreaView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("editorRightArea"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    SettingUtils::editorRightAreaType().observable().watch(this, [this] { rebuild(); });
    SettingEditorBar::rightAreaWidth().observable().watch(this, [this] { applyWidth(); });
    auto repaint = [this] {
        update();
    };
    SettingEditorBarColor::setting().observable().watch(this, repaint);
    SettingEditorBarColor::darkSetting().observable().watch(this, repaint);
    connect(QvThemeUtils::changed(), &ObservableSignal::changed, this, repaint);
    applyWidth();
    rebuild();
}

void EditorRightAreaView::setWidthLimit(int limit)
{
    m_widthLimit = limit;
    applyWidth();
}

void EditorRightAreaView::applyWidth()
{
    setFixedWidth(qMin(qRound(SettingEditorBar::getRightAreaWidth()), m_widthLimit));
}

void EditorRightAreaView::rebuild()
{
    const EditorRightAreaType type = SettingUtils::editorRightAreaType().getValue();
    if (m_built && type == m_type)
        return;
    m_built = true;
    m_type = type;
    delete m_panel.data();
    m_panel = EditorRightArea::createPanel(type);
    if (m_panel)
        layout()->addWidget(m_panel);
    // An unparented view is not shown here: that would make it a window of its own.
    if (type == EditorRightAreaType::hide)
        hide();
    else if (parentWidget())
        show();
}

void EditorRightAreaView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), SettingEditorBarColor::getValue());
}
