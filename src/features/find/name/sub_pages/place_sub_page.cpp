#include "features/find/name/sub_pages/place_sub_page.h"

#include "features/find/name/name_utils.h"
#include "features/find/name/sub_pages/name_view_radio_group.h"

PlaceSubPage::PlaceSubPage(QWidget *parent)
    : SuffixSubPage(parent)
{
    // One empty slot after the two chips keeps each a third of the row wide.
    start(NameViewRadioGroup::of<PlaceType>(QStringLiteral("类型"), m_type, [this](PlaceType type) {
        m_type = type;
        makeNames();
    }, 1));
}

QStringList PlaceSubPage::generate()
{
    return NameUtils::generatePlaceNames(m_type, suffixText());
}
