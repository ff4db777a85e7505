#pragma once

#include "core/enums/enum_table.h"

#include <array>

// Where the chapter title sits above the text, or whether it is hidden.
enum class LayoutTitleAlign { left, center, right, hide };

template <> struct EnumInfo<LayoutTitleAlign>
{
    static constexpr std::array<EnumEntry<LayoutTitleAlign>, 4> entries{{
        {LayoutTitleAlign::left, u"left", u"居左"},
        {LayoutTitleAlign::center, u"center", u"居中"},
        {LayoutTitleAlign::right, u"right", u"居右"},
        {LayoutTitleAlign::hide, u"hide", u"隐藏"},
    }};
};
