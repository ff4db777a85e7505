#include "features/editor/editor_panels.h"

#include "features/editor/editor_workspace.h"
#include "features/editor/modules/editor_look_panels.h"
#include "features/editor/modules/font/editor_font_desktop.h"
#include "features/editor/modules/history/editor_history_desktop.h"
#include "features/editor/modules/history/history_page.h"
#include "features/editor/modules/layout/editor_layout_card_desktop.h"
#include "features/editor/modules/row_line/editor_row_line_dialog.h"
#include "features/editor/modules/speed/editor_speed_card_desktop.h"
#include "features/editor/modules/theme/editor_theme_page_desktop.h"
#include "features/editor/more_dialog/editor_more_desktop.h"
#include "features/editor/tag_page/tag_logic.h"
#include "features/editor/utils/editor_right_area.h"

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

void EditorPanels::install()
{
    using Type = EditorRightAreaType;
    EditorRightArea::registerPanel(Type::theme, [] {
        return new EditorLookPanel(EditorThemePageDesktop::getTitle(),
                                   [] { return new EditorThemePageDesktop; });
    });
    EditorRightArea::registerPanel(Type::font, [] {
        return new EditorLookPanel(EditorFontDesktop::getTitle(),
                                   [] { return new EditorFontDesktop(fontListOfOpenBook()); });
    });
    EditorRightArea::registerPanel(
        Type::layout, [] { return new EditorLayoutCardDesktop(&scrollCurrentTabToEnd); });
    EditorRightArea::registerPanel(Type::line, [] { return new EditorRowLineDialog; });
    EditorRightArea::registerPanel(
        Type::history, [] { return new EditorHistoryDesktop(EditorWorkspace::find()); });
    EditorRightArea::registerPanel(Type::speed, [] { return new EditorSpeedCardDesktop; });
    EditorRightArea::registerPanel(Type::more, [] { return new EditorMoreDesktop; });
}
