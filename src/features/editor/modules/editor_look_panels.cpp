#include "features/editor/modules/editor_look_panels.h"

#include "features/editor/editor_workspace.h"
#include "features/editor/modules/font/editor_font_desktop.h"
#include "features/editor/modules/layout/editor_layout_card_desktop.h"
#include "features/editor/modules/theme/editor_theme_page_desktop.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/utils/editor_right_area.h"

#include <QPointer>
#include <QScrollArea>

EditorLookPanel::EditorLookPanel(QString title, std::function<QWidget *()> body, QWidget *parent)
    : EditorBaseDialog(parent)
    , m_title(std::move(title))
    , m_body(std::move(body))
{}

namespace {
// The book's fonts, or an empty list when no book is open (the panel then shows none chosen).
const Observable<QStringList> &fontListOfOpenBook()
{
    static const Observable<QStringList> none;
    EditorWorkspace *logic = EditorWorkspace::find();
    return logic ? logic->fontList : none;
}

void scrollCurrentTabToEnd()
{
    if (EditorWorkspace *logic = EditorWorkspace::find()) {
        if (TagLogic *tab = logic->curTagLogic.get())
            tab->scrollToBottom();
    }
}
} // namespace

QV_EDITOR_RIGHT_PANEL(EditorRightAreaType::theme, [] {
    return new EditorLookPanel(EditorThemePageDesktop::getTitle(),
                               [] { return new EditorThemePageDesktop; });
});
QV_EDITOR_RIGHT_PANEL(EditorRightAreaType::font, [] {
    return new EditorLookPanel(EditorFontDesktop::getTitle(),
                               [] { return new EditorFontDesktop(fontListOfOpenBook()); });
});
QV_EDITOR_RIGHT_PANEL(EditorRightAreaType::layout,
                      [] { return new EditorLayoutCardDesktop(&scrollCurrentTabToEnd); });
