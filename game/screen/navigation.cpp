// Going from one screen to another by name, through the navigation table.
#include "game/screen/navigation.h"

#include "engine/core/check.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "game/screen/screen.h"

// Looks up a screen's row by id with a linear search, then uses it to build and switch to that
// screen or to get its images decoded beforehand.
const NavigationRow* navigation_row(ScreenId id) {
    for (int k = 0; k < navigation_row_count; ++k)
        if (navigation_rows[k].id == id) return &navigation_rows[k];
    return nullptr;
}

void go_to(ScreenId id) {
    const NavigationRow* row = navigation_row(id);
    ENG_CHECK(row);
    replace_scene(row->make_scene());
}

void preload_screen(ScreenId id) {
    preload_images(screen_images(id));
}

// The id must have a row; one without an image function gives an empty list, which preload_images
// skips.
std::vector<std::string> screen_images(ScreenId id) {
    const NavigationRow* row = navigation_row(id);
    return row->images ? row->images() : std::vector<std::string>{};
}

// Without a context or texture store this does nothing; hasContext() has to be tested before
// context() is used.
void preload_images(const std::vector<std::string>& files) {
    if (files.empty() || !eng::hasContext() || !eng::context().textures) return;
    eng::context().textures->preload(files);
}
