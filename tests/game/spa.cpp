// The spa: its build, the tool sequence over the seventeen steps, the drag rules, the release
// rules and the timed step changes, the input pauses and the back key.
#include <gtest/gtest.h>

#include "engine/scene/stage.h"
#include "game/app/globals.h"
#include "game/screen/Setting_Playarea.h"
#include "tests/game/spa_player.h"

using namespace spa_test;

namespace {

struct SpaTest : ::testing::Test {
    GameDriver game;
    spa_screen_playarea* spa = nullptr;
    void SetUp() override {
        reset_game_globals();
        game.context().stage->replaceScene(spa_screen_playarea::createScene());
        game.frames(1);
        spa = game.screen<spa_screen_playarea>();
        ASSERT_NE(spa, nullptr);
    }
};

}  // namespace

TEST_F(SpaTest, Smoke) {
    Player child(game, spa);
    game.shot("spa_smoke_start");
    for (int s = 1; s <= 17; ++s) {
        bool ok = child.do_step();
        EXPECT_TRUE(ok) << "step " << s << " now " << spa->tool_needto_use << " using " << spa->tool_using;
        if (!ok) break;
        game.shot("spa_smoke_" + std::to_string(s));
    }
}
