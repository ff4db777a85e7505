#include "features/main/main_assets.h"

#include <QtGlobal>

static void initMainResources()
{
    Q_INIT_RESOURCE(main_assets);
}

void MainAssets::ensureLoaded()
{
    static const bool loaded = (initMainResources(), true);
    Q_UNUSED(loaded)
}
