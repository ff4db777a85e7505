#include "features/editor/utils/editor_right_area.h"

#include "core/setting/setting_utils.h"
#include "features/editor/widgets/editor_base_dialog.h"

#include <QHash>
#include <QWidget>

namespace {
QHash<int, EditorRightArea::PanelFactory> &factories()
{
    static QHash<int, EditorRightArea::PanelFactory> table;
    return table;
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
    factories().insert(static_cast<int>(type), std::move(factory));
}

bool EditorRightArea::isRegistered(EditorRightAreaType type)
{
    return factories().contains(static_cast<int>(type));
}

QWidget *EditorRightArea::createPanel(EditorRightAreaType type)
{
    if (type == EditorRightAreaType::hide)
        return nullptr;
    const auto found = factories().constFind(static_cast<int>(type));
    if (found != factories().constEnd() && *found) {
        if (QWidget *panel = (*found)())
            return panel;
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
