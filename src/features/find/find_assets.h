#pragma once

// The tools page's own pictures (the three card icons).
namespace FindAssets {
// Registers the resource; cheap after the first call.
void ensureLoaded();
} // namespace FindAssets
