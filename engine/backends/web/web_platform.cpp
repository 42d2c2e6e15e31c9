// The web platform: the canvas and its events, the page's clock, the packages, the data folder
// in IndexedDB, downloads and the page's host object.
#include "engine/backends/web/web_platform.h"

#include <SDL.h>
#include <emscripten.h>

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <filesystem>

#include "engine/backends/sdl/mixer_audio.h"
#include "engine/backends/sdl/render_device.h"
#include "engine/core/app.h"
#include "engine/core/check.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/input/script.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture.h"
#include "engine/input/script_layout.h"
#include "engine/scene/stage.h"
#include "engine/services/file_settings.h"

// What the page reads and writes in the game's memory instead of a call each frame (its
// layout is web_platform.js's: the frame count, a double, then the back gestures not yet taken).
struct PageShared {
    double frames = 0;  // window.moonfeast.frames
    int backs = 0;      // the page counts them up; the game takes them
};
static_assert(offsetof(PageShared, backs) == 8, "web_platform.js reads the back gestures at 8");

// The page's side (web_platform.js).
extern "C" {
void eng_web_setup(PageShared* shared);
void eng_web_event(const char* name);
void eng_web_report(const char* key, double value);
void eng_web_report_text(const char* key, const char* value);
void eng_web_log(const char* line);
void eng_web_trace(double frame, const char* what);
void eng_web_mount_data(const char* dir);
int eng_web_data_state();
void eng_web_data_error(char* buf, int size);
void eng_web_persist();
int eng_web_fetch_package(const char* name, const char* url, const char* dir);
int eng_web_package_state(int id);
void eng_web_package_error(int id, char* buf, int size);
int eng_web_download(const char* path, const char* name);
int eng_web_call_host(const char* object, const char* method);
int eng_web_modal();
}

namespace eng {
namespace web {
namespace {

// Every log line to the console, and kept for the page to read.
class ConsoleLog : public LogSink {
public:
    void write(const std::string& line) override { eng_web_log(line.c_str()); }
};

class PageTrace : public TraceSink {
public:
    void event(long long frame, const std::string& what) override { eng_web_trace(double(frame), what.c_str()); }
};

// The settings file in the data folder, as on the desktop (atomic, through a temporary file),
// with the folder written back to IndexedDB after every flush.
class KeptSettings : public SettingsStore {
public:
    explicit KeptSettings(const std::string& path) : file_(path) {}
    int getInt(const std::string& key) const override { return file_.getInt(key); }
    void setInt(const std::string& key, int value) override { file_.setInt(key, value); }
    bool flush() override {
        bool ok = file_.flush();
        eng_web_persist();
        return ok;
    }

private:
    FileSettingsStore file_;
};

// Host methods are the page's: one function a method on its host object. The class path is
// the phone's business and plays no part here.
class PageHost : public HostMethods {
public:
    explicit PageHost(std::string object) : object_(std::move(object)) {}
    bool callStatic(const std::string& classPath, const std::string& name, const std::string& signature) override {
        if (signature != "()V") {
            log("web: the page's host takes no method %s%s", name.c_str(), signature.c_str());
            return false;
        }
        int r = eng_web_call_host(object_.c_str(), name.c_str());
        if (r == 0) log("web: the page's %s has no function %s", object_.c_str(), name.c_str());
        if (r < 0) log("web: the page's %s.%s failed", object_.c_str(), name.c_str());
        return r == 1;
    }

private:
    std::string object_;
};

constexpr int kPackageTries = 3;

}  // namespace

struct WebPlatform::Impl {
    enum class State { Loading, Running, Failed };

    explicit Impl(const WebOptions& o) : options(o), runtime(std::make_unique<Runtime>(o, "web", false)) {}
    WebOptions options;
    std::unique_ptr<Runtime> runtime;
    std::unique_ptr<MixerAudio> audio;
    std::unique_ptr<KeptSettings> settings;
    std::unique_ptr<PageHost> host;
    ConsoleLog console;
    PageTrace trace;
    App* app = nullptr;
    State state = State::Loading;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    RenderDevice* device = nullptr;
    PageShared shared;

    struct Fetch {
        Package package;
        int id = -1;
        int tries = 0;
        bool in = false, gaveUp = false;
    };
    std::vector<Fetch> fetches;
    bool laterStarted = false;

    // The page's clock: frames due since clockStart, at the stage's interval.
    double clockStart = 0;
    long long framesSinceClock = 0;
    long long frames = 0;
    int picturesWritten = 0;
    bool waiting = false;

    bool mouseDown = false;
    SDL_FingerID finger = 0;
    bool fingerDown = false;
    Vec2 lastTouch;

    Stage& stage() { return *runtime->context().stage; }
    InputDispatcher& input() { return *runtime->context().input; }
    TextureCache* textures() { return runtime->context().textures; }

    void fail(const std::string& why) {
        log("web: %s", why.c_str());
        state = State::Failed;
        eng_web_report_text("error", why.c_str());
        eng_web_report_text("state", "failed");
        eng_web_event("failed");
    }
    void fetch(Fetch& f) {
        ++f.tries;
        f.id = eng_web_fetch_package(f.package.name.c_str(), f.package.url.c_str(), options.resources.c_str());
    }
    // Follows the fetches; true when every package that comes before launch is in.
    bool followFetches();
    bool open();
    void launch();
    void tick();
    bool oneFrame();
    void handle(const SDL_Event& e);
    void pollInput();
    void endTouch() {
        if (!mouseDown && !fingerDown) return;
        mouseDown = fingerDown = false;
        input().touchEnded(0, lastTouch);
    }
    Vec2 design(float x, float y) { return stage().windowToDesign({x, y}); }
    void syncWindowSize() {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) stage().setWindowSize({float(w), float(h)});
    }
    void restartClock() {
        clockStart = emscripten_get_now();
        framesSinceClock = 0;
    }
};

// The page's frames and calls reach the platform here (one a page).
WebPlatform* gPlatform = nullptr;

bool WebPlatform::Impl::followFetches() {
    bool firstOnesIn = true;
    for (Fetch& f : fetches) {
        if (f.in || f.gaveUp || f.id < 0) {
            if (f.package.beforeLaunch && !f.in) firstOnesIn = false;
            continue;
        }
        int s = eng_web_package_state(f.id);
        if (s == 1) {
            f.in = true;
            log("web: the package \"%s\" is in", f.package.name.c_str());
        } else if (s < 0) {
            char why[256];
            eng_web_package_error(f.id, why, sizeof why);
            if (f.tries < kPackageTries) {
                log("web: the package \"%s\" did not come (%s); asking again", f.package.name.c_str(), why);
                fetch(f);
            } else {
                f.gaveUp = true;
                log("web: the package \"%s\" did not come (%s); going on without it", f.package.name.c_str(), why);
                if (f.package.beforeLaunch) fail("the game's files did not come (" + std::string(why) + ")");
            }
        }
        if (f.package.beforeLaunch && !f.in) firstOnesIn = false;
    }
    return firstOnesIn;
}

// Opens the canvas as the SDL window, with the surface attributes the app asked for, and
// hands the renderer and audio to the runtime. The page's CSS sizes the canvas; SDL follows.
bool WebPlatform::Impl::open() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("web: cannot start the video system: %s", SDL_GetError());
        return false;
    }
    // The page's events reach SDL's queue from the browser's call-backs, between our frames,
    // never while we read it: a poll needs no marker of its end (pushing one cost about as
    // much as the rest of the poll).
    SDL_EventState(SDL_POLLSENTINEL, SDL_IGNORE);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const SurfaceAttributes& a = surfaceAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 768, 1024,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
    if (!window) {
        log("web: cannot open the canvas: %s", SDL_GetError());
        return false;
    }
    sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer) {
        log("web: cannot draw on the canvas: %s", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdlRenderer, &info) == 0) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
        log("web: %dx%d pixels, %s renderer", w, h, info.name ? info.name : "unknown");
        eng_web_report_text("renderer", info.name ? info.name : "unknown");
    }
    std::unique_ptr<RenderDevice> d = SdlRenderDevice::forRenderer(sdlRenderer);
    if (!d) return false;
    device = d.get();
    runtime->setRenderer(std::move(d));
    syncWindowSize();
    if (options.realAudio) {
        // Opens a suspended audio context: the browser lets it play after the first tap.
        audio = std::make_unique<MixerAudio>(runtime->context().files);
        runtime->setAudio(audio.get());
    }
    return true;
}

void WebPlatform::Impl::launch() {
    if (eng_web_data_state() < 0) {
        char why[256];
        eng_web_data_error(why, sizeof why);
        log("web: this browser keeps nothing for the game (%s); the settings last until the page closes", why);
    }
    settings = std::make_unique<KeptSettings>(settingsFile(options.dataDir));
    runtime->setSettings(settings.get());
    if (!runtime->launch(*app, [this] { return open(); })) {
        fail("the game could not start");
        return;
    }
    // Until the packages that come later are in, preloads of their files wait for them (and
    // so does the switch to a screen that needs them: see oneFrame). Files already here, from
    // the packages that came first, are decoded as usual.
    const FileLookup* files = runtime->context().files;
    for (const Fetch& f : fetches)
        if (!f.package.beforeLaunch)
            textures()->pausePreloads(true, [files](const std::string& file) { return !files || !files->find(file); });
    state = State::Running;
    eng_web_report("launchMs", emscripten_get_now());
    restartClock();
}

void WebPlatform::Impl::handle(const SDL_Event& e) {
    const bool modal = eng_web_modal();
    switch (e.type) {
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: syncWindowSize(); break;
        case SDL_WINDOWEVENT_HIDDEN:
            endTouch();
            if (!runtime->inBackground()) runtime->background();
            break;
        case SDL_WINDOWEVENT_SHOWN:
            if (runtime->inBackground()) {
                runtime->foreground();
                restartClock();  // the time away never reaches the game
            }
            break;
        default: break;
        }
        return;
    default: break;
    }
    if (modal) {
        endTouch();
        return;
    }
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || fingerDown) break;
        if (mouseDown) input().touchEnded(0, lastTouch);  // its release was lost
        mouseDown = true;
        lastTouch = design(float(e.button.x), float(e.button.y));
        input().touchBegan(0, lastTouch);
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
        lastTouch = design(float(e.motion.x), float(e.motion.y));
        input().touchMoved(0, lastTouch);
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown) break;
        mouseDown = false;
        input().touchEnded(0, design(float(e.button.x), float(e.button.y)));
        break;
    // Touches come as fractions of the canvas; only the first finger down counts, until it
    // lifts.
    case SDL_FINGERDOWN:
        if (fingerDown || mouseDown) break;
        fingerDown = true;
        finger = e.tfinger.fingerId;
        lastTouch = design(e.tfinger.x * stage().windowSize().width, e.tfinger.y * stage().windowSize().height);
        input().touchBegan(0, lastTouch);
        break;
    case SDL_FINGERMOTION:
        if (!fingerDown || e.tfinger.fingerId != finger) break;
        lastTouch = design(e.tfinger.x * stage().windowSize().width, e.tfinger.y * stage().windowSize().height);
        input().touchMoved(0, lastTouch);
        break;
    case SDL_FINGERUP:
        if (!fingerDown || e.tfinger.fingerId != finger) break;
        fingerDown = false;
        input().touchEnded(0, design(e.tfinger.x * stage().windowSize().width, e.tfinger.y * stage().windowSize().height));
        break;
    case SDL_KEYUP: {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) input().keyReleased(KeyCode::Back);
        break;
    }
    default: break;
    }
}

void WebPlatform::Impl::pollInput() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    for (; shared.backs > 0; --shared.backs)
        if (!eng_web_modal()) input().keyReleased(KeyCode::Back);
}

// One frame of the game, unless it waits for a package: a screen about to open has asked for
// pictures that are still on their way.
bool WebPlatform::Impl::oneFrame() {
    followFetches();
    bool later = false;
    for (const Fetch& f : fetches) later |= !f.package.beforeLaunch && !f.in && !f.gaveUp;
    if (!later) textures()->pausePreloads(false);
    const bool wait = later && textures()->heldPreloads() > 0;
    if (wait != waiting) {
        waiting = wait;
        eng_web_report("waiting", wait ? 1 : 0);
        eng_web_event(wait ? "waiting" : "going-on");
        if (!wait) restartClock();
    }
    if (wait) return false;

    Stage& s = stage();
    float interval = s.frameInterval() > 0 ? s.frameInterval() : 1.0f / 60;
    runtime->frame(interval, [this, &s](DrawList& dl) { device->present(dl, s.designSize()); });
    ++frames;
    shared.frames = double(frames);
    if (frames == 1) {
        eng_web_report("firstFrameMs", emscripten_get_now());
        eng_web_report_text("state", "running");
        eng_web_event("first-frame");
    }
    // The saved picture goes to IndexedDB too.
    if (runtime->pictures().writes() != picturesWritten) {
        picturesWritten = runtime->pictures().writes();
        eng_web_persist();
    }
    // The rest of the packaged files, once the first picture is up.
    if (!laterStarted) {
        laterStarted = true;
        for (Fetch& f : fetches)
            if (!f.package.beforeLaunch) fetch(f);
    }
    return true;
}

void WebPlatform::Impl::tick() {
    if (state == State::Failed) return;
    if (state == State::Loading) {
        if (!followFetches() || eng_web_data_state() == 0 || state == State::Failed) return;
        launch();
        if (state != State::Running) return;
    }
    pollInput();
    if (options.manualClock) return;
    // Frames at the stage's interval, whatever the display's rate; after a stall (a busy
    // machine, a page in the background) the game goes on from now instead of rushing.
    Stage& s = stage();
    const double interval = 1000.0 * (s.frameInterval() > 0 ? s.frameInterval() : 1.0 / 60);
    const double now = emscripten_get_now();
    long long due = (long long)std::floor((now - clockStart) / interval + 0.5) + 1 - framesSinceClock;
    if (due > 4) {
        restartClock();
        due = 1;
    }
    for (long long i = 0; i < std::min(due, 2LL); ++i) {
        if (!oneFrame()) break;
        ++framesSinceClock;
    }
}

WebPlatform::WebPlatform(const WebOptions& o) : impl_(std::make_unique<Impl>(o)) {
    ENG_CHECK(gPlatform == nullptr);  // one platform a page
    gPlatform = this;
    eng_web_setup(&impl_->shared);
    Runtime& rt = *impl_->runtime;
    rt.setLogSink(&impl_->console);
    rt.setTrace(&impl_->trace);
    impl_->host = std::make_unique<PageHost>(o.hostObject);
    rt.setHost(impl_->host.get());
    if (!o.galleryTitle.empty()) {
        // The gallery is the parent's downloads: each copy is offered, then let go.
        rt.pictures().keepCopiesIn({"/gallery", o.galleryTitle, nullptr});
        rt.pictures().onKept([](const std::string& path) {
            std::string name = std::filesystem::path(path).filename().string();
            if (eng_web_download(path.c_str(), name.c_str())) log("web: the picture is offered as \"%s\"", name.c_str());
            else log("web: the picture \"%s\" could not be offered", name.c_str());
        });
    }
}

WebPlatform::~WebPlatform() {
    emscripten_cancel_main_loop();
    Impl& m = *impl_;
    m.runtime.reset();
    m.audio.reset();
    if (m.sdlRenderer) SDL_DestroyRenderer(m.sdlRenderer);
    if (m.window) SDL_DestroyWindow(m.window);
    gPlatform = nullptr;
}

Runtime& WebPlatform::runtime() { return *impl_->runtime; }
Context& WebPlatform::context() { return impl_->runtime->context(); }

void WebPlatform::start(App& app) {
    Impl& m = *impl_;
    m.app = &app;
    eng_web_mount_data(m.options.dataDir.c_str());
    for (const Package& p : m.options.packages) m.fetches.push_back({p});
    for (Impl::Fetch& f : m.fetches)
        if (f.package.beforeLaunch) m.fetch(f);
    emscripten_set_main_loop([] { if (gPlatform) gPlatform->impl_->tick(); }, 0, 0);
}

bool WebPlatform::running() const { return impl_->state == Impl::State::Running; }

int WebPlatform::step(int n) {
    Impl& m = *impl_;
    if (!m.options.manualClock || m.state != Impl::State::Running) return 0;
    int ran = 0;
    for (; ran < n; ++ran) {
        m.pollInput();
        if (!m.oneFrame()) break;
    }
    return ran;
}

}  // namespace web
}  // namespace eng

// --- the page's way in ---------------------------------------------------------------

namespace {

std::string jsonText(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

}  // namespace

// window.moonfeast.step(n): frames of the manual clock, run now.
extern "C" EMSCRIPTEN_KEEPALIVE int eng_web_step(int n) {
    return eng::web::gPlatform ? eng::web::gPlatform->step(n) : 0;
}

// window.moonfeast.plan(text): a script laid out over frames as every platform plays it,
// [{"ops": [{"op": "press", "x": X, "y": Y}, {"op": "shot", "name": N}, ...], "frame": true}, ...],
// or {"error": "line N: ..."}. A test plays it with real input, frame by frame.
extern "C" EMSCRIPTEN_KEEPALIVE const char* eng_web_script_plan(const char* text) {
    static std::string json;
    eng::ScriptParse parsed = eng::parseScript(text ? text : "");
    if (!parsed.ok()) {
        json = "{\"error\": " + jsonText(parsed.error) + "}";
        return json.c_str();
    }
    static const char* const names[] = {"wait", "tap", "press", "move", "release", "drag", "back",
                                        "background", "foreground", "shot", "dump", "quit"};
    json = "[";
    for (const eng::ScriptFrame& f : eng::layOutScript(parsed.commands)) {
        if (json.size() > 1) json += ",";
        json += "{\"ops\":[";
        for (size_t i = 0; i < f.ops.size(); ++i) {
            const eng::ScriptCommand& c = f.ops[i];
            char xy[64];
            std::snprintf(xy, sizeof xy, ",\"x\":%.4f,\"y\":%.4f", c.a, c.b);
            json += std::string(i ? "," : "") + "{\"op\":\"" + names[c.kind] + "\"" + xy +
                    (c.name.empty() ? "" : ",\"name\":" + jsonText(c.name)) + "}";
        }
        json += std::string("],\"frame\":") + (f.stepsFrame ? "true" : "false") + "}";
    }
    json += "]";
    return json.c_str();
}
