#include "features/find/name/sub_pages/place_sub_page.h"

#include "features/find/name/name_utils.h"

PlaceSubPage::PlaceSubPage(QWidget *parent)
    // One empty slot after the two chips keeps each a third of the row wide.
    : TypedSuffixSubPage(PlaceType::chinese, &NameUtils::generatePlaceNames, 1, parent)
{}
