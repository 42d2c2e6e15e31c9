// A child's tour of the menus, headless: the main menu, its settings panel folded out, the
// activity selection on each of its four pages, the video-ad lock, and home again.
#include <gtest/gtest.h>

#include "game/app/globals.h"
#include "game/menus/HelloWorld.h"
#include "game/screen/Setting_Playarea.h"
#include "game/menus/level_screen.h"
#include "game/photo/photo_view_playarea.h"
#include "tests/harness/game_driver.h"

TEST(MenusTour, MainMenuPanelPagesAndBack) {
    GameDriver game;
    game.wait(1.2f);
    ASSERT_NE(game.screen<HelloWorld>(), nullptr);
    EXPECT_FALSE(game.shot("tour_main_menu").empty());

    // The settings panel, folded out upwards from its corner.
    game.tap(700, 200);
    game.wait(1.4f);
    EXPECT_FALSE(game.shot("tour_main_menu_panel").empty());
    game.tap(700, 440);  // sound off
    EXPECT_FALSE(is_music_on);
    game.wait(1.1f);
    game.tap(700, 440);  // and on again
    EXPECT_TRUE(is_music_on);
    game.wait(1.1f);
    game.tap(700, 200);  // fold in
    game.wait(1.4f);

    game.tap(384, 200);  // play
    game.frames(1);
    level_screen* level = game.screen<level_screen>();
    ASSERT_NE(level, nullptr);
    const char* pages[] = {"tour_level_spa", "tour_level_makeup", "tour_level_dressup", "tour_level_photo"};
    for (int page = 0; page < 4; page++) {
        game.wait(0.6f);
        EXPECT_EQ(level->page_index, page);
        EXPECT_FALSE(game.shot(pages[page]).empty());
        if (page < 3) game.tap(700, 220);
    }
    // The tile burst, caught while it plays.
    game.tap(250, 500);
    game.wait(0.3f);
    EXPECT_FALSE(game.shot("tour_level_photo_burst").empty());
    game.wait(1.0f);

    // The photo view opened; back twice leads home, then to the exit dialog.
    ASSERT_NE(game.screen<photo_view_playarea>(), nullptr);
    game.back();
    game.frames(1);
    ASSERT_NE(game.screen<level_screen>(), nullptr);
    game.back();
    game.frames(1);
    ASSERT_NE(game.screen<HelloWorld>(), nullptr);
    game.wait(1.1f);
    game.back();
    EXPECT_EQ(game.host().count("extiDialog"), 1);
    // The activity selection asks for an advertisement at each of its builds.
    EXPECT_EQ(game.host().count("showFullAd"), 2);
}
