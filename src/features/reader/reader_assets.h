#pragma once

// The reader's packaged pictures (its function-view icons). The parchment paper is the editor
// look's own "assets/papers/羊皮纸.png", which QvAssets registers.
namespace ReaderAssets {
// Registers the pictures; safe to call any number of times.
void ensureLoaded();
} // namespace ReaderAssets
