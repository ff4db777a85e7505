#pragma once

// The reader's packaged pictures (its function-view icons and the parchment paper).
namespace ReaderAssets {
// Registers the pictures; safe to call any number of times.
void ensureLoaded();
} // namespace ReaderAssets
