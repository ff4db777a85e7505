#include "core/database/tb_recycle/recycle.h"

#include "core/setting/setting_utils.h"

qint64 Recycle::getWordsNumBySetting() const
{
    return SettingUtils::isOnlyTextMode().getValue() ? wordsNumText : wordsNumAll;
}
