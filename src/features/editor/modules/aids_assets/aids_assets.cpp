#include "features/editor/modules/aids_assets/aids_assets.h"

#include <QtGlobal>

static void initAidsResources()
{
    Q_INIT_RESOURCE(aids_assets);
}

void AidsAssets::ensureLoaded()
{
    static const bool loaded = (initAidsResources(), true);
    Q_UNUSED(loaded)
}
