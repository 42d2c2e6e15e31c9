// The root of a node tree that the stage runs.
#pragma once
#include "engine/scene/node.h"

namespace eng {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;  // content size = visible size
    const char* kind() const override { return "scene"; }
};

}  // namespace eng
