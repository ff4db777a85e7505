#pragma once

namespace NumUnitExtension {
// The platform size factor that many dialogs and pages apply to their sizes.
inline constexpr double desktopFactor = 0.95;

constexpr double autoSize(double value)
{
    return value * desktopFactor;
}
} // namespace NumUnitExtension
