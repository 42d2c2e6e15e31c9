// The desktop window platform: SDL2 window, events, pacing, the stats overlay and the
// real-time script player.
#include "engine/backends/sdl/window_platform.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

#include "engine/core/app.h"
#include "engine/core/check.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/input/script.h"
#include "engine/render/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_target.h"
#include "engine/particles/library.h"
#include "engine/render/texture.h"
#include "engine/scene/dump.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/services/audio.h"
#include "engine/services/host.h"
#include "engine/services/http.h"
#include "engine/services/settings.h"
#include "engine/backends/sdl/mixer_audio.h"
#include "engine/backends/sdl/render_device.h"

namespace fs = std::filesystem;

namespace eng {
namespace sdl {
namespace {

// Stands in for real sound from construction on; launch() swaps in MixerAudio only when realAudio
// is set. It plays nothing but remembers both volumes, so a caller that sets one reads the same
// value back, and the effect id it returns is 0 for every effect.
class SilentAudio : public Audio {
public:
    void playMusic(const std::string&, bool) override {}
    void setMusicVolume(float v) override { music_ = v; }
    float musicVolume() const override { return music_; }
    void resumeMusic() override {}
    void pauseMusic() override {}
    int playEffect(const std::string&, bool) override { return 0; }
    void stopEffect(int) override {}
    void stopAllEffects() override {}
    void setEffectVolume(float v) override { effects_ = v; }
    float effectVolume() const override { return effects_; }

private:
    float music_ = 1, effects_ = 1;
};

// Settings kept in a map for as long as the platform object lives. A key that was not set reads as
// 0, so a caller cannot tell it from a stored 0, and flush() reports success with nothing to
// write.
class MemoryStore : public SettingsStore {
public:
    int getInt(const std::string& k) const override {
        auto it = v_.find(k);
        return it == v_.end() ? 0 : it->second;
    }
    void setInt(const std::string& k, int value) override { v_[k] = value; }
    bool flush() override { return true; }

private:
    std::map<std::string, int> v_;
};

class NoNetwork : public HttpClient {
public:
    // The reply is only queued here and runs from poll(), so a caller can finish its own work
    // after get() before the failure reaches it.
    void get(const std::string& url, Reply reply) override { due_.push_back(std::move(reply)); }
    void poll() override {
        // The batch is taken out before any reply runs: a reply that calls get() again appends to
        // due_, which would otherwise invalidate this loop. That new request is answered at the
        // next poll(), one frame later in run().
        auto due = std::move(due_);
        due_.clear();
        for (auto& r : due) {
            HttpResponse resp;
            resp.error = "no network client in this build";
            if (r) r(&resp);
        }
    }
    void setTimeouts(double, double) override {}
    int inFlight() const override { return int(due_.size()); }

private:
    std::vector<Reply> due_;
};

class NoHost : public HostMethods {
public:
    // Tells the caller the call failed and logs its name, so host features degrade visibly instead
    // of stopping the app.
    bool callStatic(const std::string&, const std::string& name, const std::string&) override {
        eng::log("host: no host for %s", name.c_str());
        return false;
    }
};

class StderrLog : public LogSink {
public:
    void write(const std::string& line) override { std::fprintf(stderr, "%s\n", line.c_str()); }
};

// --- frame statistics overlay: seven-segment digits made of flat quads ---------------------

constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

// Corners run anticlockwise from the bottom left with y pointing up, the order in which addDigits
// and addStats place their boxes.
void addRect(DrawList& out, float x, float y, float w, float h, ColorF c) {
    Quad q;
    q.corners[0] = {x, y};
    q.corners[1] = {x + w, y};
    q.corners[2] = {x + w, y + h};
    q.corners[3] = {x, y + h};
    q.color = c;
    out.add(q);
}

// Draws `text` (digits and '.') with its bottom-left corner at (x, y); digits are 20 x 34.
void addDigits(DrawList& out, float x, float y, const std::string& text, ColorF c) {
    // Stroke boxes are measured from these three: w and h are the digit's box, t the stroke's
    // thickness. A digit advances x by w + 4 = 24 and a point by 12, so "16.7" started at x = 10
    // puts its digits at 10, 34 and 70 and the point at 60.
    const float w = 20, h = 34, t = 4;
    for (char ch : text) {
        if (ch == '.') {
            addRect(out, x + 2, y, 6, 6, c);
            x += 12;
            continue;
        }
        // Any other character leaves a blank of one digit's width, which also keeps the table
        // index below within 0 to 9.
        if (ch < '0' || ch > '9') { x += w + 4; continue; }
        uint8_t s = kSegments[ch - '0'];
        if (s & 0x01) addRect(out, x, y + h - t, w, t, c);          // top
        // Vertical strokes span a full half of the height (17) and so overlap the ends of the
        // horizontal ones. The callers pass opaque colours, so the overlap does not show; a
        // translucent colour would look denser there.
        if (s & 0x02) addRect(out, x + w - t, y + h / 2, t, h / 2, c);  // upper right
        if (s & 0x04) addRect(out, x + w - t, y, t, h / 2, c);      // lower right
        if (s & 0x08) addRect(out, x, y, w, t, c);                  // bottom
        if (s & 0x10) addRect(out, x, y, t, h / 2, c);              // lower left
        if (s & 0x20) addRect(out, x, y + h / 2, t, h / 2, c);      // upper left
        // Centred on the half height: with h = 34 and t = 4 it covers y + 15 to y + 19.
        if (s & 0x40) addRect(out, x, y + h / 2 - t / 2, w, t, c);  // middle
        x += w + 4;
    }
}

// One frame's worth of script work: what to do before the frame is stepped.
struct ScriptFrame {
    // Run in this order before the frame is stepped; an input command, if there is one, comes
    // last.
    std::vector<ScriptCommand> ops;
    bool stepsFrame = true;
};

// Lays a script out over frames, the same way the headless runner spends them.
std::vector<ScriptFrame> layOut(const std::vector<ScriptCommand>& cmds) {
    std::vector<ScriptFrame> frames;
    // Commands that take no frame of their own gather here and go to the front of the next frame
    // made, so a shot sees the state the previous frame left. Tap, shot, wait 0.05 becomes five
    // frames: press, release, shot, and two empty ones.
    std::vector<ScriptCommand> pending;
    auto push = [&](ScriptCommand op) {
        ScriptFrame f;
        f.ops = std::move(pending);
        // A moved-from vector has no promised contents, so it is cleared before it collects again.
        pending.clear();
        f.ops.push_back(op);
        frames.push_back(std::move(f));
    };
    auto empty = [&]() {
        ScriptFrame f;
        f.ops = std::move(pending);
        pending.clear();
        frames.push_back(std::move(f));
    };
    for (const ScriptCommand& c : cmds) {
        switch (c.kind) {
        case ScriptCommand::Wait: {
            // Waits count frames at 60 a second, rounded: 0.5 gives 30 frames, while 0.008 gives
            // 0.48 and so none. run() steps each frame by the stage's own interval, so at 1/30 the
            // same wait lasts twice as long.
            int n = c.seconds > 0 ? int(std::lround(double(c.seconds) * 60.0)) : 0;
            for (int i = 0; i < n; ++i) empty();
            break;
        }
        case ScriptCommand::Tap: {
            // Press and release go into separate frames so that the scene is stepped once with the
            // finger down.
            ScriptCommand p = c, r = c;
            p.kind = ScriptCommand::Press;
            r.kind = ScriptCommand::Release;
            push(p);
            push(r);
            break;
        }
        case ScriptCommand::Drag: {
            // At least one move is made even for a drag of no duration. With the press and release
            // the drag takes n + 2 frames: 0.1 seconds gives 6 moves and 8 frames.
            int n = std::max(1, int(std::lround(double(c.seconds) * 60.0)));
            ScriptCommand p = c;
            p.kind = ScriptCommand::Press;
            push(p);
            for (int i = 1; i <= n; ++i) {
                // Starts at 1/n, since the press already covers the start, and ends at exactly 1.
                // A six-move drag from x = 100 to 400 visits 150, 200, 250, 300, 350 and 400.
                float t = float(i) / float(n);
                ScriptCommand m = c;
                m.kind = ScriptCommand::Move;
                m.a = c.a + (c.c - c.a) * t;
                m.b = c.b + (c.d - c.b) * t;
                push(m);
            }
            ScriptCommand r = c;
            // The copy still holds the start point, so the end point is put in its place;
            // otherwise the finger would jump back as it lifts.
            r.kind = ScriptCommand::Release;
            r.a = c.c;
            r.b = c.d;
            push(r);
            break;
        }
        case ScriptCommand::Press:
        case ScriptCommand::Move:
        case ScriptCommand::Release:
        case ScriptCommand::Back: push(c); break;
        default: pending.push_back(c); break;  // shot, dump, background, foreground, quit
        }
    }
    // Commands after the last input or wait have no later frame to join, so they get one of their
    // own, marked for run() to finish on.
    if (!pending.empty()) {
        ScriptFrame f;
        f.ops = std::move(pending);
        f.stepsFrame = false;
        frames.push_back(std::move(f));
    }
    return frames;
}

}  // namespace

// Owns what the context points at. The context holds plain pointers to these members, so they must
// stay at one address; this object lives on the heap and is not moved while the platform exists.
struct WindowPlatform::Impl {
    WindowOptions options;
    StderrLog stderrLog;
    SilentAudio silentAudio;
    MemoryStore memoryStore;
    NoNetwork noNetwork;
    NoHost noHost;
    // Null unless launch() was asked for real audio; the context then points here instead of at
    // silentAudio.
    std::unique_ptr<Audio> audio;
    FileLookup files;
    Random random;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<TextureCache> textures;
    ParticleLibrary particles;
    PictureWriter pictures;
    InputDispatcher input;
    std::unique_ptr<Stage> stage;
    Context ctx;
    // The context that was installed before this platform, put back as the destructor's last act.
    Context* previous = nullptr;
    bool quit = false;
    bool backgrounded = false;
    // True only while a real mouse button holds finger 0. Scripted presses go straight to the
    // dispatcher and leave it alone.
    bool mouseDown = false;
    Vec2 lastTouch;  // design units, where the held finger was last seen
    bool videoUp = false;
    // This and lastDraws describe the previous frame, because the overlay is drawn before the
    // current one has been measured.
    double lastFrameMs = 0;
    int lastDraws = 0;

    void toBackground() {
        // SDL announces one change with several events (will enter, did enter, minimized); the
        // flag lets the app hear of it once.
        if (backgrounded) return;
        backgrounded = true;
        if (App* a = App::current()) a->onBackground();
        else stage->stopLoop();
    }
    void toForeground() {
        if (!backgrounded) return;
        backgrounded = false;
        if (App* a = App::current()) a->onForeground();
        else stage->startLoop();
    }
    // Ends a held touch where it was last seen (the window lost the mouse).
    void endTouch() {
        if (!mouseDown) return;
        // Cleared so that the button-up arriving later does not end the same touch a second time.
        mouseDown = false;
        input.touchEnded(0, lastTouch);
    }
    void syncWindowSize() {
        int w = 0, h = 0;
        // Window units rather than pixels, because mouse events use the same units and
        // windowToDesign must match them; on a high-density display the pixel size can be larger.
        // An empty size is not passed on, so the stage keeps its last usable one.
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) stage->setWindowSize({float(w), float(h)});
    }
    void handle(const SDL_Event& e);
    void addStats(DrawList& dl);
};

// Turns one SDL event into a quit request, a background or foreground change, finger 0 of the
// input dispatcher, or a key action. run() drains all waiting events through here before the
// frame's script commands and step.
void WindowPlatform::Impl::handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT: quit = true; break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quit = true; break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            syncWindowSize();
            {
                int ow = 0, oh = 0;
                SDL_GetRendererOutputSize(sdlRenderer, &ow, &oh);
                eng::log("window: resized to %dx%d (%dx%d pixels)", e.window.data1, e.window.data2, ow, oh);
            }
            break;
        // The touch ends first, so the app goes to the background with no finger held. Losing
        // focus alone ends the touch but leaves the app running.
        case SDL_WINDOWEVENT_MINIMIZED: endTouch(); toBackground(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: endTouch(); break;
        case SDL_WINDOWEVENT_RESTORED:
        // SDL also sends these when a visible window is maximized or returns to its former size;
        // toForeground() ignores them unless the app was in the background.
        case SDL_WINDOWEVENT_MAXIMIZED: toForeground(); break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: endTouch(); toBackground(); break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: toForeground(); break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) {
            Vec2 p = stage->windowToDesign({float(e.button.x), float(e.button.y)});
            // A release lost outside the window must not leave the finger down for ever.
            if (mouseDown) input.touchEnded(0, lastTouch);
            mouseDown = true;
            lastTouch = p;
            input.touchBegan(0, p);
        }
        break;
    case SDL_MOUSEMOTION:
        // Motion with no button held is dropped, as a touch screen has no hovering.
        if (mouseDown) {
            lastTouch = stage->windowToDesign({float(e.motion.x), float(e.motion.y)});
            input.touchMoved(0, lastTouch);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        // A button-up without a touch under way, such as one after focus loss already ended it, is
        // ignored.
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
            mouseDown = false;
            input.touchEnded(0, stage->windowToDesign({float(e.button.x), float(e.button.y)}));
        }
        break;
    // Keys act on release, so holding one down, which repeats only key-down events, goes back or
    // toggles the overlay once.
    case SDL_KEYUP: {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) input.keyReleased(KeyCode::Back);
        else if (k == SDLK_F3) stage->setStatsOverlay(!stage->statsOverlay());
        break;
    }
    default: break;
    }
}

// run() calls this after the scene has filled the list, so the panel lies on top. The digit rows
// cover y 56 to 90 and 10 to 44 of a panel 100 high.
void WindowPlatform::Impl::addStats(DrawList& dl) {
    char ms[16], draws[16];
    std::snprintf(ms, sizeof ms, "%.1f", lastFrameMs);
    std::snprintf(draws, sizeof draws, "%d", lastDraws);
    // Frame time in ms above, draw calls below, in the bottom-left corner.
    addRect(dl, 0, 0, 160, 100, {0, 0, 0, 0.65f});
    addDigits(dl, 10, 56, ms, {1, 1, 0.4f, 1});
    addDigits(dl, 10, 10, draws, {0.5f, 1, 0.6f, 1});
}

// Sets up the context and the services that need no window. The texture cache, particles and real
// audio join the context in launch(), so code that needs those must wait until then.
WindowPlatform::WindowPlatform(const WindowOptions& o, const WindowServices& s) : impl_(std::make_unique<Impl>()) {
    Impl& m = *impl_;
    m.options = o;
    // Chosen before the context is installed, so the context is never current without a log sink.
    m.ctx.log = s.log ? s.log : &m.stderrLog;
    m.previous = installContext(&m.ctx);
    if (!o.dataDir.empty()) {
        std::error_code ec;
        // An existing folder is no error. A failure is only logged, and construction goes on.
        fs::create_directories(o.dataDir, ec);
        if (ec) eng::log("window: cannot create the data folder %s: %s", o.dataDir.c_str(), ec.message().c_str());
    }
    m.files.addSearchFolder(o.resources.empty() ? std::string("resources") : o.resources);
    // Seed 0 means "take the clock"; any other value makes the random sequence repeatable.
    m.random.reseed(o.seed ? o.seed : uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()));
    m.stage = std::make_unique<Stage>();
    m.stage->setStatsOverlay(o.stats);
    Context& c = m.ctx;
    c.stage = m.stage.get();
    c.input = &m.input;
    c.files = &m.files;
    c.random = &m.random;
    c.audio = &m.silentAudio;
    // Services handed in are only pointed at, here and for the log, and the destructor does not
    // free them, so they must outlive the platform.
    c.settings = s.settings ? s.settings : &m.memoryStore;
    c.http = s.http ? s.http : &m.noNetwork;
    c.host = s.host ? s.host : &m.noHost;
    c.pictures = &m.pictures;
    c.language = o.language.empty() ? "en" : o.language;
    c.dataDir = o.dataDir;
    c.probeUrl = o.probeUrl;
    c.galleryDir = o.galleryDir;
    c.headless = false;
}

// Tears down from users to what they use: stage, released objects, texture cache, device, then
// SDL's renderer, window and video. It also works after a launch() that stopped half way, since
// each handle is checked or is an empty pointer.
WindowPlatform::~WindowPlatform() {
    Impl& m = *impl_;
    m.pictures.flush();
    m.stage.reset();
    // Objects let go by the stage are released now, while the texture cache and device still
    // exist.
    ReleasePool::drain();
    m.textures.reset();
    m.device.reset();
    m.audio.reset();
    // Comes after the device, which draws with this renderer without owning it, and before the
    // window it belongs to.
    if (m.sdlRenderer) SDL_DestroyRenderer(m.sdlRenderer);
    if (m.window) SDL_DestroyWindow(m.window);
    if (m.videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    installContext(m.previous);
}

Context& WindowPlatform::context() { return impl_->ctx; }
RenderDevice& WindowPlatform::renderer() {
    ENG_CHECK(impl_->device != nullptr);  // only after a successful launch
    return *impl_->device;
}

// Each step needs the one before it. On failure it returns false and leaves what was already made
// to the destructor.
bool WindowPlatform::launch(App& app) {
    Impl& m = *impl_;
    // The app states its surface wishes here, before they are read below; SDL applies GL
    // attributes only when a window is created, so later changes would have no effect.
    app.onSurfaceAttributes();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::log("window: cannot start the video system: %s", SDL_GetError());
        return false;
    }
    m.videoUp = true;
    // SDL reads this hint as each texture is created, so it is set before the device can make any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const SurfaceAttributes& a = surfaceAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    m.window = SDL_CreateWindow(m.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                m.options.width, m.options.height, flags | SDL_WINDOW_OPENGL);
    if (!m.window) {
        eng::log("window: no GL surface with the asked attributes (%s); trying without", SDL_GetError());
        // The asked attributes may be what failed, so they go back to SDL's defaults, and the
        // second try also drops the OpenGL flag.
        SDL_GL_ResetAttributes();
        m.window = SDL_CreateWindow(m.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    m.options.width, m.options.height, flags);
    }
    if (!m.window) {
        eng::log("window: cannot open the window: %s", SDL_GetError());
        return false;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (m.options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    m.sdlRenderer = SDL_CreateRenderer(m.window, -1, rflags);
    // The software fallback does not ask for vsync; run() still paces it with its own sleep.
    if (!m.sdlRenderer) m.sdlRenderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!m.sdlRenderer) {
        eng::log("window: cannot make a renderer: %s", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(m.sdlRenderer, &info) == 0)
        eng::log("window: %dx%d, %s renderer", m.options.width, m.options.height, info.name ? info.name : "unknown");
    m.device = SdlRenderDevice::forRenderer(m.sdlRenderer);
    if (!m.device) return false;
    m.textures = std::make_unique<TextureCache>(m.device.get());
    m.ctx.textures = m.textures.get();
    m.ctx.particles = &m.particles;
    // Done before onLaunched() so that the app builds its first scene against the real window
    // size.
    m.syncWindowSize();
    if (m.options.realAudio) m.audio = std::make_unique<MixerAudio>(&m.files);
    if (m.audio) m.ctx.audio = m.audio.get();
    // Runs last, once the context has its textures, particles and audio.
    bool ok = app.onLaunched();
    if (!ok) eng::log("window: the app declined to launch");
    // The app sets its own default for the overlay; --stats asks for it regardless.
    if (m.options.stats) m.stage->setStatsOverlay(true);
    return ok;
}

// Only raises the flag; run() leaves at its next check. run() lowers the flag when it starts, so a
// stop() made before then has no effect.
void WindowPlatform::stop() { impl_->quit = true; }

// Draws the running scene afresh into an offscreen picture instead of copying the window, so
// window size, bars and the overlay run() adds do not show. With no running scene the list is
// empty and the picture stays transparent.
bool WindowPlatform::saveScreenshot(const std::string& path) {
    Impl& m = *impl_;
    if (!m.device) return false;
    DrawList dl;
    if (m.stage->runningScene()) m.stage->drawRunning(dl);
    // Shots are design-sized, like the headless ones, so the two can be compared.
    Size d = m.stage->designSize();
    Image img;
    if (!m.device->renderToImage(dl, d, int(d.width), int(d.height), img)) return false;
    std::string png = encodePng(img);
    return !png.empty() && writeFileAtomically(path, png);
}

// Plays until quit, with at most one planned script frame per pass. Returns 0 when all went well,
// 1 without a window or device or when a shot or dump could not be written, and 2 for a script
// with an unusable file name.
int WindowPlatform::run(const std::vector<ScriptCommand>* script, const std::string& shotsDir) {
    Impl& m = *impl_;
    if (!m.window || !m.device) return 1;
    m.quit = false;
    std::vector<ScriptFrame> plan;
    if (script) {
        // Shots and dumps stay inside their folder.
        for (const ScriptCommand& c : *script) {
            bool named = c.kind == ScriptCommand::Shot || c.kind == ScriptCommand::Dump;
            // Checked for the whole script before anything plays, so a bad name on the last line
            // stops it at once. "menu" passes; an empty name, ".menu", "../menu" and "a/menu" do
            // not.
            if (named && (c.name.empty() || c.name[0] == '.' || c.name.find_first_of("/\\") != std::string::npos)) {
                eng::log("script: line %d: '%s' is not a plain file name", c.line, c.name.c_str());
                return 2;
            }
        }
        plan = layOut(*script);
    }
    size_t next = 0;
    int status = 0;
    std::string dir = shotsDir.empty() ? std::string(".") : shotsDir;
    if (script) {
        std::error_code ec;
        // The error is not looked at here: if the folder is missing, the first shot or dump fails
        // to write, logs it and sets the status.
        fs::create_directories(dir, ec);
    }
    auto doOp = [&](const ScriptCommand& c) {
        switch (c.kind) {
        // Script positions are already in design units, so unlike mouse events they skip
        // windowToDesign.
        case ScriptCommand::Press: m.input.touchBegan(0, {c.a, c.b}); break;
        case ScriptCommand::Move: m.input.touchMoved(0, {c.a, c.b}); break;
        case ScriptCommand::Release: m.input.touchEnded(0, {c.a, c.b}); break;
        case ScriptCommand::Back: m.input.keyReleased(KeyCode::Back); break;
        // The flag is forced first so that the script's command reaches the app even if it is
        // already in that state; the foreground case does the same.
        case ScriptCommand::Background: m.backgrounded = false; m.toBackground(); break;
        case ScriptCommand::Foreground: m.backgrounded = true; m.toForeground(); break;
        case ScriptCommand::Shot: {
            std::string p = (fs::path(dir) / (c.name + ".png")).string();
            if (!saveScreenshot(p)) { eng::log("script: line %d: could not write %s", c.line, p.c_str()); status = 1; }
            break;
        }
        case ScriptCommand::Dump: {
            std::string p = (fs::path(dir) / (c.name + ".json")).string();
            // With no scene running the dump is still valid JSON.
            std::string text = m.stage->runningScene() ? dumpTree(m.stage->runningScene()) : "null";
            if (!writeFileAtomically(p, text + "\n")) { eng::log("script: line %d: could not write %s", c.line, p.c_str()); status = 1; }
            break;
        }
        case ScriptCommand::Quit: m.quit = true; break;
        default: break;
        }
    };

    using Clock = std::chrono::steady_clock;
    // Moves on by one interval per frame rather than being reset from the clock, so small delays
    // do not add up. At 16.7 ms, a frame that takes 20 is 3.3 late, and the next has 13.4 ms to be
    // on time again.
    auto deadline = Clock::now();
    while (!m.quit) {
        auto frameStart = Clock::now();
        SDL_Event e;
        while (SDL_PollEvent(&e)) m.handle(e);
        if (m.quit) break;
        if (next < plan.size()) {
            for (const auto& op : plan[next].ops) {
                doOp(op);
                // A quit command skips the rest of its frame's commands, and the check after the
                // loop skips the step too.
                if (m.quit) break;
            }
            ++next;
            if (m.quit) break;
            if (next == plan.size() && !plan.back().stepsFrame) m.quit = true;
        } else if (script && !plan.empty()) {
            // Reached on the pass after the last planned frame. A script that laid out to no
            // frames does not come here, so the window stays until it is closed.
            m.quit = true;  // the script has run out
        }
        float interval = m.stage->frameInterval() > 0 ? m.stage->frameInterval() : 1.0f / 60;
        // Time advances by the nominal interval, not by measured time, so a slow frame slows the
        // scene down instead of making it jump.
        m.stage->step(interval, [&](DrawList& dl) {
            if (m.stage->statsOverlay()) m.addStats(dl);
            m.device->present(dl, m.stage->designSize());
        });
        // Replies queued by the network client run here, after the frame is shown and outside the
        // stage's step.
        m.ctx.http->poll();
        // Pictures decoded ahead of a screen change are uploaded between frames, a few at a
        // time as they arrive, so the switch itself has little left to do.
        m.textures->finishPreloads(false);
        m.lastDraws = m.device->lastDrawCalls();
        // Covers events, script work, step, present and uploads, but not the sleep below. With
        // vsync, any waiting inside present counts as well.
        m.lastFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
        // Sleep to the next frame time; a frame that ran late starts the next one at once.
        deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
        auto now = Clock::now();
        if (deadline > now) {
            // Rounded down to whole milliseconds, so 7.9 sleeps for 7 and the delay itself does
            // not ask for more time than is left. The lost fraction is not carried on, since the
            // deadline keeps its exact value.
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            if (ms > 0) SDL_Delay(Uint32(ms));
        } else if (now - deadline > std::chrono::milliseconds(250)) {
            // Up to 250 ms of lateness is made up by running frames without sleep; beyond that the
            // debt is dropped, so a stall of some seconds is not followed by hundreds of hurried
            // frames.
            deadline = now;  // after a long stall, do not rush to catch up
        }
    }
    return status;
}

}  // namespace sdl
}  // namespace eng
