#include "features/find/name/sub_pages/item_sub_page.h"

#include "features/find/name/name_utils.h"
#include "features/find/name/sub_pages/name_view_radio_group.h"

ItemSubPage::ItemSubPage(QWidget *parent)
    : SuffixSubPage(parent)
{
    start(NameViewRadioGroup::of<ItemType>(QStringLiteral("类型"), m_type, [this](ItemType type) {
        m_type = type;
        makeNames();
    }));
}

QStringList ItemSubPage::generate()
{
    return NameUtils::generateItemNames(m_type, suffixText());
}
