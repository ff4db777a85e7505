#include "features/editor/modules/theme/editor_theme_dialog.h"

#include "features/editor/modules/theme/editor_theme_list_desktop.h"

#include <QVBoxLayout>

EditorThemeDialog::EditorThemeDialog(QWidget *parent)
    : EditorBgSheet(QStringLiteral("编辑器主题"), {}, parent)
    , m_list(new EditorThemeListDesktop(nullptr, EditorThemeSwatch::Style::phone))
{
    setObjectName(QStringLiteral("EditorThemeDialog"));
    bodyLayout()->addWidget(m_list, 1);
}
