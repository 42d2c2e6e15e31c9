// Whole plays from the main menu: the dress-up through every category and item, then the
// photo view through its backgrounds, the camera and the popup, and back out to the menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/particles/library.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture.h"
#include "engine/scene/render_target.h"
#include "game/app/globals.h"
#include "game/dressup/Dressup_playarea.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/level_screen.h"
#include "game/photo/photo_view_playarea.h"
#include "tests/harness/game_driver.h"

namespace {

// Google Test builds a new Play for each TEST_F, so both plays start on their own driver, and the
// exact host call counts below take in only that play's calls.
struct Play : ::testing::Test {
    GameDriver game;

};

TEST_F(Play, DressingUpThroughEveryCategoryAndBackOut) {
    ASSERT_TRUE(game.open(ScreenId::Dressup));
    auto* dress = game.screen<Dressup_playarea>();
    ASSERT_NE(dress, nullptr);
    game.wait(0.6f);
    game.shot("e2e_dressup_start");

    // The sprite pointers are read once and used for the whole play, so a tap must change the worn
    // layer's picture in place and not replace the sprite. The item arrays are used from index 1
    // to 10.
    struct { eng::Sprite* button; eng::Sprite** items; eng::Sprite* worn; const char* name; } categories[] = {
        {dress->hair_button, dress->hair_items, dress->hair_layer, "hair"},
        {dress->dress_button, dress->dress_items, dress->dress_layer, "dress"},
        {dress->earring_button, dress->earring_items, dress->earring_layer, "earrings"},
        {dress->necklace_button, dress->necklace_items, dress->necklace_layer, "necklace"},
        {dress->bracelet_button, dress->bracelet_items, dress->bracelet_layer, "bracelet"},
        {dress->shoe_button, dress->shoe_items, dress->shoe_layer, "shoes"},
    };
    int choices = 0;
    for (auto& c : categories) {
        SCOPED_TRACE(c.name);
        game.tap_on(c.button);
        game.wait(1.0f);
        for (int i = 1; i <= 10; ++i) {
            // Items 6 to 10 are tapped only after side_next and a wait for the strip to move, so
            // each category covers both sides of that step.
            if (i == 6) {
                game.tap_on(dress->side_next);
                game.wait(0.9f);
            }
            // A copy of the name from before the tap. Every item has to differ from the one worn
            // just before it, and item 1 from the look the category started with.
            std::string before = c.worn->file();
            // Both cache sizes are taken again for each item and compared before the wait, so only
            // what the tap itself loads can fail the check.
            size_t textures = game.context().textures->textureCount();
            size_t bursts = game.context().particles->size();
            game.tap_on(c.items[i]);
            ++choices;
            EXPECT_NE(c.worn->file(), before) << "item " << i << " changed the look";
            // Its picture, its burst's description and picture were all decoded ahead: the
            // tap only swaps them in.
            EXPECT_EQ(game.context().textures->textureCount(), textures) << "item " << i << " decoded a picture";
            EXPECT_EQ(game.context().particles->size(), bursts) << "item " << i << " read a burst";
            game.wait(1.0f);
        }
        game.shot(std::string("e2e_dressup_") + c.name);
    }
    // Comparing with an empty set, instead of asking empty(), makes a failure print the names of
    // the sounds.
    EXPECT_EQ(game.audio().playedUndecoded, std::set<std::string>{}) << "sounds decoded on the tap that played them";
    // Sixty choices: advertisements on the 16th, 31st and 46th.
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 3);
    // The choice that brings an advertisement already counts towards the next one: after the 46th,
    // choices 46 to 60 make 60 - 45 = 15.
    EXPECT_EQ(FullScreen_ad, choices - 45);

    game.back();
    game.frames(1);
    ASSERT_NE(game.screen<level_screen>(), nullptr);
    game.back();
    game.frames(1);
    EXPECT_NE(game.screen<HelloWorld>(), nullptr);
}

TEST_F(Play, PhotoThroughBackgroundsCameraAndPopup) {
    ASSERT_TRUE(game.open(ScreenId::PhotoView));
    auto* photo = game.screen<photo_view_playarea>();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(pass_dress_count, 10);
    game.shot("e2e_photo_start");

    for (int n = 1; n <= 6; ++n) {
        size_t textures = game.context().textures->textureCount();
        size_t bursts = game.context().particles->size();
        game.tap_on(photo->background_button);
        EXPECT_EQ(game.context().textures->textureCount(), textures) << "background " << n << " decoded a picture";
        EXPECT_EQ(game.context().particles->size(), bursts) << "background " << n << " read a burst";
        game.wait(0.9f);
    }
    EXPECT_EQ(photo->background->file(), "Background-1.png");

    std::string saved = game.context().dataDir + "/Image_Save.png";
    game.tap_on(photo->camera_button);
    game.wait(0.7f);
    // The picture goes through the picture writer, so its queue is emptied before the disk is
    // looked at; otherwise the file might not be there yet.
    game.context().pictures->flush();
    EXPECT_TRUE(std::filesystem::exists(saved));
    game.shot("e2e_photo_popup");
    game.tap(260, 280);  // share on the first network
    game.tap(510, 280);  // and the second
    EXPECT_EQ(game.host().count("shareFb"), 1);
    EXPECT_EQ(game.host().count("shareTwitter"), 1);
    game.tap(610, 950);  // close
    game.wait(0.7f);
    // Closing shrinks the popup to nothing but keeps its layer, so the same pointer serves for the
    // second photo. The exact zero also means the shrinking has ended within the wait.
    EXPECT_EQ(photo->popup_layer->scaleX(), 0.0f);

    // Another background makes the second photo differ from the first. Both go to the same path,
    // so the first size must be read before the camera is tapped again.
    game.tap_on(photo->background_button);
    game.wait(0.9f);
    auto first_size = std::filesystem::file_size(saved);
    game.tap_on(photo->camera_button);
    game.wait(0.7f);
    game.context().pictures->flush();
    EXPECT_NE(std::filesystem::file_size(saved), first_size) << "a new picture";

    game.tap_on(photo->popup_menus[2]->children().front());  // the popup's menu button
    game.frames(1);
    ASSERT_NE(game.screen<level_screen>(), nullptr);
    game.back();
    game.frames(1);
    EXPECT_NE(game.screen<HelloWorld>(), nullptr);
}

}  // namespace
