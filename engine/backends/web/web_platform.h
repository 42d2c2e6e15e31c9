// The web platform: the shared runtime in a browser page. The canvas fills the window with the
// exact-fit stretch and follows resizes; the mouse and the first finger are the finger; Escape,
// Backspace and the browser's back gesture are the back key; a hidden page is the background.
// The data folder lives in IndexedDB (read back before launch, written after every settings
// flush and saved picture); the packaged files come in packages, the first before launch and
// the rest in the background; every kept picture is also offered as a download; host methods
// are calls to the page's host object. There are no threads: picture writes and preloads run
// in slices between frames.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/context.h"
#include "engine/runtime/runtime.h"

namespace eng {

class App;

namespace web {

// A package of packaged files (made at build time by pack.py, beside this file).
struct Package {
    std::string name;   // as the page's state names it
    std::string url;    // relative to the page
    bool beforeLaunch;  // the game starts once it is in; the others come after the first frame
};

struct WebOptions : RuntimeOptions {
    WebOptions() {
        resources = "/res";
        dataDir = "/data";
        seed = 0;
        keepLog = false;
        realHttp = true;
        workerThreads = false;
    }
    std::string title = "moonfeast_makeover";
    std::string galleryTitle;              // downloads are "<galleryTitle> YYYY-MM-DD HH.MM.SS.png"
    std::string hostObject = "moonfeastHost";  // the page's object with one function a host method
    std::vector<Package> packages;         // unpacked into `resources`
    bool manualClock = false;              // frames only when the page asks (window.moonfeast.step)
    bool realAudio = true;                 // SDL2_mixer; silent (one log line) when it cannot open
};

class WebPlatform {
public:
    explicit WebPlatform(const WebOptions& o);
    ~WebPlatform();
    Runtime& runtime();
    Context& context();

    // Hands the page's animation frames to the platform and returns: it reads the data folder
    // back and fetches the packages that come first, opens the canvas and launches `app` (which
    // must outlive the platform) once both are in, then runs a frame every 1/60 s (in manual
    // clock, only when asked). The page's window.moonfeast.state says "running" from the first
    // frame on, "failed" (with .error) when the game cannot start.
    void start(App& app);

    // Manual clock only (0 otherwise): runs up to `n` frames now, each after the input that has
    // arrived; fewer while the game waits for a package. Returns the frames run.
    int step(int n);
    // True once the game has launched (and until it fails).
    bool running() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace web
}  // namespace eng
