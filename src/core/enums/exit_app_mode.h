#pragma once

#include "core/enums/enum_table.h"

#include <array>

// What closing the window does.
enum class ExitAppMode { syncSuccessExit, exit };

template <> struct EnumInfo<ExitAppMode>
{
    static constexpr std::array<EnumEntry<ExitAppMode>, 2> entries{{
        {ExitAppMode::syncSuccessExit, u"syncSuccessExit", u"同步成功后退出"},
        {ExitAppMode::exit, u"exit", u"直接退出"},
    }};
};
