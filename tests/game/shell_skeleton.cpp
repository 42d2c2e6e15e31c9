// The screen skeleton: creation, the scene wrapper, the touch-ended line, the input lock and
// the video-ad button in its image-button form.
#include <gtest/gtest.h>

#include "engine/core/context.h"
#include "engine/scene/stage.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/level_screen.h"
#include "game/screen/screen.h"
#include "tests/harness/game_driver.h"

namespace {

// A screen whose build can be made to fail, with members the build never sets.
struct ProbeScreen : GameScreen {
    static bool fail_build;
    int untouched_counter;
    eng::Sprite* untouched_pointer;
    bool untouched_flag;
    eng::ButtonMenu* video_menu;
    eng::ImageButton* video_item;

    static ProbeScreen* create() { return create_zero_filled<ProbeScreen>(); }
    static eng::Scene* createScene() { return create_scene_of<ProbeScreen>("ProbeScreen"); }
    bool init() override {
        const ScreenRow& row = screen_row(ScreenId::Dressup);
        if (fail_build || !begin_build(row)) return false;
        finish_build(row);
        video_item = add_video_button(row, &video_menu);
        return true;
    }
};
bool ProbeScreen::fail_build = false;

ProbeScreen* show_probe_screen(GameDriver& game) {
    game.context().stage->replaceScene(ProbeScreen::createScene());
    game.frames(1);
    return game.screen<ProbeScreen>();
}

}  // namespace

TEST(Skeleton, CreateZeroFillsWhatTheBuildDoesNotSet) {
    GameDriver game;
    ProbeScreen* s = show_probe_screen(game);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->untouched_counter, 0);
    EXPECT_EQ(s->untouched_pointer, nullptr);
    EXPECT_FALSE(s->untouched_flag);
}

TEST(Skeleton, AScreenThatCannotBeBuiltGivesAnEmptySceneAndOneLine) {
    GameDriver game;
    ProbeScreen::fail_build = true;
    eng::Scene* scene = ProbeScreen::createScene();
    ProbeScreen::fail_build = false;
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->children().empty());
    EXPECT_EQ(game.log_count("ProbeScreen could not be built: its scene stays empty"), 1);
    // The empty scene can be shown and played on without harm.
    game.context().stage->replaceScene(scene);
    game.frames(2);
    game.tap(384, 512);
    game.back();
    EXPECT_EQ(game.scene(), scene);
}

TEST(Skeleton, TouchEndedWritesItsDesignPosition) {
    GameDriver game;
    game.tap(123.5f, 456.25f);
    EXPECT_EQ(game.log_count("x= 123.500000  y = 456.250000"), 1);
}

TEST(Skeleton, ASecondLockDoesNotLengthenTheFirst) {
    GameDriver game;
    HelloWorld* menu = game.screen<HelloWorld>();
    menu->lock_input(0.8f);
    EXPECT_FALSE(game.input_enabled());
    game.wait(0.5f);
    menu->lock_input(0.8f);
    game.wait(0.25f);
    EXPECT_FALSE(game.input_enabled());
    game.wait(0.1f);  // 0.85 s after the first lock
    EXPECT_TRUE(game.input_enabled());
}

TEST(Skeleton, LockBlocksTapsAndTheBackKeyUntilItEnds) {
    GameDriver game;
    game.wait(1.1f);
    game.screen<HelloWorld>()->lock_input(1.0f);
    game.back();
    game.tap(384, 200);  // play
    EXPECT_EQ(game.host().count("extiDialog"), 0);
    EXPECT_NE(game.screen<HelloWorld>(), nullptr);
    game.wait(1.0f);
    ASSERT_TRUE(game.input_enabled());
    game.back();
    EXPECT_EQ(game.host().count("extiDialog"), 1);
}

TEST(Skeleton, ALockPendingWhenItsScreenIsReplacedDoesNotLeaveTheNextScreenDead) {
    // The lock's re-enable dies with its screen; the next screen must still take touches.
    GameDriver game;
    game.screen<HelloWorld>()->lock_input(0.8f);
    game.context().stage->replaceScene(level_screen::createScene());
    game.frames(2);
    ASSERT_NE(game.screen<level_screen>(), nullptr);
    EXPECT_TRUE(game.input_enabled());
    game.tap(700, 220);  // next
    EXPECT_EQ(game.screen<level_screen>()->page_index, 1);
}

TEST(VideoButton, ImageButtonFormPulsesAndLocksOnce) {
    GameDriver game;
    ProbeScreen* s = show_probe_screen(game);
    ASSERT_NE(s->video_item, nullptr);
    EXPECT_EQ(s->video_item->tag(), 1);
    EXPECT_EQ(s->video_menu->zOrder(), 100);
    EXPECT_EQ(s->video_menu->position(), eng::Vec2(200, 820));
    EXPECT_GT(s->video_item->runningActionCount(), 0);
    EXPECT_EQ(s->video_item->file(), "video_ads_button.png");

    game.tap(200, 820);
    EXPECT_EQ(game.host().count("displayVideoAds"), 1);
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
    EXPECT_EQ(game.log_count("showVideo"), 1);
    game.wait(0.8f);
    game.tap(200, 820);
    EXPECT_EQ(game.host().count("displayVideoAds"), 2);
}

TEST(VideoButton, ASecondTapWithinTheLockIsNotSeenHoweverFastItComes) {
    for (float gap : {0.0f, 0.1f, 0.7f}) {
        GameDriver game;
        ProbeScreen* s = show_probe_screen(game);
        ASSERT_NE(s->video_item, nullptr);
        game.tap(200, 820);
        game.wait(gap);
        game.tap(200, 820);
        EXPECT_EQ(game.host().count("displayVideoAds"), 1) << "second tap after " << gap << " s";
        EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
    }
}

TEST(VideoButton, HostWithoutTheVideoMethodStillClicksLocksAndLogs) {
    GameDriver game;
    game.host().missing.insert("displayVideoAds");
    game.tap(100, 200);  // the main menu's video sprite
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
    EXPECT_EQ(game.log_count("showVideo"), 1);
    EXPECT_EQ(game.host().count("displayVideoAds"), 0);
    EXPECT_FALSE(game.input_enabled());
    game.wait(0.8f);
    EXPECT_TRUE(game.input_enabled());
}
