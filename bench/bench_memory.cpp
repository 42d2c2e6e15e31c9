// Memory over many rounds of play, in a process of its own so that the first round is truly
// the first: the process's resident memory, and the texture cache with the photos' textures,
// after twenty rounds against after one. A round plays every screen as a child does: the
// spa's first cream, looks put on at the makeup table and in the wardrobe, backgrounds
// changed and two photos taken.
#include <SDL.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/ratio.h"
#include "engine/backends/headless/headless.h"
#include "engine/core/ref.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture.h"
#include "game/app/GameApplication.h"

using namespace eng;

namespace {

// One round from the main menu and back to it; each visit ends with back keys, which always
// lead to the main menu. (Like the demo's tour in places, apart on purpose: apps/demo_script.h.)
const char* const kRound = R"(wait 1.2
tap 384 200
wait 1.5
tap 384 600
wait 2.0
drag 140 230 380 860 4.0
wait 1.1
back
wait 1.2
back
wait 1.2
back
wait 1.2

tap 384 200
wait 1.5
tap 700 220
wait 1.0
tap 384 600
wait 2.0
tap 150 190
wait 1.2
tap 715 695
wait 1.0
tap 735 310
wait 0.3
tap 150 200
wait 1.2
tap 715 925
wait 1.0
tap 380 230
wait 1.2
tap 715 810
wait 2.0
back
wait 1.2
back
wait 1.2
back
wait 1.2

tap 384 200
wait 1.5
tap 700 220
wait 1.0
tap 700 220
wait 1.0
tap 384 600
wait 2.0
tap 70 820
wait 1.2
tap 715 620
wait 1.5
tap 70 560
wait 1.2
tap 715 530
wait 1.5
tap 70 690
wait 1.0
tap 715 750
wait 1.5
back
wait 1.2
back
wait 1.2
back
wait 1.2

tap 384 200
wait 1.5
tap 700 220
wait 1.0
tap 700 220
wait 1.0
tap 700 220
wait 1.0
tap 384 600
wait 2.0
tap 85 600
wait 0.9
tap 85 600
wait 0.9
tap 85 750
wait 0.8
tap 610 950
wait 0.8
tap 85 600
wait 0.9
tap 85 750
wait 0.8
tap 100 900
wait 0.5
back
wait 1.2
back
wait 1.2
back
wait 1.2
)";

long residentBytes() {
    std::ifstream in("/proc/self/statm");
    long pages = 0, resident = 0;
    in >> pages >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Twenty rounds in a fresh game; the cache's budget `budget` (0: the game's own). `name`
// labels the printed curve.
void rounds(benchmark::State& state, size_t budget, const char* name) {
    for (auto _ : state) {
        headless::Options o;
        o.resources = MF_RESOURCES_DIR;
        o.probeUrl = "http://127.0.0.1:9/";
        headless::Platform p(o);
        GameApplication app;
        p.launch(app);
        TextureCache& cache = *p.context().textures;
        if (budget) cache.setBudget(budget);
        // A round here takes a second, not a child's minutes: let the photos it took be
        // written, as they would have been long before the next one.
        auto round = [&] {
            headless::RunResult r = headless::runScript(p, kRound, "");
            ReleasePool::drain();
            p.runtime().pictures().flush();
            return r.status == 0;
        };
        if (!round()) {
            state.SkipWithError("a round did not play");
            return;
        }
        state.counters["rss_first"] = double(residentBytes());
        state.counters["cache_first"] = double(cache.bytesHeld());
        // The curve shows a leak (a steady climb) apart from memory held once (a step).
        std::string curve;
        auto mark = [&] {
            char mib[16];
            std::snprintf(mib, sizeof mib, " %.1f", double(residentBytes()) / (1 << 20));
            curve += mib;
        };
        mark();
        for (int i = 1; i < 20; ++i) {
            round();
            mark();
        }
        std::printf("%s: resident MiB after each round:%s\n", name, curve.c_str());
        state.counters["rss_after_20"] = double(residentBytes());
        state.counters["cache_after_20"] = double(cache.bytesHeld());
        state.counters["budget"] = double(cache.budget());
        state.counters["photos"] = double(p.runtime().pictures().writes());
        state.counters["looks"] = double(p.audio().effectCount("texture_change.mp3"));
    }
}

// The game's own budget: what the process holds after twenty rounds.
void BM_Rounds(benchmark::State& state) { rounds(state, 0, "BM_Rounds"); }
// A budget that the first round meets, so that the cache must let pictures go every round.
void BM_RoundsWithTheBudgetMet(benchmark::State& state) { rounds(state, 48u << 20, "BM_RoundsWithTheBudgetMet"); }

}  // namespace

// In this order, without interleaving: the game's budget first, in the fresh process.
BENCHMARK(BM_Rounds)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_RoundsWithTheBudgetMet)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto& c = benchratio::comparisons();
    c.push_back({"memory_after_20_rounds_vs_first", "BM_Rounds:rss_after_20", "BM_Rounds:rss_first", 0, 1.1});
    c.push_back({"texture_cache_after_20_rounds_vs_first", "BM_RoundsWithTheBudgetMet:cache_after_20",
                 "BM_RoundsWithTheBudgetMet:cache_first", 0, 1.1});
    c.push_back({"texture_cache_after_20_rounds_vs_budget", "BM_RoundsWithTheBudgetMet:cache_after_20",
                 "BM_RoundsWithTheBudgetMet:budget", 0, 1.0});
    return benchratio::runAndReport(argc, argv);
}
