// Stand-ins for activity scenes that have not landed yet; the real makers override them.
#include "engine/core/log.h"
#include "game/screen/navigation.h"

__attribute__((weak)) eng::Scene* make_dressup_scene() {
    eng::log("The dress-up is not ready yet");
    return nullptr;
}

__attribute__((weak)) eng::Scene* make_photo_scene() {
    eng::log("The photo view is not ready yet");
    return nullptr;
}
