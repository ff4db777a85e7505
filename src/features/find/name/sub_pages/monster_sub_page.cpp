#include "features/find/name/sub_pages/monster_sub_page.h"

#include "features/find/name/name_utils.h"

MonsterSubPage::MonsterSubPage(QWidget *parent)
    : SuffixSubPage(parent)
{
    start();
}

QStringList MonsterSubPage::generate()
{
    return NameUtils::generateMonsterNames(suffixText());
}
