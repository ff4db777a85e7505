#pragma once

// The pictures of the sign-in dialog and the update dialog (logo, method and input icons,
// the warning sign).
namespace LoginAssets {
// Registers the resource; cheap after the first call.
void ensureLoaded();
} // namespace LoginAssets
