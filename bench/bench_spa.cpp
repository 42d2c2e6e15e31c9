// The spa's heaviest frame: the steamer dragged over the face with its stacked growths, its
// steam and the reward burst of the step before, against drawing the same quads alone; and a
// frame after 10 s of dragging the steamer against one after 1 s.
#include <chrono>
#include <cmath>
#include <memory>
#include <string>

#include "bench/ratio.h"
#include "engine/actions/scheduler.h"
#include "engine/backends/headless/headless.h"
#include "engine/backends/sdl/render_device.h"
#include "engine/render/draw_list.h"
#include "engine/scene/stage.h"
#include "game/app/GameApplication.h"
#include "game/spa/spa_screen_playarea.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60;

struct SpaGame {
    headless::Platform platform;
    GameApplication app;
    spa_screen_playarea* spa = nullptr;
    int moves = 0;
    static headless::Options options() {
        headless::Options o;
        o.resources = MF_RESOURCES_DIR;
        o.probeUrl = "http://127.0.0.1:9/";
        return o;
    }
    SpaGame() : platform(options()) { platform.launch(app); }
    Stage& stage() { return *platform.context().stage; }
    SdlRenderDevice& device() { return static_cast<SdlRenderDevice&>(platform.renderer()); }

    // A fresh spa at the steamer's step, the panel on its sixth page as the five slides leave
    // it, the lotion's reward burst just fired, and the steamer picked up from its icon.
    void steamer_in_hand() {
        stage().replaceScene(spa_screen_playarea::createScene());
        platform.frame();
        spa = dynamic_cast<spa_screen_playarea*>(stage().runningScene()->children().front());
        spa->tool_needto_use = 16;
        spa->tool_panel->setPosition(-5 * 768, 10);
        spa->complition_particle();
        Vec2 icon = spa->tool_panel->toWorldSpace(spa->steamer_icon->position());
        platform.press(icon.x, icon.y);
        platform.frame();
        moves = 0;
    }
    // One frame with the steamer moved on round the face; drawn when `draw`.
    void drag_frame(bool draw) {
        float a = float(moves++) * 0.08f;
        platform.move(384 + 150 * std::cos(a), 650 + 120 * std::sin(a));
        if (draw)
            stage().step(kDt, [&](DrawList& dl) { device().present(dl, stage().designSize()); });
        else
            stage().step(kDt);
    }
    void drag_for(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) drag_frame(false);
    }
};

std::unique_ptr<SpaGame>& holder() {
    static std::unique_ptr<SpaGame> g;
    return g;
}
SpaGame& game() {
    if (!holder()) holder() = std::make_unique<SpaGame>();
    return *holder();
}

// The heaviest moment: 3.4 s into the drag, the growths of every move so far still stacked on
// the drops, just before the first move's last growth ends and the step moves on.
constexpr float kHeaviest = 3.4f;
constexpr int kTimedFrames = 10;

// Times `frame` alone (manual time, per frame), kTimedFrames times after a fresh pick-up and
// `seconds` of dragging.
template <class Frame>
void time_after(benchmark::State& state, float seconds, Frame frame) {
    SpaGame& g = game();
    for (auto _ : state) {
        g.steamer_in_hand();
        g.drag_for(seconds);
        DrawList list;
        g.stage().drawRunning(list);
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kTimedFrames; ++i) frame(g, list);
        std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count() / kTimedFrames);
        state.counters["running_actions"] = double(g.stage().actions().size());
        state.counters["quads"] = double(list.size());
    }
}

void whole_frame(SpaGame& g, DrawList&) { g.drag_frame(true); }

void BM_SpaSteamerFrame(benchmark::State& state) { time_after(state, kHeaviest, whole_frame); }

// The same picture with the least work: the quads of that moment, captured, drawn again.
void BM_SpaSteamerQuadsOnly(benchmark::State& state) {
    time_after(state, kHeaviest, [](SpaGame& g, DrawList& list) { g.device().present(list, g.stage().designSize()); });
}

// A frame after a long drag against one after a short one: the stacked growths must not make
// a frame dearer the longer the child drags.
void BM_SpaSteamerFrameAfter(benchmark::State& state) { time_after(state, float(state.range(0)), whole_frame); }

}  // namespace

BENCHMARK(BM_SpaSteamerFrame)->UseManualTime()->Iterations(8)->Repetitions(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SpaSteamerQuadsOnly)->UseManualTime()->Iterations(8)->Repetitions(5)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchratio::interleaveByDefault(argc, argv);
    for (int seconds : {1, 10}) {
        std::string name = "BM_SpaSteamerFrameAfter" + std::to_string(seconds) + "s";
        benchmark::RegisterBenchmark(name.c_str(), BM_SpaSteamerFrameAfter)
            ->Arg(seconds)->UseManualTime()->Iterations(4)->Repetitions(5)->Unit(benchmark::kMillisecond);
    }
    benchratio::comparisons().push_back(
        {"spa_steamer_frame_vs_its_quads", "BM_SpaSteamerFrame", "BM_SpaSteamerQuadsOnly", 0, 1.1});
    benchratio::comparisons().push_back(
        {"spa_steamer_frame_after_10s_vs_after_1s", "BM_SpaSteamerFrameAfter10s", "BM_SpaSteamerFrameAfter1s", 0, 1.1});
    int rc = benchratio::runAndReport(argc, argv);
    holder().reset();
    return rc;
}
