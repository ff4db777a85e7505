#include "core/database/tb_history/history.h"

#include "core/setting/setting_utils.h"

qint64 History::getWordsNumBySetting() const
{
    return SettingUtils::isOnlyTextMode().getValue() ? wordsNumText : wordsNumAll;
}
