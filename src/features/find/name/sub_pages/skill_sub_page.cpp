#include "features/find/name/sub_pages/skill_sub_page.h"

#include "features/find/name/name_utils.h"

SkillSubPage::SkillSubPage(QWidget *parent)
    : SuffixSubPage(parent)
{
    start();
}

QStringList SkillSubPage::generate()
{
    return NameUtils::generateSkillNames(suffixText());
}
