#include "features/reader/reader_assets.h"

#include <QtGlobal>

static void initReaderResources()
{
    Q_INIT_RESOURCE(reader_assets);
}

void ReaderAssets::ensureLoaded()
{
    static const bool loaded = (initReaderResources(), true);
    Q_UNUSED(loaded)
}
