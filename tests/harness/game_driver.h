// The test driver: the whole game, headless, with recording services. Tests tap, drag and
// press back in design coordinates, advance time, and read screens, log, sounds and host calls.
#pragma once
#include <string>

#include "engine/backends/headless/headless.h"
#include "engine/input/input.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "game/app/GameApplication.h"
#include "game/screen/screen_table.h"

class GameDriver {
public:
    // Options for a test: packaged files from resources/, English, seed 1, the probe on a
    // closed port of 127.0.0.1.
    static eng::headless::Options test_options();

    // Starts the game on the main menu (settings, language and so on from `o`).
    explicit GameDriver(const eng::headless::Options& o = test_options());
    // Builds the platform only; call launch() after preparing the services (say, the store).
    struct NotLaunched {};
    GameDriver(NotLaunched, const eng::headless::Options& o = test_options());
    ~GameDriver();

    // Runs the application's launch on the platform. Returns what the game returned.
    bool launch();

    // --- the child's hands (design coordinates, Y up) ------------------------------------
    void tap(float x, float y);   // down, one frame, up, one frame
    void press(float x, float y); // touch began, one frame
    void move(float x, float y);  // touch moved, one frame
    void release(float x, float y);  // touch ended, one frame
    void drag(float x1, float y1, float x2, float y2, float seconds);
    // A tap on the centre of `node`'s box where it stands on screen now. A missing node is a
    // test failure (and no tap).
    void tap_on(const eng::Node* node);
    void back();                  // the back key, one frame
    void background();
    void foreground();

    // --- where to go (through the real menus, as a child would) --------------------------
    // Back to the main menu with the back key, then play, then for an activity the strip's
    // next arrow to its page and its tile, and the second the switch takes. True when screen
    // `id` runs now (false for an activity without a screen yet: the selection stays).
    bool open(ScreenId id);

    // --- time --------------------------------------------------------------------------
    void wait(float seconds);  // whole frames of 1/60 s
    void frames(int n);
    // Frame by frame until input is on again, at most `limit` seconds. True when it is on.
    bool wait_for_input(float limit = 3);

    // --- what the game shows -----------------------------------------------------------
    eng::Scene* scene();
    // The running screen (the scene's first child) as T, or nullptr when it is another one.
    template <class T>
    T* screen() {
        eng::Scene* s = scene();
        if (!s || s->children().empty()) return nullptr;
        return dynamic_cast<T*>(s->children().front());
    }
    bool input_enabled();
    // Writes MF_BINARY_DIR/shots/NAME.png and returns its path ("" on failure).
    std::string shot(const std::string& name);

    // --- what the game did -------------------------------------------------------------
    eng::CapturedLog& log() { return platform.log(); }
    int log_count(const std::string& line) { return platform.log().count(line); }
    eng::RecordingAudio& audio() { return platform.audio(); }
    eng::RecordingHost& host() { return platform.host(); }
    eng::MemorySettings& settings() { return platform.settings(); }
    eng::ScriptedHttp& http() { return platform.http(); }
    eng::Context& context() { return platform.context(); }

    eng::headless::Platform platform;
    GameApplication app;
};

// The centre of a node's bounding box in the running scene's (screen) coordinates: where a
// finger taps to hit it.
eng::Vec2 centre_on_screen(const eng::Node* node);
