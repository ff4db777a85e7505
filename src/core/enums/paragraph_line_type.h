#pragma once

#include "core/enums/enum_table.h"

#include <array>

// How many blank lines layout tidying leaves between paragraphs.
enum class ParagraphLineType { zero, one, oneAndIndent, not_ };

template <> struct EnumInfo<ParagraphLineType>
{
    static constexpr std::array<EnumEntry<ParagraphLineType>, 4> entries{{
        {ParagraphLineType::zero, u"zero", u"无空行"},
        {ParagraphLineType::one, u"one", u"空一行"},
        {ParagraphLineType::oneAndIndent, u"oneAndIndent", u"空一行（含缩进）"},
        {ParagraphLineType::not_, u"not", u"不处理空行"},
    }};
};
