// The game's screens: each screen's frame against drawing the same quads directly, and memory
// after visiting every screen many times against after the first visit.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "bench/ratio.h"
#include "engine/backends/headless/headless.h"
#include "engine/backends/sdl/render_device.h"
#include "engine/core/files.h"
#include "engine/core/ref.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "game/app/GameApplication.h"
#include "tests/harness/game_driver.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60;

// One game for the whole run, driven as a child would, through the tests' driver.
std::unique_ptr<GameDriver>& gameHolder() {
    static std::unique_ptr<GameDriver> g;
    return g;
}

GameDriver& game() {
    if (!gameHolder()) gameHolder() = std::make_unique<GameDriver>();
    return *gameHolder();
}

// The screens measured, in order; false from reach() when a screen is not built yet.
const char* const kScreens[] = {"main_menu", "activities", "spa", "makeup", "dressup", "photo"};
const ScreenId kScreenIds[] = {ScreenId::MainMenu, ScreenId::ActivitySelection, ScreenId::Spa,
                               ScreenId::Makeup, ScreenId::Dressup, ScreenId::PhotoView};

bool reach(int i) {
    bool there = game().open(kScreenIds[i]);
    game().wait(0.5f);  // past the openings' slides
    return there;
}

void BM_ScreenFrame(benchmark::State& state) {
    if (!reach(int(state.range(0)))) {
        state.SkipWithError("this screen is not built yet");
        return;
    }
    GameDriver& g = game();
    auto& dev = static_cast<SdlRenderDevice&>(g.platform.renderer());
    Stage& stage = *g.context().stage;
    for (auto _ : state) stage.step(kDt, [&](DrawList& dl) { dev.present(dl, stage.designSize()); });
}

// The same picture with the least work: the screen's quads, captured once, drawn again.
void BM_ScreenQuadsOnly(benchmark::State& state) {
    if (!reach(int(state.range(0)))) {
        state.SkipWithError("this screen is not built yet");
        return;
    }
    GameDriver& g = game();
    auto& dev = static_cast<SdlRenderDevice&>(g.platform.renderer());
    DrawList list;
    g.context().stage->drawRunning(list);
    for (auto _ : state) dev.present(list, g.context().stage->designSize());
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
    GameDriver& g = game();
    auto round = [&] {
        for (ScreenId id : {ScreenId::Spa, ScreenId::Makeup, ScreenId::Dressup, ScreenId::PhotoView}) g.open(id);
        g.open(ScreenId::MainMenu);
        ReleasePool::drain();
        // A round here takes milliseconds, not the half minute of a child's: let the pictures
        // it preloaded land in the cache, as they would have long before the round ended.
        g.platform.context().textures->finishPreloads(true);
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

// The main menu's first picture: its quads, each with the file its texture came from ("" for
// flat colour), recorded once.
struct RecordedQuad {
    std::string file;
    Quad quad;
};

const std::vector<RecordedQuad>& firstFrame() {
    static std::vector<RecordedQuad> quads;
    if (!quads.empty()) return quads;
    GameDriver d(GameDriver::NotLaunched{});
    d.launch();
    DrawList list;
    d.context().stage->drawRunning(list);
    for (const Quad& q : list.quads()) quads.push_back({q.texture ? q.texture->file() : "", q});
    return quads;
}

// Start-up to the first frame on screen: the platform, the game's launch, the first frame
// built and drawn.
void BM_StartUpToFirstFrame(benchmark::State& state) {
    firstFrame();
    for (auto _ : state) {
        GameDriver d(GameDriver::NotLaunched{});
        d.platform.launch(d.app);
        auto& dev = static_cast<SdlRenderDevice&>(d.platform.renderer());
        Stage& stage = *d.context().stage;
        stage.step(kDt, [&](DrawList& dl) { dev.present(dl, stage.designSize()); });
    }
}

// The least work for the same first picture: read, decode and upload each of its files once,
// then draw its quads straight from the recording with the same renderer.
void BM_BareFirstFrame(benchmark::State& state) {
    const std::vector<RecordedQuad>& recorded = firstFrame();
    for (auto _ : state) {
        auto dev = SdlRenderDevice::createSoftware(768, 1024);
        SDL_Renderer* r = dev->renderer();
        std::map<std::string, SDL_Texture*> textures;
        for (const RecordedQuad& q : recorded) {
            if (q.file.empty() || textures.count(q.file)) continue;
            auto bytes = readWholeFile(std::string(MF_RESOURCES_DIR) + "/" + q.file);
            Image img;
            SDL_Texture* t = nullptr;
            if (bytes && dev->decode(*bytes, img)) {
                t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
                SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
                SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            }
            textures[q.file] = t;
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        for (const RecordedQuad& rq : recorded) {
            SDL_Texture* t = rq.file.empty() ? nullptr : textures[rq.file];
            if (!rq.file.empty() && !t) continue;
            SDL_Vertex v[4];
            for (int k = 0; k < 4; ++k) {
                v[k].position = {rq.quad.corners[k].x, 1024 - rq.quad.corners[k].y};
                v[k].tex_coord = {rq.quad.uv[k].x, rq.quad.uv[k].y};
                v[k].color = {Uint8(rq.quad.color.r * 255), Uint8(rq.quad.color.g * 255), Uint8(rq.quad.color.b * 255),
                              Uint8(rq.quad.color.a * 255)};
            }
            if (!t) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
            SDL_RenderGeometry(r, t, v, 4, idx, 6);
        }
        SDL_RenderPresent(r);
        for (auto& [f, t] : textures)
            if (t) SDL_DestroyTexture(t);
        state.counters["files"] = double(textures.size());
    }
}

}  // namespace

BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(3);
BENCHMARK(BM_BareFirstFrame)->Unit(benchmark::kMillisecond)->Repetitions(3);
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
    benchratio::comparisons().push_back({"start_up_to_first_frame_vs_bare_sdl", "BM_StartUpToFirstFrame",
                                         "BM_BareFirstFrame", 0, 1.2});
    benchratio::comparisons().push_back({"memory_after_20_rounds_vs_first", "BM_VisitEveryScreen:rss_after_20",
                                         "BM_VisitEveryScreen:rss_first", 0, 1.1});
    benchratio::comparisons().push_back({"texture_cache_after_20_rounds_vs_first", "BM_VisitEveryScreen:cache_after_20",
                                         "BM_VisitEveryScreen:cache_first", 0, 1.1});
    int rc = benchratio::runAndReport(argc, argv);
    gameHolder().reset();
    return rc;
}
