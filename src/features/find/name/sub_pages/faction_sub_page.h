#pragma once

#include "features/find/name/sub_pages/suffix_sub_page.h"

// The "势力" page: sects, clans and orders.
class FactionSubPage final : public SuffixSubPage
{
    Q_OBJECT
public:
    explicit FactionSubPage(QWidget *parent = nullptr);

protected:
    QStringList generate() override;
};
