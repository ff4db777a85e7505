#pragma once

// The pictures of the dialogs, setting rows and title bars ("assets/icons/ic_windows_max.svg"
// and the others) live in a resource of their own; controls call this before resolving one.
namespace QvDialogAssets {
void ensureLoaded();
}
