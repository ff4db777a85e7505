#include "widgets/qv_dialog/qv_dialog_assets.h"

#include <QtGlobal>

static void initDialogResources()
{
    Q_INIT_RESOURCE(qv_dialog_assets);
}

void QvDialogAssets::ensureLoaded()
{
    static const bool loaded = (initDialogResources(), true);
    Q_UNUSED(loaded)
}
