#pragma once

// The main window's own pictures (logos, rail icons, header icons, default avatar).
namespace MainAssets {
// Registers the resource; cheap after the first call.
void ensureLoaded();
} // namespace MainAssets
