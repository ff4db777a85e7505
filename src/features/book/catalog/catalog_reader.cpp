#include "features/book/catalog/catalog_reader.h"

#include "core/utils/hook.h"

namespace {
Hook<CatalogReader::Locator> g_locator("CatalogReader::locator");
} // namespace

void CatalogReader::setLocator(Locator value)
{
    g_locator.install(std::move(value));
}

CatalogReader *CatalogReader::find()
{
    const Locator &locate = g_locator.get();
    return locate ? locate() : nullptr;
}
