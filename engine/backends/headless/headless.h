// The headless platform: no window, the exact 1/60 s clock, scripted touches and keys, a
// software renderer for screenshots, and recording or real services as the caller chooses.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/context.h"
#include "engine/render/image.h"
#include "engine/backends/headless/recording.h"

namespace eng {

class App;
class RenderDevice;

namespace headless {

struct Options {
    std::string resources;  // packaged files folder; "" = $MF_RESOURCES or ./resources
    std::string dataDir;    // writable folder; "" = a fresh temporary folder, removed at exit
    std::string language = "en";
    uint64_t seed = 1;
    std::string probeUrl = "http://127.0.0.1:9/";
    bool realAudio = false;     // SDL2_mixer instead of RecordingAudio
    bool realSettings = false;  // the file settings store in dataDir instead of MemorySettings
    bool realHttp = false;      // libcurl instead of ScriptedHttp
    bool echoLog = false;       // copy the log to stderr
    std::string logFile;        // also append log lines to this file
};

class Platform {
public:
    explicit Platform(const Options& o = {});
    ~Platform();
    Context& context();
    const Options& options() const;

    // Installs the context, asks the app for its surface attributes, then runs onLaunched.
    bool launch(App& app);

    // One frame of exactly 1/60 s (does nothing but pump replies while in the background).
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

    // The recording services (valid when the matching real one was not chosen).
    CapturedLog& log();
    RecordingAudio& audio();
    RecordingHost& host();
    MemorySettings& settings();
    ScriptedHttp& http();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Where the file settings store lives inside a data folder (the window uses the same file).
std::string settingsFile(const std::string& dataDir);

// The outcome of a scripted run.
struct RunResult {
    int status = 0;       // 0: the whole script ran (or quit); 1: a shot or dump could not be
                          // written; 2: the script is malformed (nothing was run)
    std::string error;    // "line N: ..." for a malformed script, else the first write failure
    int shots = 0;        // pictures and dumps written
};

// Runs `scriptText` on `p` as fast as the machine allows, on the exact 1/60 s clock. Shots
// and dumps go into `shotsDir` (created when missing). A malformed line stops the run before
// anything happens and is logged with its line number.
RunResult runScript(Platform& p, const std::string& scriptText, const std::string& shotsDir);

}  // namespace headless
}  // namespace eng
