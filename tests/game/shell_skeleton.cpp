// The screen skeleton: creation, the scene wrapper, the touch-ended line, the input lock and
// the video-ad button in its image-button form.
#include <gtest/gtest.h>

#include <algorithm>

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

// Game seconds from now until input is on again (frame by frame), or -1 after `limit`.
float seconds_until_input(GameDriver& game, float limit = 5) {
    for (int n = 1; n <= int(limit * 60); ++n) {
        game.frames(1);
        if (game.input_enabled()) return n / 60.0f;
    }
    return -1;
}

const float one_frame = 1.0f / 60;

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
    for (ReopenBy by : {ReopenBy::set_touch_enable, ReopenBy::settouchenable_true}) {
        SCOPED_TRACE(int(by));
        GameDriver game;
        game.screen<HelloWorld>()->lock_input(0.8f, by);
        game.context().stage->replaceScene(level_screen::createScene());
        game.frames(2);
        ASSERT_NE(game.screen<level_screen>(), nullptr);
        EXPECT_TRUE(game.input_enabled());
        EXPECT_EQ(game.log_count("Input lock lifted as the screen leaves"), 1);
        game.tap(700, 220);  // next
        EXPECT_EQ(game.screen<level_screen>()->page_index, 1);
    }
}

TEST(Skeleton, ASecondLockKeepsThePendingRunUnlessItRestarts) {
    // A 1.0 s lock, then 0.5 s later a 0.8 s one by the same callback: kept, input returns
    // 1.0 s after the first; restarted, 0.8 s after the second.
    struct Case {
        ReopenBy by;
        LockTiming timing;
        float back_after_second;  // seconds from the second lock until input is on
    };
    const Case cases[] = {
        {ReopenBy::set_touch_enable, LockTiming::KeepPending, 0.5f},
        {ReopenBy::settouchenable_true, LockTiming::KeepPending, 0.5f},
        {ReopenBy::set_touch_enable, LockTiming::Restart, 0.8f},
        {ReopenBy::settouchenable_true, LockTiming::Restart, 0.8f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "callback " << int(c.by) << ", timing " << int(c.timing));
        GameDriver game;
        HelloWorld* menu = game.screen<HelloWorld>();
        menu->lock_input(1.0f, c.by);
        game.wait(0.5f);
        menu->lock_input(0.8f, c.by, c.timing);
        EXPECT_NEAR(seconds_until_input(game), c.back_after_second, one_frame + 0.001f);
        // Only one run was pending: none is left to cut the next lock short.
        menu->lock_input(2.0f, c.by);
        EXPECT_NEAR(seconds_until_input(game), 2.0f, one_frame + 0.001f);
    }
}

TEST(Skeleton, TheFirstOfTheTwoCallbacksToRunOpensInput) {
    struct Case {
        float touch_enable, touchenable_true;  // the two locks, taken together
    };
    for (const Case& c : {Case{0.8f, 1.0f}, Case{1.0f, 0.3f}}) {
        SCOPED_TRACE(testing::Message() << c.touch_enable << " / " << c.touchenable_true);
        GameDriver game;
        HelloWorld* menu = game.screen<HelloWorld>();
        menu->lock_input(c.touch_enable, ReopenBy::set_touch_enable);
        menu->lock_input(c.touchenable_true, ReopenBy::settouchenable_true, LockTiming::Restart);
        float first = std::min(c.touch_enable, c.touchenable_true);
        EXPECT_NEAR(seconds_until_input(game), first, one_frame + 0.001f);
    }
    // The two run independently: the later one, still pending, opens a lock taken meanwhile
    // by the other callback.
    GameDriver game;
    HelloWorld* menu = game.screen<HelloWorld>();
    menu->lock_input(0.3f, ReopenBy::set_touch_enable);
    menu->lock_input(1.0f, ReopenBy::settouchenable_true);
    EXPECT_NEAR(seconds_until_input(game), 0.3f, one_frame + 0.001f);
    menu->lock_input(2.0f, ReopenBy::set_touch_enable);
    float now = 0.3f + one_frame;
    EXPECT_NEAR(seconds_until_input(game), 1.0f - now, one_frame + 0.001f);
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
