// The desktop window platform: the shared runtime in a resizable SDL2 window that keeps the
// design's shape (full screen on F11, the picture letterboxed where the window has another
// shape), paced frames, the mouse as one finger, the back keys, minimise and restore as the
// lifecycle calls, the frame-statistics overlay and the desktop host's overlay.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/window/window_overlay.h"
#include "engine/core/context.h"
#include "engine/runtime/runtime.h"

namespace eng {

class App;
class RenderDevice;
struct ScriptCommand;

namespace sdl {

// The runtime's options (resources, data folder, language, seed, probe, real settings and
// network, log and trace) and the window's own. The seed defaults to the clock; the log is
// not kept, and only the lines that report a real problem reach stderr.
struct WindowOptions : RuntimeOptions {
    WindowOptions() {
        seed = 0;
        keepLog = false;
        echoProblems = true;
    }
    int width = 576, height = 768;         // window size in screen points
    std::string title = "moonfeast_makeover";
    std::string appId;                      // the desktop's name for the app (its .desktop file's)
    std::string iconFile;                   // PNG of the window's icon ("" = SDL's own)
    std::string galleryDir;                 // also keeps every saved picture ("" = none) ...
    std::string galleryTitle;               // ... under "<galleryTitle> <date and time>.png"
    bool stats = false;                     // frame-statistics overlay from the start
    bool vsync = true;
    bool realAudio = true;                  // SDL2_mixer; silent (one log line) when no device opens
};

// Services that the caller brings (not owned) instead of the runtime's own; null ones are
// the options' choice (the real ones, or the stand-ins).
struct WindowServices {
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

    // Runs the runtime's frames in real time until the window is closed, the script ends or
    // quits, or stop(). A script, when given, goes through the runtime's script player, one
    // group of commands before each frame, exactly as headless. Returns the exit status: 0
    // on a normal end, 1 when a shot or dump could not be written, 2 (before anything runs)
    // when a shot or dump name is not a plain file name.
    int run(const std::vector<ScriptCommand>* script = nullptr, const std::string& shotsDir = "");
    void stop();
    // Called after every frame with the work it took, in seconds: from its events to the
    // frame shown, what the stats overlay shows; and the quads it showed (empty when it drew
    // nothing), valid during the call. For the benchmarks' frame-time checks.
    void onFrameTimed(std::function<void(double seconds, const DrawList& shown)> f);
    // What the desktop host shows over the game (not owned; nullptr: nothing). Its close() is
    // called before the platform's renderer goes.
    void setOverlay(WindowOverlay* overlay);

    // Draws the running scene offscreen, design-sized (768 x 1024), with the window's
    // renderer, and saves it as PNG. False when it could not be drawn or written.
    bool saveScreenshot(const std::string& path);
    // The window's renderer; only after a successful launch (a check otherwise).
    RenderDevice& renderer();
    Runtime& runtime();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace sdl
}  // namespace eng
