#pragma once

#include "features/find/name/sub_pages/suffix_sub_page.h"

// The "功法" page: martial skills and spells.
class SkillSubPage final : public SuffixSubPage
{
    Q_OBJECT
public:
    explicit SkillSubPage(QWidget *parent = nullptr);

protected:
    QStringList generate() override;
};
