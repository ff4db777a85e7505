#pragma once

#include "features/find/name/name_types.h"
#include "features/find/name/sub_pages/suffix_sub_page.h"

// The "其他" page: pills, herbs, ores and other things, by type.
class ItemSubPage final : public SuffixSubPage
{
    Q_OBJECT
public:
    explicit ItemSubPage(QWidget *parent = nullptr);

    ItemType type() const { return m_type; }

protected:
    QStringList generate() override;

private:
    ItemType m_type = ItemType::pill;
};
