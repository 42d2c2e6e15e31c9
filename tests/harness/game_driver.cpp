// The test driver.
#include "tests/harness/game_driver.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/scene/node.h"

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
