#include "features/editor/page_assets/editor_page_assets.h"

#include <QtGlobal>

static void initEditorPageResources()
{
    Q_INIT_RESOURCE(editor_page_assets);
}

void EditorPageAssets::ensureLoaded()
{
    static const bool loaded = (initEditorPageResources(), true);
    Q_UNUSED(loaded)
}
