#include "features/editor/modules/theme/editor_theme_list_desktop.h"

#include "core/setting/setting_editor_bar.h"
#include "features/editor/modules/theme/editor_theme_utils.h"
#include "widgets/scroll_utils.h"

#include <QGridLayout>
#include <QVBoxLayout>

EditorThemeListDesktop::EditorThemeListDesktop(QWidget *parent, EditorThemeSwatch::Style style)
    : QScrollArea(parent)
    , m_style(style)
{
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    ScrollUtils::alwaysBouncingScrollPhysics(this);
    if (m_style == EditorThemeSwatch::Style::desktop) {
        SettingEditorBar::rightAreaWidth().observable().watch(this, [this] {
            if (geometryFor(SettingEditorBar::getRightAreaWidth()) != m_geometry)
                rebuild();
        });
    }
    rebuild();
}

EditorThemeListDesktop::Geometry EditorThemeListDesktop::geometryFor(double rightAreaWidth)
{
    return rightAreaWidth > 170 ? Geometry{5, 54} : Geometry{4, 52};
}

QList<EditorThemeSwatch *> EditorThemeListDesktop::swatches() const
{
    return widget() ? widget()->findChildren<EditorThemeSwatch *>() : QList<EditorThemeSwatch *>{};
}

void EditorThemeListDesktop::rebuild()
{
    m_geometry = m_style == EditorThemeSwatch::Style::phone
                     ? phoneGeometry
                     : geometryFor(SettingEditorBar::getRightAreaWidth());
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(10);
    for (const QList<EditorTheme> *list :
         {&EditorThemeUtils::editorThemes(), &EditorThemeUtils::editorImageThemes()}) {
        auto *grid = new QGridLayout;
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(6);
        for (qsizetype i = 0; i < list->size(); ++i) {
            auto *swatch =
                new EditorThemeSwatch(list->at(i), m_style, m_geometry.rowHeight, content);
            grid->addWidget(swatch, int(i / m_geometry.columns), int(i % m_geometry.columns));
        }
        for (int c = 0; c < m_geometry.columns; ++c)
            grid->setColumnStretch(c, 1);
        column->addLayout(grid);
    }
    column->addStretch(1);
    setWidget(content);
    // After setWidget, which turns the fill on: the panel or sheet colour shows through.
    content->setAutoFillBackground(false);
}
