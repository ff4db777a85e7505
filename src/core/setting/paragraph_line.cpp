#include "core/setting/paragraph_line.h"

#include "core/setting/setting_keys.h"

Setting<ParagraphLineType> &ParagraphLine::setting()
{
    static Setting<ParagraphLineType> setting(SettingKeys::paragraphLine);
    return setting;
}
