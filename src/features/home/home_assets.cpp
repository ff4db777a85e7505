#include "features/home/home_assets.h"

#include <QtGlobal>

static void initHomeResources()
{
    Q_INIT_RESOURCE(home_assets);
}

void HomeAssets::ensureLoaded()
{
    static const bool loaded = (initHomeResources(), true);
    Q_UNUSED(loaded)
}
