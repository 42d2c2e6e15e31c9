// The scripted play of the makeup table (tests/scripts/makeup_every_item.script), run in the
// test driver: every category opened, all ten items of each put on, and back out. Its dump of
// the finished look and what the host was asked for are checked.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/files.h"
#include "game/app/globals.h"
#include "game/menus/HelloWorld.h"
#include "tests/harness/game_driver.h"

namespace fs = std::filesystem;

namespace {

// The design position the dump gives the sprite showing `file`, and how many sprites show it.
struct Found {
    int count = 0;
    float x = 0, y = 0;
};
Found find_sprite(const std::string& dump, const std::string& file) {
    Found f;
    const std::string key = "\"file\": \"" + file + "\"";
    for (size_t at = dump.find(key); at != std::string::npos; at = dump.find(key, at + 1)) {
        ++f.count;
        size_t pos = dump.find("\"position\": [", at);
        if (pos == std::string::npos) continue;
        const char* p = dump.c_str() + pos + 13;
        char* end = nullptr;
        f.x = std::strtof(p, &end);
        f.y = std::strtof(end + 1, nullptr);
    }
    return f;
}

TEST(MakeupScript, EveryItemOfEveryCategoryEndsOnTheLastLookOfEach) {
    GameDriver game;
    reset_game_globals();
    auto script = eng::readWholeFile(std::string(MF_SOURCE_DIR) + "/tests/scripts/makeup_every_item.script");
    ASSERT_TRUE(script);
    fs::path shots = fs::path(MF_BINARY_DIR) / "makeup_script";
    fs::remove_all(shots);
    eng::headless::RunResult r = eng::headless::runScript(game.platform, *script, shots.string());
    ASSERT_EQ(r.status, 0) << r.error;
    EXPECT_NE(game.screen<HelloWorld>(), nullptr) << "the play backs out to the main menu";

    // Eighty choices: a full-screen advertisement on the 16th, 31st, 46th, 61st and 76th.
    EXPECT_EQ(game.audio().effectCount("texture_change.mp3"), 80);
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 5);
    EXPECT_EQ(FullScreen_ad, 5);

    auto dump = eng::readWholeFile((shots / "makeup_final.json").string());
    ASSERT_TRUE(dump);
    // Each layer shows its category's tenth look, where the layer has always stood.
    struct Layer {
        const char* file;
        float x, y;
    };
    const Layer finished[] = {
        {"Lence 10_Use.png", 362.035675f, 674.732727f},     {"makeupHair 10_Use.png", 376.00943f, 504.011505f},
        {"Eye Lash 10_Use.png", 362, 674},                  {"Eye Shadow 10_Use.png", 362.035675f, 692.703186f},
        {"Lips 10_Use.png", 367.027466f, 524.978699f},      {"Blusher 10_Use.png", 368.0242f, 556.92627f},
        {"Earing 10_Use.png", 371.020905f, 516.991821f},    {"Neckless 10_Use.png", 383.999573f, 217.483749f},
    };
    for (const Layer& l : finished) {
        Found f = find_sprite(*dump, l.file);
        EXPECT_EQ(f.count, 1) << l.file;
        EXPECT_NEAR(f.x, l.x, 0.001f) << l.file;
        EXPECT_NEAR(f.y, l.y, 0.001f) << l.file;
    }
    // No starting look is left (the earrings start on their tenth as well).
    for (const char* start : {"Eye-Ball.png", "makeupHair 4_Use.png", "Eye Lash 4_Use.png", "Eye Shadow 1_Use.png",
                              "Lips 1_Use.png", "Blusher 1_Use.png", "Neckless 3_Use.png"})
        EXPECT_EQ(find_sprite(*dump, start).count, 0) << start;
    for (const char* shot : {"makeup_start", "makeup_lens_page2", "makeup_necklace_page2", "makeup_back_on_menu"})
        EXPECT_TRUE(fs::exists(shots / (std::string(shot) + ".png"))) << shot;
}

}  // namespace
