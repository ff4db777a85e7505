#pragma once

// The client's time-outs in milliseconds, as the service's endpoints need them. Tests scale
// the whole table down so a stalled phase ends quickly; nothing else changes it.
namespace HttpTimeouts {
inline constexpr int connectMs = 5'000;
inline constexpr int defaultMs = 6'000;
inline constexpr int accountMs = 10'000;
inline constexpr int uploadMs = 120'000;
inline constexpr int syncMs = 300'000;

// The time a phase may take in this process: ms times the scale (at least 1 ms).
int scaled(int ms);
void setScaleForTesting(double scale);
// No phase may take longer than maxMs (0: no cap), whatever its scaled length.
void setCapForTesting(int maxMs);
} // namespace HttpTimeouts
