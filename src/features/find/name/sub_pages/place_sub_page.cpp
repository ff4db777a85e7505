#include "features/find/name/sub_pages/place_sub_page.h"

#include "features/find/name/name_utils.h"

// One empty slot after the two chips keeps each a third of the row wide.
PlaceSubPage::PlaceSubPage(QWidget *parent)
    : TypedSuffixSubPage(PlaceType::chinese, &NameUtils::generatePlaceNames, 1, parent)
{
}
