#include "core/utils/words_bean.h"

#include "core/setting/setting_utils.h"

qint64 WordsBean::getWordsNumBySetting() const
{
    return SettingUtils::isOnlyTextMode().getValue() ? words : words + symbols;
}
