#include "features/find/find_assets.h"

#include <QtGlobal>

static void initFindResources()
{
    Q_INIT_RESOURCE(find_assets);
}

void FindAssets::ensureLoaded()
{
    static const bool loaded = (initFindResources(), true);
    Q_UNUSED(loaded)
}
