// The current application object and the drawing-surface attributes it asked for.
#include "engine/core/app.h"

namespace eng {

namespace {
App* g_current = nullptr;
SurfaceAttributes g_surface;
}  // namespace

void setSurfaceAttributes(const SurfaceAttributes& a) { g_surface = a; }
const SurfaceAttributes& surfaceAttributes() { return g_surface; }

App::App() { g_current = this; }
App::~App() {
    if (g_current == this) g_current = nullptr;
}
App* App::current() { return g_current; }

}  // namespace eng
