#pragma once

// The pictures of the editor's writing aids (typing speed, quick input, phrases).
namespace AidsAssets {
// Registers the resource; cheap after the first call.
void ensureLoaded();
} // namespace AidsAssets
