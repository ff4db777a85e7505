#pragma once

#include "core/enums/enum_table.h"

#include <array>

// The application's theme mode: follow the system, or always light or dark. Stored by name.
enum class ThemeMode { system, light, dark };

template <> struct EnumInfo<ThemeMode>
{
    static constexpr std::array<EnumEntry<ThemeMode>, 3> entries{{
        {ThemeMode::system, u"system", u""},
        {ThemeMode::light, u"light", u""},
        {ThemeMode::dark, u"dark", u""},
    }};
};
