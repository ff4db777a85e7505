#pragma once

// The shelf's own pictures (covers, empty shelf, sheet and menu icons, drag handle).
namespace HomeAssets {
// Registers the resource; cheap after the first call.
void ensureLoaded();
} // namespace HomeAssets
