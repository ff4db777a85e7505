#include "core/database/tb_article/article.h"

#include "core/setting/setting_utils.h"

qint64 Article::getWordsNumBySetting() const
{
    return SettingUtils::isOnlyTextMode().getValue() ? wordsNumText : wordsNumAll;
}

qint64 SimpleArticle::getWordsNumBySetting() const
{
    return SettingUtils::isOnlyTextMode().getValue() ? wordsNumText : wordsNumAll;
}
