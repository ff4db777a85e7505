#include "features/editor/editor_assets.h"

#include <QtGlobal>

static void initEditorResources()
{
    Q_INIT_RESOURCE(editor_assets);
}

void EditorAssets::ensureLoaded()
{
    static const bool loaded = (initEditorResources(), true);
    Q_UNUSED(loaded)
}
