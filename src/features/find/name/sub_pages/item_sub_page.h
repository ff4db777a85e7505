#pragma once

#include "features/find/name/name_types.h"
#include "features/find/name/sub_pages/typed_suffix_sub_page.h"

// The "其他" page: pills, herbs, ores and other things, by type.
class ItemSubPage final : public TypedSuffixSubPage<ItemType>
{
    Q_OBJECT
public:
    explicit ItemSubPage(QWidget *parent = nullptr);
};
