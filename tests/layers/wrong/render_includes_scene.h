// Render drawing a node: the layer below the scene reaching up into it.
#include "engine/render/texture.h"
#include "engine/scene/node.h"
