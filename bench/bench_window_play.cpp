// Normal play in a real window (run under a virtual X server by ./run-bench): the main menu,
// the activity strip, each activity in use, and the photo view with the camera, in real
// time. Each frame's work as the window measures it (from its events to the frame shown,
// without the wait for the display's refresh) is put in the moment of play it belongs to;
// the worst frame of each moment is printed against 1/60 s. The median of the repetitions
// counts, so that one frame the busy machine took from the game does not decide it.
#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "bench/ratio.h"
#include "engine/backends/window/window_platform.h"
#include "engine/core/trace.h"
#include "engine/input/script.h"
#include "game/app/GameApplication.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60;

// Menu, strip, then each activity from the strip and back to it, the photo view last.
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

void BM_WindowPlay(benchmark::State& state) {
    for (auto _ : state) {
        char tmpl[] = "/tmp/moonfeast-play-XXXXXX";
        std::string data = mkdtemp(tmpl);
        std::map<std::string, double> worst;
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
            std::vector<std::pair<long long, double>> frames;
            w.onFrameTimed([&](double s) { frames.push_back({w.context().frame, s}); });
            Events events;
            if (!w.launch(app)) {
                state.SkipWithError("no window");
                return;
            }
            w.runtime().setTrace(&events);
            ScriptParse play = parseScript(kPlay);
            w.run(&play.commands);
            w.runtime().setTrace(nullptr);
            worst = worstFrames(frames, events.seen);
            if (getenv("MF_DBG")) {
                for (auto& [f, sec] : frames) if (sec > 0.010) fprintf(stderr, "frame %lld %.1f ms\n", f, sec * 1000);
                for (auto& [f, w] : events.seen) fprintf(stderr, "event %lld %s\n", f, w.c_str());
            }
            state.counters["frames"] = double(frames.size());
        }
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        for (const auto& [moment, seconds] : worst) state.counters["worst_" + moment] = seconds;
        state.counters["frame"] = kFrame;
        state.SetIterationTime(worst["menu"]);
    }
}

}  // namespace

BENCHMARK(BM_WindowPlay)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto& c = benchratio::comparisons();
    for (const auto& [name, moment] : kScreens) {
        for (std::string m : {std::string(moment), std::string(moment) + "_entry"}) {
            if (m == "menu_entry") continue;  // the first frame: the start-up's own figures
            c.push_back({"window_worst_frame_" + m + "_vs_60hz", "BM_WindowPlay:worst_" + m, "BM_WindowPlay:frame", 0,
                         1.0, true});
        }
    }
    c.push_back({std::string("window_worst_frame_") + kCamera + "_vs_60hz", std::string("BM_WindowPlay:worst_") + kCamera,
                 "BM_WindowPlay:frame", 0, 2.0, true});
    return benchratio::runAndReport(argc, argv);
}
