// A screen of the game reaching for the runtime or a backend.
#include "engine/scene/sprite.h"
#include "engine/backends/headless/headless.h"
#include "engine/runtime/runtime.h"
