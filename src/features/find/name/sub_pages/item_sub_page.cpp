#include "features/find/name/sub_pages/item_sub_page.h"

#include "features/find/name/name_utils.h"

ItemSubPage::ItemSubPage(QWidget *parent)
    : TypedSuffixSubPage(ItemType::pill, &NameUtils::generateItemNames, 0, parent)
{}
