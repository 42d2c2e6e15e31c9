// The navigation table: every screen that exists, with its scene and the images its build
// shows. The one file that includes every screen.
#include "game/dressup/Dressup_playarea.h"
#include "game/makeup/Makeup_screen_playarea.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/level_screen.h"
#include "game/photo/photo_view_playarea.h"
#include "game/screen/navigation.h"
#include "game/spa/spa_screen_playarea.h"

const NavigationRow navigation_rows[] = {
    // id                            scene                               images decoded ahead
    {ScreenId::MainMenu,             &HelloWorld::createScene,           nullptr},
    {ScreenId::ActivitySelection,    &level_screen::createScene,         &level_screen::image_files},
    {ScreenId::Spa,                  &spa_screen_playarea::createScene,  &spa_screen_playarea::image_files},
    {ScreenId::Makeup,               &Makeup_screen_playarea::createScene, &Makeup_screen_playarea::image_files},
    {ScreenId::Dressup,              &Dressup_playarea::createScene,     &Dressup_playarea::image_files},
    {ScreenId::PhotoView,            &photo_view_playarea::createScene,  &photo_view_playarea::image_files},
};
const int navigation_row_count = int(sizeof navigation_rows / sizeof *navigation_rows);
static_assert(sizeof navigation_rows / sizeof *navigation_rows == screen_id_count, "every screen has its row");
