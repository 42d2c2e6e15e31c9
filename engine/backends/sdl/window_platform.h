// The desktop window platform: a resizable SDL2 window, the exact-fit stretch, paced frames,
// the mouse as one finger, the back keys, minimise and restore as the lifecycle calls.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/context.h"

namespace eng {

class App;
class RenderDevice;
class Stage;
struct ScriptCommand;

namespace sdl {

struct WindowOptions {
    int width = 576, height = 768;         // window size in screen points
    std::string title = "moonfeast_makeover";
    std::string resources;                  // packaged files folder
    std::string dataDir;                    // settings and the saved picture (created when missing)
    std::string galleryDir;                 // also keeps every saved picture ("" = none)
    std::string language = "en";
    std::string probeUrl = "http://127.0.0.1:9/";
    uint64_t seed = 0;                      // 0: seeded from the clock
    bool stats = false;                     // frame-statistics overlay from the start
    bool vsync = true;
    bool realAudio = true;                  // SDL2_mixer; silent (one log line) when no device opens
};

// The services that the caller provides (not owned); null ones are replaced by silent stand-ins.
struct WindowServices {
    LogSink* log = nullptr;
    SettingsStore* settings = nullptr;
    HttpClient* http = nullptr;
    HostMethods* host = nullptr;
};

class WindowPlatform {
public:
    WindowPlatform(const WindowOptions& o, const WindowServices& s);
    ~WindowPlatform();
    Context& context();

    // Asks the app for its surface attributes, opens the window and the renderer, then runs
    // onLaunched. False (one log line) when the window or renderer cannot be made or the app
    // declines.
    bool launch(App& app);

    // Runs the frame loop in real time until the window is closed, a quit command or
    // stop(). Script commands, when given, are played at their real times. Returns the
    // exit status: 0 on a normal end, 1 when a shot or dump could not be written, 2 (before
    // anything runs) when a shot or dump name is not a plain file name.
    int run(const std::vector<ScriptCommand>* script = nullptr, const std::string& shotsDir = "");
    void stop();

    // Draws the running scene offscreen, design-sized (768 x 1024), with the window's
    // renderer, and saves it as PNG. False when it could not be drawn or written.
    bool saveScreenshot(const std::string& path);
    // The window's renderer; only after a successful launch (a check otherwise).
    RenderDevice& renderer();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sdl
}  // namespace eng
