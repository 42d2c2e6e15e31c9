// Something the desktop host shows inside the window over the game (its exit dialog).
#pragma once
#include "engine/core/geometry.h"

namespace eng {

class DrawList;

namespace sdl {

// The window platform draws a showing overlay over the game's picture, in design units and
// through the same transform (so it scales and letterboxes with the game), and while it shows
// gives it every click and key instead of the game; the game's frames go on beneath it. The
// window's close button still quits at once.
class WindowOverlay {
public:
    virtual ~WindowOverlay() = default;
    virtual bool showing() const = 0;
    // Appends its quads (design units) after the game's.
    virtual void draw(DrawList& out) = 0;
    // The finger (the mouse), in design units; outside the design space over the bars.
    virtual void press(Vec2 at) = 0;
    virtual void move(Vec2 at) = 0;
    virtual void release(Vec2 at) = 0;
    // The back key (Escape, Backspace, the Android back key) and Enter.
    virtual void backKey() = 0;
    virtual void enterKey() = 0;
    // The window is going: stop showing and let go of everything taken from its context (its
    // textures go with the renderer right after).
    virtual void close() = 0;
};

}  // namespace sdl
}  // namespace eng
