#include "features/find/name/sub_pages/equipment_sub_page.h"

#include "features/find/name/name_utils.h"
#include "features/find/name/sub_pages/name_view_radio_group.h"

EquipmentSubPage::EquipmentSubPage(QWidget *parent)
    : SuffixSubPage(parent)
{
    start(NameViewRadioGroup::of<EquipmentType>(QStringLiteral("类型"), m_type, [this](EquipmentType type) {
        m_type = type;
        makeNames();
    }));
}

QStringList EquipmentSubPage::generate()
{
    return NameUtils::generateEquipmentNames(m_type, suffixText());
}
