// The runtime every platform shares: the context and the services wired into it, the order
// of work in a frame, the lifecycle calls, shots and dumps. A platform adds only what is its
// own: a renderer, input events, an audio device and the pacing of frames. The headless and
// the window platform run on it; so would any other (a browser's).
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/context.h"
#include "engine/render/image.h"
#include "engine/runtime/recording.h"

namespace eng {

class App;
class DrawList;
class PictureWriter;
class RenderDevice;

// A browser build without thread support can start no worker thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kBuildHasThreads = false;
#else
inline constexpr bool kBuildHasThreads = true;
#endif

// What a platform is asked for; each platform's options add their own.
struct RuntimeOptions {
    std::string resources;  // packaged files folder; "" = $MF_RESOURCES, else ./resources
    std::string dataDir;    // writable folder: settings and the saved picture (created when missing)
    std::string language = "en";
    uint64_t seed = 1;      // of the random source; 0 = from the clock
    std::string probeUrl = "http://127.0.0.1:9/";
    bool realSettings = false;  // the settings file in dataDir instead of the store in memory
    bool realHttp = false;      // the build's HTTP client instead of the scripted one
    bool keepLog = true;        // keep every log line in log() (tests read it)
    bool echoLog = false;       // copy the log to stderr
    bool echoProblems = false;  // copy the lines that report a real problem to stderr
    std::string logFile;        // also append log lines to this file
    size_t logFileLimit = 0;    // bytes; past it the file rolls over to "<logFile>.1" (0: none)
    std::string traceFile;      // write the trace here ("FRAME EVENT" a line; engine/core/trace.h)
    // Picture writes and texture preloads on worker threads; without them, in slices of about
    // `sliceSeconds` each, done by the frame's own calls to the picture writer and the cache.
    bool workerThreads = kBuildHasThreads;
    double sliceSeconds = 0.004;
    // Decoded preloads uploaded between two frames: pictures of this many bytes together, or
    // one larger picture alone. A software GPU fills a new texture at about a millisecond a
    // megabyte, so no frame pays for more than one large picture.
    size_t uploadBytesPerFrame = 1u << 20;
};

// Where the file settings store lives inside a data folder.
std::string settingsFile(const std::string& dataDir);

class Runtime {
public:
    // Fills in the context and installs it (the previous one comes back at destruction).
    // `platform` names the platform in log lines ("headless", "window"); `headless` tells
    // the game that no dialog may block.
    Runtime(const RuntimeOptions& o, const char* platform, bool headless);
    // Writes the queued pictures and the settings file, frees the scene before the textures
    // and the textures before the renderer, then puts the previous context back.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Context& context() { return ctx_; }
    const RuntimeOptions& options() const { return options_; }

    // --- the platform's pieces ---------------------------------------------------------
    // The renderer (owned), and a texture cache made for it. nullptr leaves a cache that
    // loads nothing (each file then fails once, logged).
    void setRenderer(std::unique_ptr<RenderDevice> device);
    RenderDevice* renderer() const { return device_.get(); }
    // Services the caller owns and keeps alive. nullptr puts the stand-in back. Whatever is
    // set, the context holds the traced service in front of it.
    void setAudio(Audio* a);
    void setSettings(SettingsStore* s);
    void setHttp(HttpClient* h);
    void setHost(HostMethods* h);
    // Also hands every log line to `s` (not owned; nullptr: no more), besides what the options
    // ask for.
    void setLogSink(LogSink* s);
    // The trace sink (not owned; nullptr: the options' trace file, if any).
    void setTrace(TraceSink* t);
    // The picture writer of the context (a platform with a gallery sets it up).
    PictureWriter& pictures();
    // Whether each frame waits for the pictures being decoded ahead before uploading them. A
    // platform whose frames take no real time (headless) waits, so that they land before a
    // screen switch as they do in a window, where the second before the switch is a real one.
    void setWaitForPreloads(bool wait) { waitForPreloads_ = wait; }

    // The stand-ins, as they recorded what the game did (when no real service replaced them).
    CapturedLog& log() { return captured_; }
    RecordingAudio& audio() { return recAudio_; }
    RecordingHost& host() { return recHost_; }
    MemorySettings& settings() { return recSettings_; }
    ScriptedHttp& http() { return recHttp_; }

    // --- running ---------------------------------------------------------------------
    // Asks the app for its surface attributes, lets the platform open its surface with them
    // (`openSurface`, when given; false ends the launch), then runs onLaunched. False (one
    // log line) when the surface could not be opened or the app declined.
    bool launch(App& app, const std::function<bool()>& openSurface = nullptr);
    // One frame of `dt` seconds, in the one order of every platform: while the loop runs,
    // the stage's step (scene swap, input, timers, actions, the drawing handed to `present`,
    // release); then, in the background too, the HTTP replies, the picture writer's
    // reports and the upload of texture preloads that have been decoded. (Without worker
    // threads, those two calls do the encoding and the decoding themselves, a slice a frame.)
    void frame(float dt, const std::function<void(DrawList&)>& present = nullptr);
    // The lifecycle calls: the app's onBackground and onForeground (without an app, the
    // stage's loop stops or starts).
    void background();
    void foreground();
    bool inBackground() const { return background_; }

    // --- looking at it -----------------------------------------------------------------
    // The running scene drawn with the renderer into a picture of w x h pixels (0: the
    // design size). Empty (one log line) when it cannot be drawn.
    Image shot(int w = 0, int h = 0);
    // The same, saved as PNG at `path`; false (one log line) when not drawn or not written.
    bool saveShot(const std::string& path, int w = 0, int h = 0);
    // The running scene's node tree as JSON ("null" without one).
    std::string dump();

private:
    struct Parts;
    RuntimeOptions options_;
    const char* platform_;
    bool background_ = false;
    bool waitForPreloads_ = false;
    CapturedLog captured_;
    RecordingAudio recAudio_;
    RecordingHost recHost_;
    MemorySettings recSettings_;
    ScriptedHttp recHttp_;
    std::unique_ptr<RenderDevice> device_;
    std::unique_ptr<Parts> parts_;
    Context ctx_;
    Context* previous_ = nullptr;
};

}  // namespace eng
