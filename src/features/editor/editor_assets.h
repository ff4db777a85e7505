#pragma once

// The editor window's pictures (the title-bar icons) live in a resource of their own;
// controls call this before resolving one.
namespace EditorAssets {
void ensureLoaded();
}
