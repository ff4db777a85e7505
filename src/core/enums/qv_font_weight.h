#pragma once

#include "core/enums/enum_table.h"

#include <array>

// The editor's font weight. Unlike the other stored enumerations it is stored by the member's
// name, so the label ("略粗") is not a stored text.
enum class QvFontWeight { slightlyThin, normal, slightlyBold, bold };

template <> struct EnumInfo<QvFontWeight>
{
    static constexpr std::array<EnumEntry<QvFontWeight>, 4> entries{{
        {QvFontWeight::slightlyThin, u"slightlyThin", u"略细"},
        {QvFontWeight::normal, u"normal", u"常规"},
        {QvFontWeight::slightlyBold, u"slightlyBold", u"略粗"},
        {QvFontWeight::bold, u"bold", u"粗体"},
    }};
};
