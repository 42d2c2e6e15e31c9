// The test driver.
#include "tests/harness/game_driver.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/scene/node.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/level_screen.h"

eng::headless::Options GameDriver::test_options() {
    eng::headless::Options o;
    o.resources = MF_RESOURCES_DIR;
    o.language = "en";
    o.seed = 1;
    o.probeUrl = "http://127.0.0.1:9/";
    return o;
}

GameDriver::GameDriver(const eng::headless::Options& o) : platform(o) {
    launch();
}

GameDriver::GameDriver(NotLaunched, const eng::headless::Options& o) : platform(o) {}

GameDriver::~GameDriver() = default;

bool GameDriver::launch() {
    bool ok = platform.launch(app);
    platform.frame();  // the first scene is on show from the first frame
    return ok;
}

void GameDriver::tap(float x, float y) { platform.tap(x, y); }
void GameDriver::tap_on(const eng::Node* node) {
    if (!node) {
        ADD_FAILURE() << "tap_on: no node to tap";
        return;
    }
    eng::Vec2 p = centre_on_screen(node);
    tap(p.x, p.y);
}
void GameDriver::press(float x, float y) { platform.press(x, y); platform.frame(); }
void GameDriver::move(float x, float y) { platform.move(x, y); platform.frame(); }
void GameDriver::release(float x, float y) { platform.release(x, y); platform.frame(); }
void GameDriver::drag(float x1, float y1, float x2, float y2, float seconds) { platform.drag(x1, y1, x2, y2, seconds); }
void GameDriver::back() { platform.back(); platform.frame(); }
void GameDriver::background() { platform.background(); }
void GameDriver::foreground() { platform.foreground(); }
void GameDriver::wait(float seconds) { platform.advance(seconds); }
void GameDriver::frames(int n) { platform.frames(n); }

bool GameDriver::wait_for_input(float limit) {
    for (int n = 0; n < int(limit * 60) && !input_enabled(); ++n) frames(1);
    return input_enabled();
}

bool GameDriver::open(ScreenId id) {
    // An activity's back key leads to the selection, the selection's to the main menu.
    for (int n = 0; n < 3 && !screen<HelloWorld>(); ++n) {
        wait_for_input();
        back();
        frames(1);
    }
    HelloWorld* menu = screen<HelloWorld>();
    if (!menu) return false;
    if (id == ScreenId::MainMenu) return true;
    wait_for_input();
    // A child's tap comes once the menu has shown a moment, after it has asked for what the
    // game decodes ahead (its sounds, its bursts, the strip's images).
    wait(0.1f);
    tap_on(menu->play_button);
    frames(1);
    level_screen* level = screen<level_screen>();
    if (!level || id == ScreenId::ActivitySelection) return level != nullptr;

    // The strip's pages, in order: spa, makeup, dress-up, photo.
    const ScreenId pages[] = {ScreenId::Spa, ScreenId::Makeup, ScreenId::Dressup, ScreenId::PhotoView};
    eng::Sprite* const tiles[] = {level->spa_tile, level->makeup_tile, level->dress_tile, level->photo_tile};
    for (int page = 0; page < 4; ++page) {
        if (pages[page] != id) continue;
        for (int k = 0; k < page; ++k) {
            tap_on(level->next_item);
            wait(0.6f);
        }
        tap_on(tiles[page]);
        wait(1.1f);
        return screen<level_screen>() != level && scene() != nullptr;
    }
    return false;
}

eng::Scene* GameDriver::scene() { return platform.context().stage->runningScene(); }

bool GameDriver::input_enabled() { return platform.context().input->isEnabled(); }

std::string GameDriver::shot(const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(MF_BINARY_DIR) / "shots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string path = (dir / (name + ".png")).string();
    return platform.saveScreenshot(path) ? path : std::string();
}

eng::Vec2 centre_on_screen(const eng::Node* node) {
    eng::Rect box = node->boundingBox();
    eng::Vec2 local_centre(box.minX() + box.size.width / 2, box.minY() + box.size.height / 2);
    // The box is in the parent's coordinates; take it to the scene's.
    eng::Node* parent = node->parent();
    return parent ? parent->toWorldSpace(local_centre) : local_centre;
}
