// The headless platform reaching for the window code.
#include "engine/backends/sdl/render_device.h"
#include "engine/backends/window/window_platform.h"
