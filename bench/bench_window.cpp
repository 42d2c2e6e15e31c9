// The game's screens left alone in a real window against a bare SDL loop with the same pacing
// drawing the frames the game showed, in turns: CPU time per frame (run under a virtual X
// server by ./run-bench).
#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/bare.h"
#include "bench/ratio.h"
#include "engine/backends/window/window_platform.h"
#include "engine/core/app.h"
#include "engine/input/script.h"
#include "engine/render/draw_list.h"
#include "game/app/GameApplication.h"

using namespace eng;

namespace {

constexpr int kFrames = 180;

double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// The game's screens left alone, as a child looking at them: each reached by its script, then
// settled; the game's frames go on (the title rocks, the girl blinks, the buttons pulse).
struct IdleScreen {
    const char* name;
    const char* reach;
};
const IdleScreen kIdle[] = {
    {"main_menu", "wait 1.5\n"},
    {"activities", "wait 1.5\ntap 384 200\nwait 1.5\n"},
};
constexpr int kIdleCount = int(sizeof kIdle / sizeof *kIdle);

sdl::WindowOptions windowOptions(const std::string& dataDir) {
    sdl::WindowOptions o;
    o.resources = MF_RESOURCES_DIR;
    o.dataDir = dataDir;
    o.probeUrl = "http://127.0.0.1:9/";
    o.language = "en";
    o.seed = 1;
    o.realAudio = false;
    o.echoLog = false;
    return o;
}

// The game in its window on an idle screen, reached and settled, for 3 s more: CPU time per
// frame over those frames; -1 without a window. With `keep`, a second of its frames after
// them is kept, as text.
double idleGame(int screen, std::vector<std::string>* keep) {
    char tmpl[] = "/tmp/moonfeast-idle-XXXXXX";
    std::string data = mkdtemp(tmpl);
    double perFrame = -1;
    {
        sdl::WindowServices none;
        sdl::WindowPlatform w(windowOptions(data), none);
        GameApplication app;
        if (w.launch(app)) {
            ScriptParse script = parseScript(std::string(kIdle[screen].reach) + "wait 0.5\n");
            w.run(&script.commands);
            script = parseScript("wait 3\nquit\n");
            double before = cpuSeconds();
            w.run(&script.commands);
            perFrame = (cpuSeconds() - before) / kFrames;
            if (keep) {  // a second of its frames more, untimed
                w.onFrameTimed([&](double, const DrawList& dl) { keep->push_back(bare::frameText(bare::record(dl))); });
                script = parseScript("wait 1\nquit\n");
                w.run(&script.commands);
                w.onFrameTimed(nullptr);
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return perFrame;
}

// A bare SDL loop with the same pacing drawing `shown`, the frames the game showed, in turn
// with pictures of its own: CPU time per frame over kFrames frames; -1 without a window.
double idleBare(const std::vector<std::string>& shown) {
    double perFrame = -1;
    SDL_InitSubSystem(SDL_INIT_VIDEO);
    // The same drawing surface as the game's window asks for.
    const SurfaceAttributes& a = surfaceAttributes();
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
    if (r) {  // the pictures go before their renderer
        std::vector<bare::Frame> frames;
        for (const std::string& text : shown) frames.push_back(bare::frameFromText(text));
        if (frames.empty()) frames.emplace_back();
        bare::Pictures pictures(r, MF_RESOURCES_DIR);
        bare::Drawer drawer(r);
        auto pictureOf = [&](const bare::RecordedQuad& q, bare::Picture& p) { return pictures.load(q.file, p); };
        size_t next = 0;
        using Clock = std::chrono::steady_clock;
        auto frame = [&] {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {}
            drawer.present(frames[next], pictureOf);
            next = (next + 1) % frames.size();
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
        perFrame = (cpuSeconds() - before) / kFrames;
    }
    if (r) SDL_DestroyRenderer(r);
    if (win) SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return perFrame;
}

// An idle screen, the game and the bare loop in turns, one of each a repetition (the frames
// the bare loop draws are the game's of the first repetition).
void BM_WindowIdle(benchmark::State& state) {
    const int screen = int(state.range(0));
    static std::vector<std::string> shown[kIdleCount];
    for (auto _ : state) {
        double game = idleGame(screen, shown[screen].empty() ? &shown[screen] : nullptr);
        double bare = idleBare(shown[screen]);
        if (game < 0 || bare < 0) {
            state.SkipWithError("no window");
            return;
        }
        state.counters["game"] = game;
        state.counters["bare"] = bare;
        state.SetIterationTime(game);
    }
}

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto& c = benchratio::comparisons();
    for (int i = 0; i < kIdleCount; ++i) {
        std::string name = std::string("BM_WindowIdle/") + kIdle[i].name;
        benchmark::RegisterBenchmark(name.c_str(), BM_WindowIdle)->Arg(i)->UseManualTime()->Iterations(1)->Repetitions(7)->Unit(benchmark::kMicrosecond);
        c.push_back({std::string("window_idle_cpu_") + kIdle[i].name + "_vs_bare_sdl", name + ":game", name + ":bare", 0, 1.2, true});
    }
    return benchratio::runAndReport(argc, argv);
}
