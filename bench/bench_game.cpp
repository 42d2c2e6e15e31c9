// The game's screens: each screen's frame against drawing the same quads directly, and memory
// after visiting every screen many times against after the first visit.
#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <typeinfo>
#include <unistd.h>

#include "bench/ratio.h"
#include "engine/backends/headless/headless.h"
#include "engine/backends/sdl/render_device.h"
#include "engine/core/ref.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "game/app/GameApplication.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60;

// One game for the whole run, driven as a child would.
struct Game {
    headless::Platform platform;
    GameApplication app;
    static headless::Options options() {
        headless::Options o;
        o.resources = MF_RESOURCES_DIR;
        o.probeUrl = "http://127.0.0.1:9/";
        return o;
    }
    Game() : platform(options()) {
        platform.launch(app);
        platform.advance(1.5f);
    }
    Stage& stage() { return *platform.context().stage; }
    std::string screenName() {
        Scene* s = stage().runningScene();
        if (!s || s->children().empty()) return "";
        const Node& n = *s->children().front();
        return typeid(n).name();
    }
    // From anywhere back to the main menu: activity, selection, main menu.
    void home() {
        for (int i = 0; i < 3; ++i) {
            platform.back();
            platform.advance(1.2f);
        }
    }
    // Opens activity `page` (0 spa, 1 makeup, 2 dress-up, 3 photo); false when the tile did
    // not lead to a new screen.
    bool open(int page) {
        home();
        platform.tap(384, 200);
        platform.advance(1.5f);
        std::string selection = screenName();
        for (int i = 0; i < page; ++i) {
            platform.tap(700, 220);
            platform.advance(1.0f);
        }
        platform.tap(384, 600);
        platform.advance(2.0f);
        return screenName() != selection;
    }
};

std::unique_ptr<Game>& gameHolder() {
    static std::unique_ptr<Game> g;
    return g;
}

Game& game() {
    if (!gameHolder()) gameHolder() = std::make_unique<Game>();
    return *gameHolder();
}

const char* const kScreens[] = {"main_menu", "activities", "spa", "makeup", "dressup", "photo"};

// Brings the game to screen `i` of kScreens; false when that screen is not there.
bool reach(int i) {
    Game& g = game();
    if (i >= 2) return g.open(i - 2);
    g.home();
    if (i == 1) {
        g.platform.tap(384, 200);
        g.platform.advance(1.5f);
    }
    return true;
}

void BM_ScreenFrame(benchmark::State& state) {
    if (!reach(int(state.range(0)))) {
        state.SkipWithError("this screen is not built yet");
        return;
    }
    Game& g = game();
    auto& dev = static_cast<SdlRenderDevice&>(g.platform.renderer());
    for (auto _ : state)
        g.stage().step(kDt, [&](DrawList& dl) { dev.present(dl, g.stage().designSize()); });
}

// The same picture with the least work: the screen's quads, captured once, drawn again.
void BM_ScreenQuadsOnly(benchmark::State& state) {
    if (!reach(int(state.range(0)))) {
        state.SkipWithError("this screen is not built yet");
        return;
    }
    Game& g = game();
    auto& dev = static_cast<SdlRenderDevice&>(g.platform.renderer());
    DrawList list;
    g.stage().drawRunning(list);
    for (auto _ : state) dev.present(list, g.stage().designSize());
    state.counters["quads"] = double(list.size());
}

long residentBytes() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Every screen visited in turn; the process's resident memory and the texture cache after the
// first round and after twenty.
void BM_VisitEveryScreen(benchmark::State& state) {
    Game& g = game();
    auto round = [&] {
        for (int page = 0; page < 4; ++page) g.open(page);
        g.home();
        ReleasePool::drain();
    };
    for (auto _ : state) {
        round();
        double firstRss = double(residentBytes()), firstCache = double(g.platform.context().textures->bytesHeld());
        for (int i = 0; i < 19; ++i) round();
        state.counters["rss_first"] = firstRss;
        state.counters["rss_after_20"] = double(residentBytes());
        state.counters["cache_first"] = firstCache + 1;  // +1: an empty cache still compares
        state.counters["cache_after_20"] = double(g.platform.context().textures->bytesHeld()) + 1;
    }
}

}  // namespace

BENCHMARK(BM_VisitEveryScreen)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (int i = 0; i < int(sizeof kScreens / sizeof *kScreens); ++i) {
        std::string frame = std::string("BM_ScreenFrame/") + kScreens[i];
        std::string quads = std::string("BM_ScreenQuadsOnly/") + kScreens[i];
        benchmark::RegisterBenchmark(frame.c_str(), BM_ScreenFrame)->Arg(i)->Unit(benchmark::kMillisecond)->Repetitions(3)->MinTime(0.3);
        benchmark::RegisterBenchmark(quads.c_str(), BM_ScreenQuadsOnly)->Arg(i)->Unit(benchmark::kMillisecond)->Repetitions(3)->MinTime(0.3);
        benchratio::comparisons().push_back({std::string("screen_frame_") + kScreens[i] + "_vs_its_quads",
                                             frame, quads, 0, 1.1, true});
    }
    benchratio::comparisons().push_back({"memory_after_20_rounds_vs_first", "BM_VisitEveryScreen:rss_after_20",
                                         "BM_VisitEveryScreen:rss_first", 0, 1.1});
    benchratio::comparisons().push_back({"texture_cache_after_20_rounds_vs_first", "BM_VisitEveryScreen:cache_after_20",
                                         "BM_VisitEveryScreen:cache_first", 0, 1.1});
    int rc = benchratio::runAndReport(argc, argv);
    gameHolder().reset();
    return rc;
}
