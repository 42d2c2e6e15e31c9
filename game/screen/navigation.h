// Going from one screen to another by name. A screen asks for a ScreenId; which scene that
// builds, and which images it shows, is written once in the navigation table (game/app/), the
// only place that knows every screen.
#pragma once
#include <string>
#include <vector>

#include "game/screen/screen_table.h"

namespace eng { class Scene; }

// One row of the navigation table: a screen that exists.
struct NavigationRow {
    ScreenId id;
    eng::Scene* (*make_scene)();            // the screen's createScene
    std::vector<std::string> (*images)();   // what its build shows; nullptr: nothing to decode ahead
};

// The navigation table, defined in game/app/navigation_table.cpp: one row per screen that
// exists, in no particular order; the build fails when a ScreenId has no row.
extern const NavigationRow navigation_rows[];
extern const int navigation_row_count;

// The row of `id`.
const NavigationRow* navigation_row(ScreenId id);

// Shows screen `id` from the next frame on (a fresh scene, no transition).
void go_to(ScreenId id);

// Starts decoding, on the texture cache's workers, the images screen `id` will show, so that
// a switch a moment later costs no more than a frame. Nothing for a screen without an
// image list.
void preload_screen(ScreenId id);
// The same in two steps, for a screen that lists the images ahead of the moment it asks for
// them: the list (empty for a screen without one), then its preload.
std::vector<std::string> screen_images(ScreenId id);
void preload_images(const std::vector<std::string>& files);
