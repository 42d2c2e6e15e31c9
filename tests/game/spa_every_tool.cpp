// The scripted play of the spa (tests/scripts/spa_every_tool.script): from the main menu
// through all seventeen tools by drags, to step 18 and a clean face.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/backends/headless/headless.h"
#include "game/screen/Setting_Playarea.h"
#include "tests/game/spa_player.h"

// Runs a scripted play against a headless game, then judges it twice: by the log and sounds
// recorded on the way, and by the state of the screen left running. Script, log and screen all
// share the one GameDriver, so the checks must come after the run and while the driver lives.
TEST(SpaScript, EveryToolByDragsReachesStepEighteenWithAClearFace) {
    std::ifstream in(std::string(MF_SOURCE_DIR) + "/tests/scripts/spa_every_tool.script");
    ASSERT_TRUE(in) << "the script";
    std::stringstream text;
    text << in.rdbuf();

    // The constructor already launches the game with seed 1 and draws a frame, so the script
    // starts on the main menu.
    GameDriver game;
    eng::headless::RunResult r =
        eng::headless::runScript(game.platform, text.str(), std::string(MF_BINARY_DIR) + "/shots/spa_every_tool");
    ASSERT_EQ(r.status, 0) << r.error;

    // How far the play came, for the message.
    int reached = 0;
    // The prefix is 17 characters long, so "tool_needto_use =18" leaves "18" for stoi; the maximum
    // keeps the furthest step, whatever the order of the lines.
    for (const std::string& line : game.log().lines)
        if (line.rfind("tool_needto_use =", 0) == 0) reached = std::max(reached, std::stoi(line.substr(17)));
    EXPECT_GE(game.log_count("tool_needto_use =18"), 1) << "the play stopped at step " << reached;
    EXPECT_EQ(game.audio().playedUndecoded, std::set<std::string>{}) << "sounds decoded on the stroke that played them";

    spa_screen_playarea* spa = game.screen<spa_screen_playarea>();
    // screen() gives nullptr when another screen is running, and the checks below dereference it.
    ASSERT_NE(spa, nullptr);
    EXPECT_EQ(spa->tool_needto_use, 18);
    EXPECT_EQ(spa->mask_layer_1->opacity(), 0);
    EXPECT_EQ(spa->mask_layer_2->opacity(), 0);
    EXPECT_FALSE(spa->dirt_layer->isVisible());
    EXPECT_TRUE(spa->drops_at(0)) << "dry";
    // These arrays are read from index 1 to 6, and the scales must be exactly zero, not merely
    // small.
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(spa->pimples[i]->scale(), 0.0f) << "pimple " << i;
        EXPECT_EQ(spa->pimple_dots[i]->scale(), 0.0f) << "dot " << i;
        EXPECT_EQ(spa->brow_hairs[i]->scale(), 0.0f) << "hair " << i;
    }
    EXPECT_EQ(spa->left_dark_circle->scale(), 0.0f);
    EXPECT_EQ(spa->right_dark_circle->scale(), 0.0f);
    EXPECT_FALSE(spa->left_eye_cucumber->isVisible());
    EXPECT_FALSE(spa->right_eye_cucumber->isVisible());
    ASSERT_NE(Setting_Playarea, nullptr);
    EXPECT_TRUE(Setting_Playarea->panel_open) << "the last towel folded the settings panel out";
}
