#pragma once

// The phone editor page's title-bar pictures live in a resource of their own; the page calls
// this before resolving one.
namespace EditorPageAssets {
void ensureLoaded();
}
