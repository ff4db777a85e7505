#pragma once

class Route;

// The fade of a centred dialog. The barrier is drawn at once by the route; the dialog's content
// fades in, and after the route has closed a picture of it fades out where it stood. Only the
// dialog's own rectangle repaints during a fade, and nothing is drawn for it in the first frame,
// so opening costs no more than without the fade.
namespace QvDialogTransition {
void fade(Route *route, int durationMs);
}
