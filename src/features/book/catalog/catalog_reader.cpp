#include "features/book/catalog/catalog_reader.h"

namespace {
CatalogReader::Locator &locator()
{
    static CatalogReader::Locator instance;
    return instance;
}
} // namespace

void CatalogReader::setLocator(Locator value)
{
    locator() = std::move(value);
}

CatalogReader *CatalogReader::find()
{
    return locator() ? locator()() : nullptr;
}
