#include "features/editor/utils/editor_right_area.h"

#include "core/setting/setting_utils.h"
#include "core/utils/hook.h"
#include "features/editor/widgets/editor_base_dialog.h"

#include <QWidget>

namespace {
using PanelHook = Hook<EditorRightArea::PanelFactory>;
PanelHook g_theme("EditorRightArea::theme");
PanelHook g_font("EditorRightArea::font");
PanelHook g_layout("EditorRightArea::layout");
PanelHook g_line("EditorRightArea::line");
PanelHook g_history("EditorRightArea::history");
PanelHook g_speed("EditorRightArea::speed");
PanelHook g_more("EditorRightArea::more");

// The hook of a kind's panel; none for `hide`.
PanelHook *panelOf(EditorRightAreaType type)
{
    switch (type) {
    case EditorRightAreaType::hide:
        return nullptr;
    case EditorRightAreaType::theme:
        return &g_theme;
    case EditorRightAreaType::font:
        return &g_font;
    case EditorRightAreaType::layout:
        return &g_layout;
    case EditorRightAreaType::line:
        return &g_line;
    case EditorRightAreaType::history:
        return &g_history;
    case EditorRightAreaType::speed:
        return &g_speed;
    case EditorRightAreaType::more:
        return &g_more;
    }
    return nullptr;
}

// The frame of a kind whose panel is not plugged in: its title and the close control.
class TitledPanelFrame final : public EditorBaseDialog
{
public:
    explicit TitledPanelFrame(QString title)
        : m_title(std::move(title))
    {
        setObjectName(QStringLiteral("editorPanelFrame"));
    }
    QString getTitle() const override { return m_title; }

protected:
    QWidget *buildWidgets() override { return new QWidget; }

private:
    QString m_title;
};
} // namespace

void EditorRightArea::toggleRightArea(EditorRightAreaType type)
{
    auto &setting = SettingUtils::editorRightAreaType();
    setting.setValue(setting.getValue() == type ? EditorRightAreaType::hide : type);
}

void EditorRightArea::registerPanel(EditorRightAreaType type, PanelFactory factory)
{
    if (PanelHook *panel = panelOf(type))
        panel->install(std::move(factory));
}

bool EditorRightArea::isRegistered(EditorRightAreaType type)
{
    const PanelHook *panel = panelOf(type);
    return panel && panel->isInstalled();
}

QWidget *EditorRightArea::createPanel(EditorRightAreaType type)
{
    const PanelHook *panel = panelOf(type);
    if (!panel)
        return nullptr;
    if (const PanelFactory &factory = panel->get()) {
        if (QWidget *made = factory())
            return made;
    }
    return new TitledPanelFrame(titleOf(type));
}

QString EditorRightArea::titleOf(EditorRightAreaType type)
{
    switch (type) {
    case EditorRightAreaType::hide:
        return {};
    case EditorRightAreaType::theme:
        return QStringLiteral("编辑器主题");
    case EditorRightAreaType::font:
        return QStringLiteral("字体");
    case EditorRightAreaType::layout:
        return QStringLiteral("页面布局");
    case EditorRightAreaType::line:
        return QStringLiteral("行间线");
    case EditorRightAreaType::history:
        return QStringLiteral("历史版本");
    case EditorRightAreaType::speed:
        return QStringLiteral("码字时速");
    case EditorRightAreaType::more:
        return QStringLiteral("更多设置");
    }
    return {};
}
