#pragma once

#include "features/find/name/sub_pages/suffix_sub_page.h"

// The "怪兽" page: beasts and monsters.
class MonsterSubPage final : public SuffixSubPage
{
    Q_OBJECT
public:
    explicit MonsterSubPage(QWidget *parent = nullptr);

protected:
    QStringList generate() override;
};
