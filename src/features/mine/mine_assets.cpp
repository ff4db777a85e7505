#include "features/mine/mine_assets.h"

#include <QtGlobal>

static void initMineResources()
{
    Q_INIT_RESOURCE(mine_assets);
}

void MineAssets::ensureLoaded()
{
    static const bool loaded = (initMineResources(), true);
    Q_UNUSED(loaded)
}
