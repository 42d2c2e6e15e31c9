// The makeup table in use: its frame with a finished look and a category open, against drawing
// the same quads directly; and the texture cache after every one of the eighty looks has been
// put on twenty times, against its budget and against after the first time.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

#include "bench/ratio.h"
#include "engine/backends/headless/headless.h"
#include "engine/backends/sdl/render_device.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "game/app/GameApplication.h"
#include "game/makeup/Makeup_screen_playarea.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60;
using M = Makeup_screen_playarea;

// The categories as a child reaches them: the bar page of the button, its items.
struct Category {
    Sprite* M::*button;
    Sprite* (M::*items)[11];
    int bar_page;
};
const Category kCategories[] = {
    {&M::lens_button, &M::lens_items, 1},         {&M::eye_lash_button, &M::eye_lash_items, 1},
    {&M::eye_shadow_button, &M::eye_shadow_items, 1}, {&M::hair_button, &M::hair_items, 2},
    {&M::lips_button, &M::lips_items, 2},         {&M::blusher_button, &M::blusher_items, 2},
    {&M::earring_button, &M::earring_items, 3},   {&M::necklace_button, &M::necklace_items, 3},
};

// One game on the makeup table, reached from the main menu as a child would.
struct Table {
    headless::Platform platform;
    GameApplication app;
    static headless::Options options() {
        headless::Options o;
        o.resources = MF_RESOURCES_DIR;
        o.probeUrl = "http://127.0.0.1:9/";
        return o;
    }
    explicit Table(size_t budget = 0) : platform(options()) {
        platform.launch(app);
        if (budget) platform.context().textures->setBudget(budget);
        platform.advance(1.5f);
        platform.tap(384, 200);  // play
        platform.advance(1.5f);
        platform.tap(700, 220);  // the strip's second page
        platform.advance(1.0f);
        platform.tap(384, 600);  // the makeup tile
        platform.advance(2.0f);
    }
    Stage& stage() { return *platform.context().stage; }
    M* screen() {
        Scene* s = stage().runningScene();
        return s && !s->children().empty() ? dynamic_cast<M*>(s->children().front()) : nullptr;
    }
    // A tap on a sprite of the screen (the screen's own coordinates are the scene's).
    void tap(const Node* n) {
        if (n) platform.tap(n->position().x, n->position().y);
    }
    // Every category opened and its ten looks put on, each after the reward's lock.
    bool every_look() {
        for (const Category& c : kCategories) {
            M* m = screen();
            if (!m) return false;
            while (m->bottom_page < c.bar_page) tap(m->bottom_next);
            while (m->bottom_page > c.bar_page) tap(m->bottom_back);
            tap(m->*c.button);
            platform.advance(0.9f);
            for (int i = 1; i <= 10; ++i) {
                if (i == 6) {
                    tap(m->side_next);
                    platform.advance(0.9f);
                }
                tap((m->*c.items)[i]);
                platform.advance(0.72f);
            }
        }
        return screen() != nullptr;
    }
    // The bytes of the textures the scene shows now.
    double shown_bytes() {
        std::set<Texture*> shown;
        std::function<void(Node*)> walk = [&](Node* n) {
            if (auto* s = dynamic_cast<Sprite*>(n))
                if (s->texture()) shown.insert(s->texture());
            for (Node* c : n->children()) walk(c);
        };
        if (Scene* s = stage().runningScene()) walk(s);
        double bytes = 0;
        for (Texture* t : shown) bytes += double(t->bytes());
        return bytes;
    }
};

// The look put on twenty times over; the cache held after the first round and after the last.
void lookRounds(benchmark::State& state, size_t budget) {
    for (auto _ : state) {
        Table t(budget);
        if (!t.every_look()) {
            state.SkipWithError("the makeup table did not open");
            return;
        }
        TextureCache& cache = *t.platform.context().textures;
        state.counters["cache_first"] = double(cache.bytesHeld());
        for (int round = 1; round < 20; ++round) t.every_look();
        t.platform.advance(3.0f);  // the last bursts end
        state.counters["cache_after_20"] = double(cache.bytesHeld());
        state.counters["budget"] = double(cache.budget());
        state.counters["budget_and_shown"] = double(cache.budget()) + t.shown_bytes();
        state.counters["looks"] = double(t.platform.audio().effectCount("texture_change.mp3"));
    }
}
// With the game's own budget, and with one so small that the cache must let looks go.
void BM_MakeupLooksGameBudget(benchmark::State& state) { lookRounds(state, 0); }
void BM_MakeupLooksTightBudget(benchmark::State& state) { lookRounds(state, 24u << 20); }

// The table with a finished look and the necklace page open, every burst ended.
std::unique_ptr<Table>& inUse() {
    static std::unique_ptr<Table> t;
    if (!t) {
        t = std::make_unique<Table>();
        t->every_look();
        t->platform.advance(3.0f);
    }
    return t;
}

void BM_MakeupFrameInUse(benchmark::State& state) {
    Table& t = *inUse();
    auto& dev = static_cast<SdlRenderDevice&>(t.platform.renderer());
    for (auto _ : state) t.stage().step(kDt, [&](DrawList& dl) { dev.present(dl, t.stage().designSize()); });
}

void BM_MakeupQuadsInUse(benchmark::State& state) {
    Table& t = *inUse();
    auto& dev = static_cast<SdlRenderDevice&>(t.platform.renderer());
    DrawList list;
    t.stage().drawRunning(list);
    for (auto _ : state) dev.present(list, t.stage().designSize());
    state.counters["quads"] = double(list.size());
}

}  // namespace

BENCHMARK(BM_MakeupFrameInUse)->Unit(benchmark::kMillisecond)->Repetitions(3)->MinTime(0.3);
BENCHMARK(BM_MakeupQuadsInUse)->Unit(benchmark::kMillisecond)->Repetitions(3)->MinTime(0.3);
BENCHMARK(BM_MakeupLooksGameBudget)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(BM_MakeupLooksTightBudget)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto& c = benchratio::comparisons();
    c.push_back({"screen_frame_makeup_in_use_vs_its_quads", "BM_MakeupFrameInUse", "BM_MakeupQuadsInUse", 0, 1.1});
    c.push_back({"texture_cache_after_80_looks_x20_vs_budget", "BM_MakeupLooksGameBudget:cache_after_20",
                 "BM_MakeupLooksGameBudget:budget", 0, 1.0});
    c.push_back({"texture_cache_small_budget_after_80_looks_x20_vs_first", "BM_MakeupLooksTightBudget:cache_after_20",
                 "BM_MakeupLooksTightBudget:cache_first", 0, 1.1});
    c.push_back({"texture_cache_small_budget_after_80_looks_x20_vs_budget_and_shown",
                 "BM_MakeupLooksTightBudget:cache_after_20", "BM_MakeupLooksTightBudget:budget_and_shown", 0, 1.0});
    int rc = benchratio::runAndReport(argc, argv);
    inUse().reset();
    return rc;
}
