#pragma once

#include "features/find/name/name_types.h"
#include "features/find/name/sub_pages/typed_suffix_sub_page.h"

// The "装备" page: weapons, armour and accessories, by type.
class EquipmentSubPage final : public TypedSuffixSubPage<EquipmentType>
{
    Q_OBJECT
public:
    explicit EquipmentSubPage(QWidget *parent = nullptr);
};
