// The desktop window platform: the SDL2 window and its events, pacing, the stats overlay and
// the renderer and audio it hands to the runtime.
#include "engine/backends/window/window_platform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <optional>

#include "engine/backends/sdl/mixer_audio.h"
#include "engine/backends/sdl/render_device.h"
#include "engine/backends/window/window_shape.h"
#include "engine/core/app.h"
#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/keys.h"
#include "engine/render/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture_writer.h"
#include "engine/runtime/script_player.h"
#include "engine/scene/stage.h"

namespace eng {
namespace sdl {
namespace {

// --- frame statistics overlay: seven-segment digits made of flat quads ---------------------

constexpr uint8_t kSegments[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void addRect(DrawList& out, float x, float y, float w, float h, ColorF c) {
    Quad q = Quad();
    q.corners[0] = {x, y};
    q.corners[1] = {x + w, y};
    q.corners[2] = {x + w, y + h};
    q.corners[3] = {x, y + h};
    q.color = c;
    out.add(q);
}

// Draws `text` (digits and '.') with its bottom-left corner at (x, y); digits are 20 x 34.
void addDigits(DrawList& out, float x, float y, const std::string& text, ColorF c) {
    const float w = 20, h = 34, t = 4;
    for (char ch : text) {
        if (ch == '.') {
            addRect(out, x + 2, y, 6, 6, c);
            x += 12;
            continue;
        }
        if (ch < '0' || ch > '9') { x += w + 4; continue; }
        uint8_t s = kSegments[ch - '0'];
        if (s & 0x01) addRect(out, x, y + h - t, w, t, c);          // top
        if (s & 0x02) addRect(out, x + w - t, y + h / 2, t, h / 2, c);  // upper right
        if (s & 0x04) addRect(out, x + w - t, y, t, h / 2, c);      // lower right
        if (s & 0x08) addRect(out, x, y, w, t, c);                  // bottom
        if (s & 0x10) addRect(out, x, y, t, h / 2, c);              // lower left
        if (s & 0x20) addRect(out, x, y + h / 2, t, h / 2, c);      // upper left
        if (s & 0x40) addRect(out, x, y + h / 2 - t / 2, w, t, c);  // middle
        x += w + 4;
    }
}

// The bars beside the picture when the window has another shape: the night sky's deepest blue.
constexpr Color kBars(20, 12, 48);

}  // namespace

struct WindowPlatform::Impl {
    Impl(const WindowOptions& o) : options(o), runtime(std::make_unique<Runtime>(o, "window", false)) {}
    WindowOptions options;
    std::unique_ptr<Runtime> runtime;  // freed before the renderer and the window
    std::unique_ptr<MixerAudio> audio;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    RenderDevice* device = nullptr;  // the runtime's, drawing with sdlRenderer
    bool quit = false;
    bool mouseDown = false;
    Vec2 lastTouch;  // design units, where the held finger was last seen
    Rect picture;    // where the design space is shown, in window points from the top left
    Size seen;       // the window's size at the last resize, in points
    Size correctedFrom;  // the last size brought back to the design's shape
    bool videoUp = false;
    double lastFrameMs = 0;
    WindowOverlay* overlay = nullptr;
    int lastDraws = 0;
    std::function<void(double, const DrawList&)> frameTimed;

    Stage& stage() { return *runtime->context().stage; }
    InputDispatcher& input() { return *runtime->context().input; }
    // SDL reports going away and coming back more than once (will, then did).
    void toBackground() {
        if (!runtime->inBackground()) runtime->background();
    }
    void toForeground() {
        if (runtime->inBackground()) runtime->foreground();
    }
    // Ends a held touch where it was last seen (the window lost the mouse).
    void endTouch() {
        if (!mouseDown) return;
        mouseDown = false;
        input().touchEnded(0, lastTouch);
    }
    // The picture keeps the design's shape inside the window (with bars where the window has
    // another); the stage stretches the design space over the picture, exactly, as always.
    void syncWindowSize() {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w <= 0 || h <= 0) return;
        picture = fitInside(stage().designSize(), Size(float(w), float(h)));
        stage().setWindowSize(picture.size);
    }
    // A point of the window (points, top left) in design units, through the picture.
    Vec2 toDesign(int x, int y) const {
        return runtime->context().stage->windowToDesign({float(x) - picture.origin.x, float(y) - picture.origin.y});
    }
    bool inPicture(int x, int y) const {
        return picture.contains({float(x), float(y)});  // the offsets are the same from either corner
    }
    void keepShape(int w, int h);
    void toggleFullscreen();
    bool open();
    void handle(const SDL_Event& e);
    bool overlayShowing() const { return overlay && overlay->showing(); }
    bool handleOverlay(const SDL_Event& e);
    void addStats(DrawList& dl);
};

// While the overlay shows, it takes the finger and the back and Enter keys (the game gets
// none). True when the event was its.
bool WindowPlatform::Impl::handleOverlay(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT) overlay->press(toDesign(e.button.x, e.button.y));
        return true;
    case SDL_MOUSEMOTION:
        if (e.motion.state & SDL_BUTTON_LMASK) overlay->move(toDesign(e.motion.x, e.motion.y));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT) overlay->release(toDesign(e.button.x, e.button.y));
        return true;
    case SDL_KEYUP: {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) overlay->backKey();
        else if (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_RETURN2) overlay->enterKey();
        else return false;  // F3 and F11 still work
        return true;
    }
    default: return false;
    }
}

void WindowPlatform::Impl::handle(const SDL_Event& e) {
    if (overlayShowing()) {
        endTouch();  // a finger held when the overlay opened is let go for the game
        if (handleOverlay(e)) return;
    }
    switch (e.type) {
    case SDL_QUIT: quit = true; break;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE: quit = true; break;
        case SDL_WINDOWEVENT_RESIZED: keepShape(e.window.data1, e.window.data2); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            syncWindowSize();
            {
                int ow = 0, oh = 0;
                SDL_GetRendererOutputSize(sdlRenderer, &ow, &oh);
                eng::log("window: resized to %dx%d (%dx%d pixels)", e.window.data1, e.window.data2, ow, oh);
            }
            break;
        case SDL_WINDOWEVENT_MINIMIZED: endTouch(); toBackground(); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: endTouch(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: toForeground(); break;
        default: break;
        }
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: endTouch(); toBackground(); break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: toForeground(); break;
    case SDL_MOUSEBUTTONDOWN:
        // A press on the bars beside the picture touches nothing.
        if (e.button.button == SDL_BUTTON_LEFT && inPicture(e.button.x, e.button.y)) {
            Vec2 p = toDesign(e.button.x, e.button.y);
            // A release lost outside the window must not leave the finger down for ever.
            if (mouseDown) input().touchEnded(0, lastTouch);
            mouseDown = true;
            lastTouch = p;
            input().touchBegan(0, p);
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown) {
            lastTouch = toDesign(e.motion.x, e.motion.y);
            input().touchMoved(0, lastTouch);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
            mouseDown = false;
            input().touchEnded(0, toDesign(e.button.x, e.button.y));
        }
        break;
    case SDL_KEYUP: {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) input().keyReleased(KeyCode::Back);
        else if (k == SDLK_F3) stage().setStatsOverlay(!stage().statsOverlay());
        else if (k == SDLK_F11) toggleFullscreen();
        break;
    }
    default: break;
    }
}

// Brings a window the user resized back to the design's shape: the side changed more leads,
// and the window stays on its screen. Full screen and maximised windows take the size the
// desktop gives them (the picture is letterboxed), and so does a size the window manager
// insists on after a correction, so that the two never fight over it.
void WindowPlatform::Impl::keepShape(int w, int h) {
    const Size now{float(w), float(h)}, before = seen;
    seen = now;
    if (w <= 0 || h <= 0 || (SDL_GetWindowFlags(window) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED))) return;
    if (now == correctedFrom) return;
    const Size design = stage().designSize();
    const float aspect = design.width / design.height;
    int shapedW = int(std::lround(h * aspect)), shapedH = int(std::lround(w / aspect));
    if (std::abs(shapedW - w) <= 1 || std::abs(shapedH - h) <= 1) return;  // in shape already
    bool widthLeads = before.width > 0 && before.height > 0 &&
                      std::abs(w - before.width) / before.width >= std::abs(h - before.height) / before.height;
    Size target = widthLeads ? Size(float(w), float(shapedH)) : Size(float(shapedW), float(h));
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(window), &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (target.width > usable.w || target.height > usable.h))
        target = fitInside(design, Size(float(usable.w), float(usable.h))).size;
    correctedFrom = now;
    SDL_SetWindowSize(window, int(std::lround(target.width)), int(std::lround(target.height)));
    eng::log("window: resized to %dx%d, kept in shape at %dx%d", w, h, int(std::lround(target.width)),
             int(std::lround(target.height)));
}

void WindowPlatform::Impl::toggleFullscreen() {
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        eng::log("window: full screen cannot be %s (%s)", full ? "left" : "entered", SDL_GetError());
    else
        eng::log("window: full screen %s", full ? "off" : "on");
}

void WindowPlatform::Impl::addStats(DrawList& dl) {
    char ms[16], draws[16];
    std::snprintf(ms, sizeof ms, "%.1f", lastFrameMs);
    std::snprintf(draws, sizeof draws, "%d", lastDraws);
    // Frame time in ms above, draw calls below, in the bottom-left corner.
    addRect(dl, 0, 0, 160, 100, {0, 0, 0, 0.65f});
    addDigits(dl, 10, 56, ms, {1, 1, 0.4f, 1});
    addDigits(dl, 10, 10, draws, {0.5f, 1, 0.6f, 1});
}

// Opens the window and its renderer with the surface attributes the app asked for, and hands
// the renderer and the audio device to the runtime.
bool WindowPlatform::Impl::open() {
    // The window's class (X11) and app id (Wayland) tie it to the desktop entry and its icon;
    // the user's own choice in the environment stays.
    if (!options.appId.empty()) {
        setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    }
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::problem("window: cannot start the video system: %s", SDL_GetError());
        return false;
    }
    videoUp = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const SurfaceAttributes& a = surfaceAttributes();
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              options.width, options.height, flags | SDL_WINDOW_OPENGL);
    if (!window) {
        eng::log("window: no GL surface with the asked attributes (%s); trying without", SDL_GetError());
        SDL_GL_ResetAttributes();
        window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  options.width, options.height, flags);
    }
    if (!window) {
        eng::problem("window: cannot open the window: %s", SDL_GetError());
        return false;
    }
    if (!options.iconFile.empty()) {
        if (SDL_Surface* icon = IMG_Load(options.iconFile.c_str())) {
            SDL_SetWindowIcon(window, icon);
            SDL_FreeSurface(icon);
        } else {
            eng::problem("window: the icon %s cannot be read (%s)", options.iconFile.c_str(), IMG_GetError());
        }
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    sdlRenderer = SDL_CreateRenderer(window, -1, rflags);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer) {
        eng::problem("window: cannot make a renderer: %s", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdlRenderer, &info) == 0)
        eng::log("window: %dx%d, %s renderer", options.width, options.height, info.name ? info.name : "unknown");
    std::unique_ptr<SdlRenderDevice> d = SdlRenderDevice::forRenderer(sdlRenderer);
    if (!d) return false;
    d->keepDesignShape(true, kBars);
    device = d.get();
    runtime->setRenderer(std::move(d));
    // The window keeps the design's shape: the window manager is asked to keep it while the
    // user resizes, and keepShape corrects what it does not.
    const Size design = stage().designSize();
    const Rect smallest = fitInside(design, {240, 320});
    SDL_SetWindowMinimumSize(window, int(smallest.size.width), int(smallest.size.height));
    askForAspect(window, int(design.width), int(design.height));
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    seen = Size(float(w), float(h));
    syncWindowSize();
    if (options.realAudio) {
        // Opened on a thread of its own: the first frame does not wait for the device.
        audio = std::make_unique<MixerAudio>(runtime->context().files, MixerAudio::Opening::InTheBackground);
        runtime->setAudio(audio.get());
    }
    return true;
}

WindowPlatform::WindowPlatform(const WindowOptions& o, const WindowServices& s) : impl_(std::make_unique<Impl>(o)) {
    Runtime& rt = *impl_->runtime;
    if (s.settings) rt.setSettings(s.settings);
    if (s.http) rt.setHttp(s.http);
    if (s.host) rt.setHost(s.host);
    if (!o.galleryDir.empty()) rt.pictures().keepCopiesIn({o.galleryDir, o.galleryTitle, nullptr});
    rt.context().stage->setStatsOverlay(o.stats);
}

WindowPlatform::~WindowPlatform() {
    Impl& m = *impl_;
    if (m.overlay) m.overlay->close();
    m.runtime.reset();
    m.audio.reset();
    if (m.sdlRenderer) SDL_DestroyRenderer(m.sdlRenderer);
    if (m.window) SDL_DestroyWindow(m.window);
    if (m.videoUp) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Context& WindowPlatform::context() { return impl_->runtime->context(); }
Runtime& WindowPlatform::runtime() { return *impl_->runtime; }

RenderDevice& WindowPlatform::renderer() {
    ENG_CHECK(impl_->device != nullptr);  // only after a successful launch
    return *impl_->device;
}

bool WindowPlatform::launch(App& app) {
    Impl& m = *impl_;
    bool ok = m.runtime->launch(app, [&m] { return m.open(); });
    // The app sets its own default for the overlay; --stats asks for it regardless.
    if (ok && m.options.stats) m.stage().setStatsOverlay(true);
    return ok;
}

void WindowPlatform::stop() { impl_->quit = true; }

void WindowPlatform::onFrameTimed(std::function<void(double, const DrawList&)> f) { impl_->frameTimed = std::move(f); }
void WindowPlatform::setOverlay(WindowOverlay* overlay) { impl_->overlay = overlay; }

bool WindowPlatform::saveScreenshot(const std::string& path) {
    return impl_->device && impl_->runtime->saveShot(path);
}

int WindowPlatform::run(const std::vector<ScriptCommand>* script, const std::string& shotsDir) {
    Impl& m = *impl_;
    if (!m.window || !m.device) return 1;
    m.quit = false;
    std::optional<ScriptPlayer> player;
    if (script) {
        player.emplace(*m.runtime, *script, shotsDir);
        if (player->status() == 2) return 2;
    }
    Stage& stage = m.stage();
    const DrawList* shown = nullptr;
    auto present = [&](DrawList& dl) {
        if (m.overlayShowing()) m.overlay->draw(dl);
        if (stage.statsOverlay()) m.addStats(dl);
        m.device->present(dl, stage.designSize());
        shown = &dl;
    };
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now();
    while (!m.quit) {
        auto frameStart = Clock::now();
        // SDL's end-of-poll marker stays on here (unlike the page's): it is what ends this loop
        // while a fast mouse keeps sending motion, and without it every event of a frame
        // costs another read of the X connection, where the marker costs a tenth of one.
        SDL_Event e;
        while (SDL_PollEvent(&e)) m.handle(e);
        if (m.quit) break;
        if (player && !player->beforeFrame()) break;
        float interval = stage.frameInterval() > 0 ? stage.frameInterval() : 1.0f / 60;
        m.runtime->frame(interval, present);
        m.lastDraws = m.device->lastDrawCalls();
        m.lastFrameMs = std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count();
        if (m.frameTimed) {
            static const DrawList nothing;
            m.frameTimed(m.lastFrameMs / 1000, shown ? *shown : nothing);
            shown = nullptr;
        }
        // Sleep to the next frame time; a frame that ran late starts the next one at once.
        deadline += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(interval));
        auto now = Clock::now();
        if (deadline > now) {
            auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
            if (ms > 0) SDL_Delay(Uint32(ms));
        } else if (now - deadline > std::chrono::milliseconds(250)) {
            deadline = now;  // after a long stall, do not rush to catch up
        }
    }
    return player ? player->status() : 0;
}

}  // namespace sdl
}  // namespace eng
