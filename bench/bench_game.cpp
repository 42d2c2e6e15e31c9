// The game's screens against the bare SDL program (bench/bare.h) on the same renderer, each
// pair measured in turns: every screen's real frames in use, with their bursts running,
// against drawing the same recorded quads, frame by frame; start-up to the first frame
// against reading, decoding and drawing its pictures. Then the moments of play that must fit
// a frame: every screen's first entry, the dress-up's first build and the camera's frame.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/bare.h"
#include "bench/ratio.h"
#include "engine/backends/headless/headless.h"
#include "engine/backends/sdl/render_device.h"
#include "engine/core/ref.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture.h"
#include "engine/scene/stage.h"
#include "engine/services/http.h"
#include "game/dressup/Dressup_playarea.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/level_screen.h"
#include "game/photo/photo_view_playarea.h"
#include "tests/harness/game_driver.h"

using namespace eng;

namespace {

constexpr float kDt = 1.0f / 60;
using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

SdlRenderDevice& device(GameDriver& g) { return static_cast<SdlRenderDevice&>(g.platform.renderer()); }

// The runtime's work between frames (HTTP replies, the picture writer's reports, uploads of
// pictures decoded ahead), done here untimed: the frame-time checks measure it.
void betweenFrames(GameDriver& g) {
    Context& c = g.context();
    if (c.http) c.http->poll();
    if (c.pictures) c.pictures->poll();
    if (c.textures && c.textures->finishPreloads(false) > 0) c.textures->trim();
}

// One step of the stage drawn with the headless renderer, its quads recorded into `out`:
// the step's seconds, without the recording's.
double drawnStep(GameDriver& g, bare::Frame& out) {
    Stage& stage = *g.context().stage;
    double recording = 0;
    auto start = Clock::now();
    stage.step(kDt, [&](DrawList& dl) {
        device(g).present(dl, stage.designSize());
        auto r = Clock::now();
        out = bare::record(dl);
        recording = since(r);
    });
    double s = since(start) - recording;
    betweenFrames(g);
    return s;
}

// One whole runtime frame, drawn: what a child waits for.
double wholeFrame(GameDriver& g) {
    Stage& stage = *g.context().stage;
    auto start = Clock::now();
    g.platform.runtime().frame(kDt, [&](DrawList& dl) { device(g).present(dl, stage.designSize()); });
    return since(start);
}

// --- each screen in use ---------------------------------------------------------------

// A moment of a screen in use: from the screen just opened, `begin` brings it to the moment,
// then `frames` frames are measured, `during` giving the input before each.
struct Moment {
    const char* name;
    ScreenId screen;
    void (*begin)(GameDriver&);
    void (*during)(GameDriver&, int frame);
    int frames;
};

// The spa's first cream, dragged from its icon over the face, one move a frame.
Vec2 creamAt(int frame) {
    float t = std::min(1.0f, float(frame) / 240);
    return {140 + (380 - 140) * t, 230 + (860 - 230) * t};
}

const Moment kMoments[] = {
    // the title rocks, the girl blinks, the buttons pulse
    {"main_menu", ScreenId::MainMenu, [](GameDriver& g) { g.wait(0.5f); }, nullptr, 60},
    // the spa tile tapped: its burst, in the second before the switch
    {"activities", ScreenId::ActivitySelection, [](GameDriver& g) { g.wait(0.5f); g.tap(384, 600); }, nullptr, 45},
    // the cream dragged over the face, its growths spreading
    {"spa", ScreenId::Spa,
     [](GameDriver& g) {
         g.wait(1.0f);
         g.press(140, 230);
         for (int i = 0; i < 60; ++i) g.move(creamAt(i).x, creamAt(i).y);
     },
     [](GameDriver& g, int i) { g.platform.move(creamAt(60 + i).x, creamAt(60 + i).y); }, 60},
    // a lens put on, its burst running
    {"makeup", ScreenId::Makeup,
     [](GameDriver& g) {
         g.wait(1.0f);
         g.tap(150, 190);
         g.wait(1.2f);
         g.tap(715, 695);
     },
     nullptr, 50},
    // a hairstyle on, then another, its sparkles running
    {"dressup", ScreenId::Dressup,
     [](GameDriver& g) {
         g.wait(1.0f);
         g.tap(70, 560);
         g.wait(1.0f);
         g.tap(715, 530);
         g.wait(1.0f);
         g.tap(715, 650);
     },
     nullptr, 50},
    // a new background, then the camera: the popup open over the screen
    {"photo", ScreenId::PhotoView,
     [](GameDriver& g) {
         g.wait(1.0f);
         g.tap(85, 600);
         g.wait(0.9f);
         g.tap(85, 750);
         g.wait(0.7f);
     },
     nullptr, 50},
};
constexpr int kMomentCount = int(sizeof kMoments / sizeof *kMoments);

// One game for the screens, driven as a child would, through the tests' driver.
std::unique_ptr<GameDriver>& gameHolder() {
    static std::unique_ptr<GameDriver> g;
    return g;
}
GameDriver& game() {
    if (!gameHolder()) gameHolder() = std::make_unique<GameDriver>();
    return *gameHolder();
}

// The moment played from its screen on; each frame the game draws is drawn again by the bare
// program with the game's own textures on the same renderer, straight after it.
void BM_Screen(benchmark::State& state) {
    const Moment& m = kMoments[state.range(0)];
    GameDriver& g = game();
    SDL_Renderer* r = device(g).renderer();
    bare::Drawer drawer(r);
    bare::Pictures pictures(r, MF_RESOURCES_DIR);
    double gameTotal = 0, bareTotal = 0;
    int frames = 0;
    size_t quads = 0;
    for (auto _ : state) {
        if (!g.open(m.screen)) {
            state.SkipWithError("this screen cannot be reached");
            return;
        }
        g.wait(0.5f);  // past the openings' slides
        m.begin(g);
        double gameTime = 0;
        for (int i = 0; i < m.frames; ++i) {
            if (m.during) m.during(g, i);
            bare::Frame frame;
            gameTime += drawnStep(g, frame);
            bare::Picture known;
            for (const bare::RecordedQuad& q : frame) pictures.borrow(q, known);  // each file's colour, untimed
            auto start = Clock::now();
            drawer.present(frame, [&](const bare::RecordedQuad& q, bare::Picture& p) { return pictures.borrow(q, p); });
            bareTotal += since(start);
            quads = std::max(quads, frame.size());
        }
        gameTotal += gameTime;
        frames += m.frames;
        state.SetIterationTime(gameTime / m.frames);
    }
    state.counters["game"] = gameTotal / frames;
    state.counters["bare"] = bareTotal / frames;
    state.counters["quads"] = double(quads);
}

// --- start-up ---------------------------------------------------------------------------

// The main menu's first picture: its quads and their files, recorded once.
const bare::Frame& firstFrame() {
    static bare::Frame frame;
    if (!frame.empty()) return frame;
    GameDriver d(GameDriver::NotLaunched{});
    d.launch();
    DrawList list;
    d.context().stage->drawRunning(list);
    frame = bare::record(list);
    for (bare::RecordedQuad& q : frame) q.texture.reset();  // they go with this game
    return frame;
}

// The platform, the game's launch and its first frame built and drawn (the teardown is not
// timed); `decoded` is how many pictures the game had decoded by then.
double gameStartUp(size_t& decoded) {
    auto start = Clock::now();
    GameDriver d(GameDriver::NotLaunched{});
    d.platform.launch(d.app);
    Stage& stage = *d.context().stage;
    stage.step(kDt, [&](DrawList& dl) { device(d).present(dl, stage.designSize()); });
    double s = since(start);
    decoded = d.context().textures->textureCount();
    return s;
}

// The least work for the same picture: a software renderer on a surface of the same size,
// each file read, decoded and uploaded once, the quads drawn the best way.
double bareStartUp() {
    const bare::Frame& frame = firstFrame();
    auto start = Clock::now();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 768, 1024, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    double s;
    {
        bare::Pictures pictures(r, MF_RESOURCES_DIR);
        bare::Picture p;
        for (const std::string& f : bare::filesOf(frame)) pictures.load(f, p);
        bare::Drawer(r).present(frame, [&](const bare::RecordedQuad& q, bare::Picture& out) { return pictures.load(q.file, out); });
        s = since(start);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surface);
    return s;
}

// The two in turns, each first every other time.
void BM_StartUp(benchmark::State& state) {
    firstFrame();
    double gameTotal = 0, bareTotal = 0;
    int n = 0;
    size_t decoded = 0;
    for (auto _ : state) {
        double g, b;
        if (n % 2) {
            b = bareStartUp();
            g = gameStartUp(decoded);
        } else {
            g = gameStartUp(decoded);
            b = bareStartUp();
        }
        gameTotal += g;
        bareTotal += b;
        ++n;
        state.SetIterationTime(g);
    }
    state.counters["game"] = gameTotal / n;
    state.counters["bare"] = bareTotal / n;
    state.counters["files"] = double(bare::filesOf(firstFrame()).size());
    state.counters["decoded"] = double(decoded);  // by the game: more than "files" is work the frame does not show
}

// --- moments that must fit a frame --------------------------------------------------------

// A fresh game on its main menu, as long as a child looks at it before the first tap.
std::unique_ptr<GameDriver> freshGame() {
    auto g = std::make_unique<GameDriver>();
    g->wait(1.5f);
    return g;
}

// A tap on `target` held for one frame; the worst whole frame from its press until `done`
// holds and `after` frames more (at most `limit` frames). The frames are paced at 60 a second
// and take the pictures decoded ahead only as they are ready, as in a window: the switch has
// the real second after the tap to decode its screen's pictures, and no frame waits for them.
double worstFrameOfTap(GameDriver& g, const Node* target, const std::function<bool()>& done, int after,
                       int limit = 180) {
    Vec2 p = centre_on_screen(target);
    g.platform.runtime().setWaitForPreloads(false);
    g.platform.press(p.x, p.y);
    double worst = 0;
    int left = -1;
    auto next = Clock::now();
    for (int i = 0; i < limit && left != 0; ++i) {
        if (i == 1) g.platform.release(p.x, p.y);
        worst = std::max(worst, wholeFrame(g));
        if (left < 0 && done()) left = after;
        if (left > 0) --left;
        next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kDt));
        std::this_thread::sleep_until(next);
    }
    g.platform.runtime().setWaitForPreloads(true);
    return worst;
}

// The strip's tile of each activity, by page.
eng::Sprite* level_screen::* const kTiles[] = {&level_screen::spa_tile, &level_screen::makeup_tile,
                                               &level_screen::dress_tile, &level_screen::photo_tile};

// In a fresh game, from the main menu to the strip's page of activity `id` (Spa to
// PhotoView), as a child goes; the strip, or nullptr.
level_screen* toTile(GameDriver& g, ScreenId id) {
    g.tap_on(g.screen<HelloWorld>()->play_button);
    g.wait(1.0f);
    level_screen* strip = g.screen<level_screen>();
    for (int k = 0; strip && k < int(id) - int(ScreenId::Spa); ++k) {
        g.tap_on(strip->next_item);
        g.wait(0.6f);
    }
    return strip;
}

// A screen's first entry in a fresh game: the worst frame from the tap that leads there (play
// on the menu, or the activity's tile on the strip) until it has shown for two frames.
double firstEntry(ScreenId id) {
    std::unique_ptr<GameDriver> g = freshGame();
    const std::string from = id == ScreenId::ActivitySelection ? "HelloWorld" : "level_screen";
    auto shows = [&] {
        Scene* s = g->scene();
        return s && s->name() != from && !g->context().stage->hasPendingScene();
    };
    if (id == ScreenId::ActivitySelection) return worstFrameOfTap(*g, g->screen<HelloWorld>()->play_button, shows, 2);
    level_screen* strip = toTile(*g, id);
    if (!strip) return -1;
    double worst = worstFrameOfTap(*g, strip->*kTiles[int(id) - int(ScreenId::Spa)], shows, 2);
    return g->screen<level_screen>() ? -1 : worst;
}

void BM_FirstEntry(benchmark::State& state) {
    for (auto _ : state) {
        double worst = firstEntry(ScreenId(state.range(0)));
        if (worst < 0) {
            state.SkipWithError("this screen cannot be reached");
            return;
        }
        state.SetIterationTime(worst);
        state.counters["worst"] = worst;
        state.counters["frame"] = kDt;
    }
}

// The dress-up's first build in a fresh game, its pictures decoded ahead by the strip as in
// play: the build alone, a moment before the switch would make it.
void BM_DressupFirstBuild(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<GameDriver> g = freshGame();
        level_screen* strip = toTile(*g, ScreenId::Dressup);
        g->tap_on(strip->dress_tile);
        g->wait(0.9f);  // the switch comes at 1.0 s
        auto start = Clock::now();
        RefPtr<Scene> built(Dressup_playarea::createScene());
        state.SetIterationTime(since(start));
    }
}

// The camera in a fresh game's photo view: the worst frame from the tap until the popup has
// grown (0.6 s).
void BM_CameraFrame(benchmark::State& state) {
    for (auto _ : state) {
        std::unique_ptr<GameDriver> g = freshGame();
        if (!g->open(ScreenId::PhotoView)) {
            state.SkipWithError("the photo view cannot be reached");
            return;
        }
        g->wait(1.0f);
        auto* photo = g->screen<photo_view_playarea>();
        state.SetIterationTime(worstFrameOfTap(*g, photo->camera_button, [&] { return photo->photo_sprite != nullptr; }, 40));
    }
}

}  // namespace

int main(int argc, char** argv) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchratio::interleaveByDefault(argc, argv);
    auto& c = benchratio::comparisons();
    for (int m = 0; m < kMomentCount; ++m) {
        std::string name = std::string("BM_Screen/") + kMoments[m].name;
        benchmark::RegisterBenchmark(name.c_str(), BM_Screen)->Arg(m)->UseManualTime()->Iterations(2)->Repetitions(7)->Unit(benchmark::kMillisecond);
        c.push_back({std::string("screen_frame_") + kMoments[m].name + "_vs_bare_sdl", name + ":game", name + ":bare", 0, 1.1, true});
    }
    benchmark::RegisterBenchmark("BM_StartUp", BM_StartUp)->UseManualTime()->Iterations(4)->Repetitions(7)->Unit(benchmark::kMillisecond);
    c.push_back({"start_up_to_first_frame_vs_bare_sdl", "BM_StartUp:game", "BM_StartUp:bare", 0, 1.2, true});

    const struct { const char* name; ScreenId id; } entries[] = {
        {"activities", ScreenId::ActivitySelection}, {"spa", ScreenId::Spa}, {"makeup", ScreenId::Makeup},
        {"dressup", ScreenId::Dressup}, {"photo", ScreenId::PhotoView}};
    for (const auto& e : entries) {
        std::string name = std::string("BM_FirstEntry/") + e.name;
        benchmark::RegisterBenchmark(name.c_str(), BM_FirstEntry)->Arg(int(e.id))->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
        // The median of the five entries, not the best: a first entry must be quick every time.
        // (A decoder that slept through the tile tap once made three or four entries in five
        // decode a whole screen in their first frame, and the best entry hid it.)
        c.push_back({std::string("first_entry_") + e.name + "_worst_frame_vs_frame", name + ":worst", name + ":frame", 0,
                     1.0, true});
    }
    benchmark::RegisterBenchmark("BM_DressupFirstBuild", BM_DressupFirstBuild)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
    c.push_back({"dressup_first_build_vs_frame", "BM_DressupFirstBuild", "", kDt, 1.0});
    benchmark::RegisterBenchmark("BM_CameraFrame", BM_CameraFrame)->UseManualTime()->Iterations(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
    c.push_back({"camera_worst_frame_vs_frame", "BM_CameraFrame", "", kDt, 2.0});

    int rc = benchratio::runAndReport(argc, argv);
    gameHolder().reset();
    return rc;
}
