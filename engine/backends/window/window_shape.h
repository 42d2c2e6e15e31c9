// What the window platform asks of the desktop to keep its window in the design's shape.
#pragma once

struct SDL_Window;

namespace eng {
namespace sdl {

// Asks the window manager to keep `window`'s width to height at `width`:`height` while the
// user resizes it (X11's size hints; elsewhere nothing, and the platform corrects the size
// after a resize instead).
void askForAspect(SDL_Window* window, int width, int height);

}  // namespace sdl
}  // namespace eng
