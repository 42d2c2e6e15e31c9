// The desktop window platform: the SDL2 window and its events, pacing, the stats overlay and
// the renderer and audio it hands to the runtime.
#include "engine/backends/window/window_platform.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <optional>

#include "engine/backends/sdl/mixer_audio.h"
#include "engine/backends/sdl/render_device.h"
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
    bool videoUp = false;
    double lastFrameMs = 0;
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
    void syncWindowSize() {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        if (w > 0 && h > 0) stage().setWindowSize({float(w), float(h)});
    }
    bool open();
    void handle(const SDL_Event& e);
    void addStats(DrawList& dl);
};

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
        if (e.button.button == SDL_BUTTON_LEFT) {
            Vec2 p = stage().windowToDesign({float(e.button.x), float(e.button.y)});
            // A release lost outside the window must not leave the finger down for ever.
            if (mouseDown) input().touchEnded(0, lastTouch);
            mouseDown = true;
            lastTouch = p;
            input().touchBegan(0, p);
        }
        break;
    case SDL_MOUSEMOTION:
        if (mouseDown) {
            lastTouch = stage().windowToDesign({float(e.motion.x), float(e.motion.y)});
            input().touchMoved(0, lastTouch);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && mouseDown) {
            mouseDown = false;
            input().touchEnded(0, stage().windowToDesign({float(e.button.x), float(e.button.y)}));
        }
        break;
    case SDL_KEYUP: {
        SDL_Keycode k = e.key.keysym.sym;
        if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) input().keyReleased(KeyCode::Back);
        else if (k == SDLK_F3) stage().setStatsOverlay(!stage().statsOverlay());
        break;
    }
    default: break;
    }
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
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        eng::log("window: cannot start the video system: %s", SDL_GetError());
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
        eng::log("window: cannot open the window: %s", SDL_GetError());
        return false;
    }
    Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (options.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
    sdlRenderer = SDL_CreateRenderer(window, -1, rflags);
    if (!sdlRenderer) sdlRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!sdlRenderer) {
        eng::log("window: cannot make a renderer: %s", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdlRenderer, &info) == 0)
        eng::log("window: %dx%d, %s renderer", options.width, options.height, info.name ? info.name : "unknown");
    std::unique_ptr<RenderDevice> d = SdlRenderDevice::forRenderer(sdlRenderer);
    if (!d) return false;
    device = d.get();
    runtime->setRenderer(std::move(d));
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
        if (stage.statsOverlay()) m.addStats(dl);
        m.device->present(dl, stage.designSize());
        shown = &dl;
    };
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now();
    while (!m.quit) {
        auto frameStart = Clock::now();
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
