// The root node of a screen's tree.
#include "engine/scene/scene.h"

#include "engine/core/context.h"
#include "engine/scene/stage.h"

namespace eng {

namespace {
Size visibleSizeNow() {
    if (hasContext() && context().stage) return context().stage->visibleSize();
    return {768, 1024};
}
}  // namespace

Scene* Scene::create() { return makeAutoreleased<Scene>(); }

bool Scene::init() {
    setContentSize(visibleSizeNow());
    return true;
}

}  // namespace eng
