#pragma once

// The mine page's own pictures (the header block and the row icons).
namespace MineAssets {
// Registers the resource; cheap after the first call.
void ensureLoaded();
} // namespace MineAssets
