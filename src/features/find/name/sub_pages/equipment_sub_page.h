#pragma once

#include "features/find/name/name_types.h"
#include "features/find/name/sub_pages/suffix_sub_page.h"

// The "装备" page: weapons, armour and accessories, by type.
class EquipmentSubPage final : public SuffixSubPage
{
    Q_OBJECT
public:
    explicit EquipmentSubPage(QWidget *parent = nullptr);

    EquipmentType type() const { return m_type; }

protected:
    QStringList generate() override;

private:
    EquipmentType m_type = EquipmentType::weapon;
};
