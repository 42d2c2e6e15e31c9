// The browser starts the game as soon as the package "start" is in and fetches the rest after
// the first frame (apps/web/packages.txt). So the main menu, its settings panel and the
// activity selection on every page, with each tile's burst, must need nothing else: played here
// with only that package's files, nothing may be missing.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/texture.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/level_screen.h"
#include "tests/harness/game_driver.h"

namespace fs = std::filesystem;

namespace {

// The files of `package`: every file of the packaged folder whose first matching rule of
// packages.txt names it (as the page's packer sorts them).
std::vector<std::string> files_of(const std::string& package) {
    std::vector<std::pair<std::string, std::string>> rules;  // package, pattern
    std::ifstream in(std::string(MF_SOURCE_DIR) + "/apps/web/packages.txt");
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::string name, pattern;
        if (!(words >> name)) continue;
        while (words >> pattern) rules.push_back({name, pattern});
    }
    std::vector<std::string> files;
    for (const auto& entry : fs::directory_iterator(MF_RESOURCES_DIR)) {
        if (!entry.is_regular_file()) continue;
        std::string file = entry.path().filename().string();
        for (const auto& [name, pattern] : rules) {
            if (fnmatch(pattern.c_str(), file.c_str(), 0) != 0) continue;
            if (name == package) files.push_back(file);
            break;
        }
    }
    return files;
}

// The lines that say a packaged file could not be had.
std::vector<std::string> missing_files(GameDriver& game) {
    std::vector<std::string> lines;
    for (const std::string& l : game.log().lines)
        if (l.find("not found") != std::string::npos || l.find("cannot") != std::string::npos ||
            l.find("corrupt") != std::string::npos)
            lines.push_back(l);
    game.log().clear();
    return lines;
}

}  // namespace

TEST(WebStartPackage, HoldsEveryFileOfTheMenus) {
    std::vector<std::string> start = files_of("start");
    ASSERT_FALSE(start.empty()) << "packages.txt names no file for \"start\"";
    fs::path folder = fs::path(MF_BINARY_DIR) / "web_start_package";
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const std::string& f : start) fs::copy_file(fs::path(MF_RESOURCES_DIR) / f, folder / f);

    // As in the browser: no worker threads, and preloads held until the rest is in.
    eng::headless::Options o = GameDriver::test_options();
    o.resources = folder.string();
    o.workerThreads = false;
    GameDriver game(o);
    game.context().textures->pausePreloads(true);
    game.wait(1.2f);
    ASSERT_NE(game.screen<HelloWorld>(), nullptr);
    game.tap(700, 200);  // the settings panel folds out
    game.wait(1.4f);
    game.tap(700, 440);  // sound off: the other picture
    game.wait(1.1f);
    game.tap(700, 200);  // and in
    game.wait(1.4f);
    EXPECT_EQ(missing_files(game), std::vector<std::string>{}) << "on the main menu";

    // Each page of the strip, and its tile's burst up to the switch (the activity's own files
    // come in the other package).
    for (int page = 0; page < 4; page++) {
        game.tap(384, 200);  // play
        game.wait(0.6f);
        level_screen* level = game.screen<level_screen>();
        ASSERT_NE(level, nullptr);
        for (int k = 0; k < page; k++) {
            game.tap(700, 220);
            game.wait(0.6f);
        }
        EXPECT_EQ(level->page_index, page);
        game.tap(384, 600);
        game.wait(0.9f);
        EXPECT_EQ(missing_files(game), std::vector<std::string>{}) << "on page " << page + 1 << " of the strip";
        game.wait(0.3f);
        game.back();  // from the activity to the strip
        game.wait(1.2f);
        game.back();  // and to the main menu
        game.wait(1.2f);
        ASSERT_NE(game.screen<HelloWorld>(), nullptr);
        game.log().clear();
    }
}
