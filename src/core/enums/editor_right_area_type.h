#pragma once

#include "core/enums/enum_table.h"

#include <array>

// Which side panel of the editor is open. `hide` is stored as the empty text, so an absent key
// and a key holding "" both mean no panel.
enum class EditorRightAreaType { hide, theme, font, layout, line, history, speed, more };

template <> struct EnumInfo<EditorRightAreaType>
{
    static constexpr std::array<EnumEntry<EditorRightAreaType>, 8> entries{{
        {EditorRightAreaType::hide, u"", u""},
        {EditorRightAreaType::theme, u"theme", u""},
        {EditorRightAreaType::font, u"font", u""},
        {EditorRightAreaType::layout, u"layout", u""},
        {EditorRightAreaType::line, u"line", u""},
        {EditorRightAreaType::history, u"history", u""},
        {EditorRightAreaType::speed, u"speed", u""},
        {EditorRightAreaType::more, u"more", u""},
    }};
};
