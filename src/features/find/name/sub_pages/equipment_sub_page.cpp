#include "features/find/name/sub_pages/equipment_sub_page.h"

#include "features/find/name/name_utils.h"

EquipmentSubPage::EquipmentSubPage(QWidget *parent)
    : TypedSuffixSubPage(EquipmentType::weapon, &NameUtils::generateEquipmentNames, 0, parent)
{}
