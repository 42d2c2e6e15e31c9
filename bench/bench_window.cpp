// The real window's idle loop against a bare SDL loop with the same pacing: CPU time per
// frame (run under a virtual X server by ./run-bench).
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <thread>

#include "bench/ratio.h"
#include "engine/backends/sdl/render_device.h"
#include "engine/backends/window/window_platform.h"
#include "engine/core/app.h"
#include "engine/core/context.h"
#include "engine/input/script.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"

using namespace eng;

namespace {

constexpr int kFrames = 180;

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// An idle screen: a coloured background and one picture, nothing moving.
struct IdleApp : App {
    bool onLaunched() override {
        Stage& s = *context().stage;
        s.setFrameInterval(1.0f / 60);
        Scene* scene = Scene::create();
        scene->addChild(ColorLayer::create(Color{214, 190, 240}, 768, 1024));
        if (Sprite* star = Sprite::create("sample_star.png")) {
            star->setPosition(384, 512);
            scene->addChild(star, 1);
        }
        s.runWithScene(scene);
        return true;
    }
};

void BM_WindowIdle(benchmark::State& state) {
    for (auto _ : state) {
        sdl::WindowOptions o;
        o.resources = MF_SAMPLE_DIR;
        o.realAudio = false;
        sdl::WindowServices none;
        sdl::WindowPlatform w(o, none);
        IdleApp app;
        if (!w.launch(app)) {
            state.SkipWithError("no window");
            return;
        }
        ScriptParse script = parseScript("wait 0.5\n");
        w.run(&script.commands);  // settle
        script = parseScript("wait 3\nquit\n");
        double before = cpuSeconds();
        w.run(&script.commands);
        state.SetIterationTime((cpuSeconds() - before) / kFrames);
    }
}

void BM_BareSdlIdle(benchmark::State& state) {
    for (auto _ : state) {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        // The same drawing surface as the game's window asks for.
        SurfaceAttributes a;
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, a.red);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, a.green);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, a.blue);
        SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, a.alpha);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, a.depth);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, a.stencil);
        SDL_Window* win = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 576, 768,
                                           SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
        SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE |
                                                               SDL_RENDERER_PRESENTVSYNC) : nullptr;
        if (!r) {
            state.SkipWithError("no window");
            return;
        }
        auto dev = SdlRenderDevice::forRenderer(r);
        Image img;
        SDL_RWops* rw = SDL_RWFromFile(MF_SAMPLE_DIR "/sample_star.png", "rb");
        std::string bytes;
        if (rw) {
            bytes.resize(size_t(SDL_RWsize(rw)));
            SDL_RWread(rw, bytes.data(), 1, bytes.size());
            SDL_RWclose(rw);
        }
        dev->decode(bytes, img);
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        using Clock = std::chrono::steady_clock;
        auto frame = [&] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {}
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(r, &w, &h);
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            SDL_SetRenderDrawColor(r, 214, 190, 240, 255);
            SDL_RenderFillRect(r, nullptr);
            SDL_Rect dst{w / 2 - img.width * w / 768 / 2, h / 2 - img.height * h / 1024 / 2, img.width * w / 768,
                         img.height * h / 1024};
            SDL_RenderCopy(r, t, nullptr, &dst);
            SDL_RenderPresent(r);
        };
        auto runFrames = [&](int n) {
            auto deadline = Clock::now();
            for (int i = 0; i < n; ++i) {
                frame();
                deadline += std::chrono::microseconds(16667);
                auto now = Clock::now();
                if (deadline > now) {
                    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count();
                    if (ms > 0) SDL_Delay(Uint32(ms));
                }
            }
        };
        runFrames(30);
        double before = cpuSeconds();
        runFrames(kFrames);
        state.SetIterationTime((cpuSeconds() - before) / kFrames);
        SDL_DestroyTexture(t);
        dev.reset();
        SDL_DestroyRenderer(r);
        SDL_DestroyWindow(win);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

}  // namespace

BENCHMARK(BM_WindowIdle)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdlIdle)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchratio::interleaveByDefault(argc, argv);
    benchratio::comparisons() = {{"window_idle_cpu_vs_bare_sdl", "BM_WindowIdle", "BM_BareSdlIdle", 0, 1.2}};
    return benchratio::runAndReport(argc, argv);
}
