#include "features/login/login_assets.h"

#include <QtGlobal>

static void initLoginResources()
{
    Q_INIT_RESOURCE(login_assets);
}

void LoginAssets::ensureLoaded()
{
    static const bool loaded = (initLoginResources(), true);
    Q_UNUSED(loaded)
}
