#pragma once

#include "core/enums/enum_table.h"

#include <array>

// The editor title bar's style.
enum class EditorTitleBarType { labelAndIcon, onlyIcon, onlyLabel };

template <> struct EnumInfo<EditorTitleBarType>
{
    static constexpr std::array<EnumEntry<EditorTitleBarType>, 3> entries{{
        {EditorTitleBarType::labelAndIcon, u"labelAndIcon", u"图标+标题"},
        {EditorTitleBarType::onlyIcon, u"onlyIcon", u"仅图标"},
        {EditorTitleBarType::onlyLabel, u"onlyLabel", u"仅标题"},
    }};
};
