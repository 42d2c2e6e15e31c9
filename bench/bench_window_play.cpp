// Normal play in a real window (run under a virtual X server by ./run-bench): the main menu,
// the activity strip, each activity in use, and the photo view with the camera, in real
// time. Each frame's work as the window measures it (from its events to the frame shown,
// without the wait for the display's refresh) is put in the moment of play it belongs to;
// the worst frame of each moment is printed against 1/60 s. In a second play every frame
// shown is drawn again straight after by the bare SDL program (bench/bare.h) in the same
// window, so that each screen's worst frame is also held against the renderer's own worst
// at that moment. The
// median of the repetitions counts, so that one frame the busy machine took from the game
// does not decide it.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/bare.h"
#include "bench/ratio.h"
#include "engine/backends/sdl/render_device.h"
#include "engine/backends/window/window_platform.h"
#include "engine/core/trace.h"
#include "engine/input/script.h"
#include "game/app/GameApplication.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60;

// Menu, strip, then each activity from the strip and back to it, the photo view last. (Like the
// demo's tour in places, apart on purpose: apps/demo_script.h.)
const char* const kPlay = R"(wait 1.5
tap 384 200
wait 1.5
tap 384 600
wait 2.5
drag 140 230 380 860 4.0
wait 1.2
back
wait 1.5
tap 700 220
wait 1.0
tap 384 600
wait 2.5
tap 150 190
wait 1.2
tap 715 695
wait 1.0
tap 150 200
wait 1.2
tap 715 925
wait 1.0
tap 380 230
wait 1.2
tap 715 810
wait 1.5
back
wait 1.5
tap 700 220
wait 1.0
tap 700 220
wait 1.0
tap 384 600
wait 2.5
tap 70 820
wait 1.2
tap 715 620
wait 1.5
tap 70 560
wait 1.2
tap 715 530
wait 1.5
back
wait 1.5
tap 700 220
wait 1.0
tap 700 220
wait 1.0
tap 700 220
wait 1.0
tap 384 600
wait 2.5
tap 85 600
wait 1.0
tap 85 750
wait 1.5
tap 610 950
wait 1.0
tap 85 750
wait 1.5
quit
)";

// The moments, by the screen they happen on.
const std::pair<const char*, const char*> kScreens[] = {
    {"HelloWorld", "menu"},       {"level_screen", "strip"},         {"spa_screen_playarea", "spa"},
    {"Makeup_screen_playarea", "makeup"}, {"Dressup_playarea", "dressup"}, {"photo_view_playarea", "photo"}};
const char* const kCamera = "camera";
constexpr int kCameraFrames = 45;  // the capture, the popup's build and its growth

std::string momentOf(const std::string& scene) {
    for (const auto& [name, moment] : kScreens)
        if (scene == name) return moment;
    return "";
}

struct Events : TraceSink {
    std::vector<std::pair<long long, std::string>> seen;
    void event(long long frame, const std::string& what) override { seen.push_back({frame, what}); }
};

// The worst frame of each moment of one play: a screen's entry is the frame that builds it
// and the first three it shows; the camera, its tap and what follows until the popup has
// grown; everything else belongs to the screen on show. The first frame is the start-up's.
std::map<std::string, double> worstFrames(const std::vector<std::pair<long long, double>>& frames,
                                          const std::vector<std::pair<long long, std::string>>& events) {
    std::map<long long, std::string> moment;
    std::string screen = "menu";
    size_t e = 0;
    long long last = frames.empty() ? 0 : frames.back().first;
    for (long long f = 0; f <= last; ++f) {
        for (; e < events.size() && events[e].first <= f; ++e) {
            const std::string& what = events[e].second;
            if (what.rfind("screen ", 0) == 0) {
                screen = momentOf(what.substr(7));
                if (events[e].first > 0)
                    for (long long k = events[e].first - 1; k <= events[e].first + 2; ++k) moment[k] = screen + "_entry";
            } else if (what == "effect play \"camera_Click.wav\"") {
                for (long long k = events[e].first; k < events[e].first + kCameraFrames; ++k) moment[k] = kCamera;
            }
        }
        moment.emplace(f, screen);
    }
    std::map<std::string, double> worst;
    for (const auto& [f, seconds] : frames) {
        if (f <= 1) continue;
        double& w = worst[moment[f]];
        w = std::max(w, seconds);
    }
    return worst;
}

// One play a repetition; with `withBare`, each frame shown is drawn again by the bare program.
void play(benchmark::State& state, bool withBare) {
    for (auto _ : state) {
        char tmpl[] = "/tmp/moonfeast-play-XXXXXX";
        std::string data = mkdtemp(tmpl);
        std::map<std::string, double> worst, bareWorst;
        {
            sdl::WindowOptions o;
            o.resources = MF_RESOURCES_DIR;
            o.dataDir = data;
            o.probeUrl = "http://127.0.0.1:9/";
            o.language = "en";
            o.seed = 1;
            o.vsync = false;  // the work alone, not the wait for the display
            o.echoLog = false;
            sdl::WindowServices none;
            sdl::WindowPlatform w(o, none);
            GameApplication app;
            std::vector<std::pair<long long, double>> frames, bareFrames;
            Events events;
            if (!w.launch(app)) {
                state.SkipWithError("no window");
                return;
            }
            // Each frame shown is drawn again by the bare program in the same window, straight
            // after it, with the game's own textures: what the renderer itself asks at that moment.
            SDL_Renderer* r = static_cast<SdlRenderDevice&>(w.renderer()).renderer();
            bare::Drawer drawer(r);
            bare::Pictures pictures(r, MF_RESOURCES_DIR);
            w.onFrameTimed([&](double s, const DrawList& shown) {
                long long f = w.context().frame;
                frames.push_back({f, s});
                if (!withBare || shown.size() == 0) return;
                bare::Frame frame = bare::record(shown);
                bare::Picture known;
                for (const bare::RecordedQuad& q : frame) pictures.borrow(q, known);  // each file's colour, untimed
                auto start = std::chrono::steady_clock::now();
                drawer.present(frame, [&](const bare::RecordedQuad& q, bare::Picture& p) { return pictures.borrow(q, p); });
                bareFrames.push_back(
                    {f, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()});
            });
            w.runtime().setTrace(&events);
            ScriptParse script = parseScript(kPlay);
            w.run(&script.commands);
            w.runtime().setTrace(nullptr);
            worst = worstFrames(frames, events.seen);
            if (withBare) bareWorst = worstFrames(bareFrames, events.seen);
            state.counters["frames"] = double(frames.size());
        }
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        for (const auto& [moment, seconds] : worst) state.counters["worst_" + moment] = seconds;
        for (const auto& [moment, seconds] : bareWorst) state.counters["bare_worst_" + moment] = seconds;
        state.counters["frame"] = kFrame;
        state.SetIterationTime(worst["menu"]);
    }
}

// The play alone gives the frames against 1/60 s (the bare drawing would load the renderer
// between them); the play with the bare drawing gives the frames against the bare program's.
void BM_WindowPlay(benchmark::State& state) { play(state, false); }
void BM_WindowPlayAndBare(benchmark::State& state) { play(state, true); }

}  // namespace

BENCHMARK(BM_WindowPlay)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowPlayAndBare)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto& c = benchratio::comparisons();
    std::vector<std::pair<std::string, double>> moments;  // each with its goal against 1/60 s
    for (const auto& [name, moment] : kScreens) {
        if (std::string(moment) != "menu") moments.push_back({std::string(moment) + "_entry", 1.0});
        moments.push_back({moment, 1.0});  // the menu's entry is the start-up: its own figures
    }
    moments.push_back({kCamera, 2.0});
    for (const auto& [m, goal] : moments)
        c.push_back({"window_worst_frame_" + m + "_vs_60hz", "BM_WindowPlay:worst_" + m, "BM_WindowPlay:frame", 0, goal,
                     true});
    // A screen in use against the bare program's worst frame of the same moment: what the game
    // adds to the renderer's own cost. (An entry builds a screen, the camera draws a picture:
    // work the bare program has no part of.)
    for (const auto& [name, moment] : kScreens)
        c.push_back({std::string("window_worst_frame_") + moment + "_vs_bare_sdl",
                     std::string("BM_WindowPlayAndBare:worst_") + moment,
                     std::string("BM_WindowPlayAndBare:bare_worst_") + moment, 0, 1.1, true});
    return benchratio::runAndReport(argc, argv);
}
