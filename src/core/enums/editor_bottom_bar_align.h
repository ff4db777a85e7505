#pragma once

#include "core/enums/enum_table.h"

#include <array>

// Where the editor's bottom information bar sits, or whether it is hidden.
enum class EditorBottomBarAlign { left, center, right, hide };

template <> struct EnumInfo<EditorBottomBarAlign>
{
    static constexpr std::array<EnumEntry<EditorBottomBarAlign>, 4> entries{{
        {EditorBottomBarAlign::left, u"left", u""},
        {EditorBottomBarAlign::center, u"center", u""},
        {EditorBottomBarAlign::right, u"right", u""},
        {EditorBottomBarAlign::hide, u"hide", u""},
    }};
};
