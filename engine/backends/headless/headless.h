// The headless platform: the shared runtime with no window, the exact 1/60 s clock, touches
// and keys in design units, SDL's software renderer for screenshots, and the stand-in or
// real services as the caller chooses.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/context.h"
#include "engine/render/image.h"
#include "engine/runtime/runtime.h"

namespace eng {

class App;
class RenderDevice;
struct ScriptCommand;

namespace headless {

// The runtime's options (resources, data folder, language, seed, probe, real settings and
// network, log and trace), and the one piece the headless platform brings itself. An empty
// data folder is a fresh temporary one, removed at exit.
struct Options : RuntimeOptions {
    bool realAudio = false;  // SDL2_mixer instead of RecordingAudio
};

class Platform {
public:
    explicit Platform(const Options& o = {});
    ~Platform();
    Context& context();
    const Options& options() const;

    // Installs the context, asks the app for its surface attributes, then runs onLaunched.
    bool launch(App& app);

    // One runtime frame of exactly 1/60 s (in the background only the replies, the picture
    // writer's reports and the preloads). Pictures being decoded ahead are waited for at the
    // end of the frame and land in it, as a window's real 1/60 s would let them.
    void frame();
    // Whole frames covering `seconds` (rounded to the nearest frame).
    void advance(float seconds);
    void frames(int n);

    // Input in design units.
    void press(float x, float y);
    void move(float x, float y);
    void release(float x, float y);
    void tap(float x, float y);  // press, one frame, release, one frame
    void drag(float x1, float y1, float x2, float y2, float seconds);
    void back();                 // the back key, delivered with the next frame
    void background();
    void foreground();

    // Draws the current scene with the software renderer (768 x 1024 unless given).
    Image screenshot(int width = 768, int height = 1024);
    bool saveScreenshot(const std::string& path, int width = 768, int height = 1024);
    std::string dump();  // the running scene's node tree as JSON

    // The software renderer behind screenshots (benchmarks draw with it directly).
    RenderDevice& renderer();

    // The runtime under this platform.
    Runtime& runtime();

    // The stand-in services (valid when the matching real one was not chosen).
    CapturedLog& log();
    RecordingAudio& audio();
    RecordingHost& host();
    MemorySettings& settings();
    ScriptedHttp& http();

private:
    void play(const ScriptCommand& c);
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

using eng::settingsFile;

// The outcome of a scripted run.
struct RunResult {
    int status = 0;       // 0: the whole script ran (or quit); 1: a shot or dump could not be
                          // written; 2: the script is malformed (nothing was run)
    std::string error;    // "line N: ..." for a malformed script, else the first write failure
    int shots = 0;        // pictures and dumps written
};

// Runs `scriptText` on `p` as fast as the machine allows, on the exact 1/60 s clock, through
// the runtime's script player. Shots and dumps go into `shotsDir` (created when missing). A
// malformed line stops the run before anything happens and is logged with its line number.
RunResult runScript(Platform& p, const std::string& scriptText, const std::string& shotsDir);
// The same for a script file, read as it plays (once through first, so that a malformed line
// stops the run before anything happens): a script of any length takes the memory of a
// short one. An unreadable file is status 2, "cannot read the script PATH".
RunResult runScriptFile(Platform& p, const std::string& path, const std::string& shotsDir);

}  // namespace headless
}  // namespace eng
