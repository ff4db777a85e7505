#pragma once

#include "features/find/name/name_types.h"
#include "features/find/name/sub_pages/typed_suffix_sub_page.h"

// The "地点" page: places of the East and the West, by type.
class PlaceSubPage final : public TypedSuffixSubPage<PlaceType>
{
    Q_OBJECT
public:
    explicit PlaceSubPage(QWidget *parent = nullptr);
};
