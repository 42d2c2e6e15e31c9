// The window manager's aspect hints for the window (X11), kept apart from the platform's code
// because Xlib's names and macros would clash with the engine's.
#include "engine/backends/window/window_shape.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(MF_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif

namespace eng {
namespace sdl {

void askForAspect(SDL_Window* window, int width, int height) {
#if defined(MF_HAVE_X11) && defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints) return;
    long supplied = 0;
    XGetWMNormalHints(info.info.x11.display, info.info.x11.window, hints, &supplied);  // SDL's own stay
    hints->flags |= PAspect;
    hints->min_aspect.x = hints->max_aspect.x = width;
    hints->min_aspect.y = hints->max_aspect.y = height;
    XSetWMNormalHints(info.info.x11.display, info.info.x11.window, hints);
    XFree(hints);
    XFlush(info.info.x11.display);
#else
    (void)window;
    (void)width;
    (void)height;
#endif
}

}  // namespace sdl
}  // namespace eng
