#pragma once

#include "features/find/name/name_types.h"
#include "features/find/name/sub_pages/suffix_sub_page.h"

// The "地点" page: places of the East and the West, by type.
class PlaceSubPage final : public SuffixSubPage
{
    Q_OBJECT
public:
    explicit PlaceSubPage(QWidget *parent = nullptr);

    PlaceType type() const { return m_type; }

protected:
    QStringList generate() override;

private:
    PlaceType m_type = PlaceType::chinese;
};
