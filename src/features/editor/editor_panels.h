#pragma once

// The editor window's side panels, one per kind of the right area: what each kind shows when
// the writer opens it. The composition root registers them once at start-up.
namespace EditorPanels {
void install();
} // namespace EditorPanels
