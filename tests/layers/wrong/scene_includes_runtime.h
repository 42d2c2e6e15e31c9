// The scene reaching up into the runtime that runs it.
#include "engine/render/texture.h"
#include "engine/runtime/runtime.h"
