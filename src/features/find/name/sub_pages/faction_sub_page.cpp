#include "features/find/name/sub_pages/faction_sub_page.h"

#include "features/find/name/name_utils.h"

FactionSubPage::FactionSubPage(QWidget *parent)
    : SuffixSubPage(parent)
{
    start();
}

QStringList FactionSubPage::generate()
{
    return NameUtils::generateFactionNames(suffixText());
}
