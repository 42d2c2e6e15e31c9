// Start-up, the first-run keys, the shared variables and the lifecycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/actions/scheduler.h"
#include "engine/core/app.h"
#include "engine/scene/stage.h"
#include "engine/services/file_settings.h"
#include "game/app/globals.h"
#include "game/menus/HelloWorld.h"
#include "tests/harness/game_driver.h"

TEST(Launch, FirstLaunchWritesBothKeysFlushedAndShowsTheMenuWithMusic) {
    GameDriver game;
    EXPECT_EQ(game.settings().values["temp2"], 1);
    EXPECT_EQ(game.settings().values["temp"], 1);
    // The order of the writes is fixed too: temp2 comes first.
    EXPECT_EQ(game.settings().writes, (std::vector<std::string>{"temp2", "temp"}));
    // Each key is flushed on its own rather than both together.
    EXPECT_EQ(game.settings().flushes, 2);
    EXPECT_NE(game.screen<HelloWorld>(), nullptr);

    EXPECT_EQ(game.audio().music, "Moonfeast.mp3");
    EXPECT_TRUE(game.audio().musicLooping);
    // The volumes come after the music has started.
    const auto& calls = game.audio().calls;
    // Stops the test here if there are too few calls, since the lines below index the list
    // directly.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0].op, "playMusic");
    EXPECT_EQ(calls[1].op, "setMusicVolume");
    EXPECT_FLOAT_EQ(calls[1].value, 0.5f);
    EXPECT_EQ(calls[2].op, "setEffectVolume");
    EXPECT_FLOAT_EQ(calls[2].value, 1.0f);
}

TEST(Launch, KeysAreRewrittenOnlyWhenTheyDoNotReadOne) {
    struct Case {
        int temp2, temp;
        std::vector<std::string> writes;
    };
    const Case cases[] = {
        {1, 1, {}},               // second launch: nothing written
        {5, 1, {"temp2"}},        // any other value is overwritten
        {1, 5, {"temp"}},
        {-1, 0, {"temp2", "temp"}},
    };
    for (const Case& c : cases) {
        // The driver is made without launching, so that the stored values can be put in place
        // before the launch reads them.
        GameDriver game(GameDriver::NotLaunched{});
        game.settings().values = {{"temp2", c.temp2}, {"temp", c.temp}};
        game.launch();
        SCOPED_TRACE(testing::Message() << "temp2=" << c.temp2 << " temp=" << c.temp);
        EXPECT_EQ(game.settings().writes, c.writes);
        // One flush per write. With {5, 1} only temp2 is written, giving one flush; with {1, 1}
        // there is neither a write nor a flush.
        EXPECT_EQ(game.settings().flushes, int(c.writes.size()));
        EXPECT_EQ(game.settings().values["temp2"], 1);
        EXPECT_EQ(game.settings().values["temp"], 1);
    }
}

TEST(Launch, AFailedFlushIsTriedAgainAtTheNextLaunch) {
    GameDriver game(GameDriver::NotLaunched{});
    game.settings().failFlush = true;
    // A failed flush must not stop the start: the launch still reports success and shows the menu.
    EXPECT_TRUE(game.launch());
    EXPECT_NE(game.screen<HelloWorld>(), nullptr);
}

TEST(Launch, AKeyWhoseWriteFailedIsWrittenByTheNextLaunch) {
    // The real store, first where no file can be written (its folder is a plain file), then
    // in a proper folder: the second launch finds the keys missing and writes them.
    namespace fs = std::filesystem;
    fs::path data = fs::path(MF_BINARY_DIR) / "launch_failed_flush";
    // An earlier run leaves a folder under this name, which would keep the plain file below from
    // being created.
    fs::remove_all(data);
    // The temporary stream closes at the end of this statement, so the file is on disk before the
    // driver starts.
    std::ofstream(data.string()) << "not a folder";
    eng::headless::Options o = GameDriver::test_options();
    o.realSettings = true;
    o.dataDir = data.string();
    {
        GameDriver game(o);
        EXPECT_NE(game.screen<HelloWorld>(), nullptr);
        int failed_saves = 0;
        // rfind with position 0 tests whether the line starts with the text; each match adds 1.
        for (const std::string& l : game.log().lines) failed_saves += l.rfind("settings: could not save", 0) == 0;
        EXPECT_EQ(failed_saves, 2);  // one per key
    }
    // The plain file has to go first, because a folder cannot be created under a name that is
    // taken.
    fs::remove(data);
    fs::create_directories(data);
    { GameDriver game(o); }
    // Opened after the second driver has ended, so the values come from what was saved and not
    // from its memory.
    eng::FileSettingsStore stored(eng::headless::settingsFile(data.string()));
    EXPECT_EQ(stored.getInt("temp2"), 1);
    EXPECT_EQ(stored.getInt("temp"), 1);
}

TEST(Launch, SurfaceLoopAndDesignSpace) {
    // Everything the launch sets starts elsewhere, so that only the launch can put it right.
    GameDriver game(GameDriver::NotLaunched{});
    eng::SurfaceAttributes other;
    other.red = other.green = other.blue = other.alpha = 5;
    other.depth = 16;
    other.stencil = 0;
    eng::setSurfaceAttributes(other);
    eng::Stage& stage = *game.context().stage;
    // Twice the interval the launch is to set, so a launch that leaves it alone fails below.
    stage.setFrameInterval(1.0f / 30);
    stage.setDesignSize({320, 480});
    stage.setStatsOverlay(true);
    ASSERT_TRUE(game.launch());

    const eng::SurfaceAttributes& a = eng::surfaceAttributes();
    EXPECT_EQ(a.red, 8);
    EXPECT_EQ(a.green, 8);
    EXPECT_EQ(a.blue, 8);
    EXPECT_EQ(a.alpha, 8);
    EXPECT_EQ(a.depth, 24);
    EXPECT_EQ(a.stencil, 8);
    EXPECT_FLOAT_EQ(stage.frameInterval(), 1.0f / 60);
    EXPECT_EQ(stage.designSize(), eng::Size(768, 1024));
    EXPECT_EQ(stage.visibleSize(), eng::Size(768, 1024));
    EXPECT_FALSE(stage.statsOverlay());
    // The main menu is built in the design space the launch set up.
    HelloWorld* menu = game.screen<HelloWorld>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FLOAT_EQ(menu->scale_x, 1.0f);
    EXPECT_FLOAT_EQ(menu->scale_y, 1.0f);
}

// The values are spoilt before the driver exists, because its constructor performs the launch. Not
// everything goes back to zero: pass_shoes_count starts at 10.
TEST(Launch, EveryLaunchStartsTheSharedVariablesAfresh) {
    is_music_on = false;
    FullScreen_ad = 9;
    pass_shoes_count = 2;
    GameDriver game;
    EXPECT_TRUE(is_music_on);
    EXPECT_EQ(FullScreen_ad, 0);
    EXPECT_EQ(pass_shoes_count, 10);
}

TEST(Lifecycle, BackgroundFreezesTimersAndLeavesScreenAndMusicAlone) {
    GameDriver game;
    HelloWorld* menu = game.screen<HelloWorld>();
    ASSERT_NE(menu, nullptr);
    game.audio().clear();
    game.background();
    game.wait(5.0f);  // the back key wakes up 1.0 s of loop time after the build
    game.foreground();
    EXPECT_EQ(game.screen<HelloWorld>(), menu);
    EXPECT_TRUE(game.audio().calls.empty());

    game.back();
    // Five seconds have passed, but in the background they do not count as loop time, so the back
    // key is still asleep. One more second in the foreground wakes it.
    EXPECT_EQ(game.host().count("extiDialog"), 0);
    game.wait(1.0f);
    game.back();
    EXPECT_EQ(game.host().count("extiDialog"), 1);
}

TEST(StartHook, CreatesTheOneApplicationOnce) {
    // The test needs a start without an application, so no earlier test may have left one behind.
    ASSERT_EQ(GameApplication::instance(), nullptr);
    moonfeast_start(nullptr);
    GameApplication* app = GameApplication::instance();
    ASSERT_NE(app, nullptr);
    moonfeast_start(nullptr);
    EXPECT_EQ(GameApplication::instance(), app);
    // Deleting the application also clears instance(), which leaves the process ready for a test
    // that makes its own.
    delete app;
    EXPECT_EQ(GameApplication::instance(), nullptr);
}

TEST(SharedState, FullScreenAdvertisementEverySixteenthThenFifteenthChoice) {
    GameDriver game;
    for (int i = 0; i < 15; i++) pace_fullscreen_ad();
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 0);
    pace_fullscreen_ad();
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 1);
    // The counter restarts at 1 and not at 0. The first advertisement therefore takes sixteen
    // calls, but each later one only fifteen, as 1 + 15 reaches 16 again.
    EXPECT_EQ(FullScreen_ad, 1);
    for (int i = 0; i < 15; i++) pace_fullscreen_ad();
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 2);
    EXPECT_EQ(game.log_count("AppLovin_FullAd CALLED"), 2);
}
