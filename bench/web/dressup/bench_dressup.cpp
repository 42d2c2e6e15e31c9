// The dress-up's frame in a browser, with bursts: the web platform's whole frame (input,
// timers, actions, particles, the draw list and its drawing) against the bare SDL web loop
// drawing the same quads, frame for frame, in the same page, canvas and renderer. Page frames
// take turns: an engine frame, then (to tell the drawing from the rest) the engine's renderer
// drawing that frame's quads again, then the bare loop drawing them with the least work: one
// SDL_RenderGeometry for each run of quads with one texture and blend mode, and
// SDL_RenderPresent; then the bare loop leaving out the quads that lie wholly off the screen,
// as the engine's device does, first making again the vertices of the quads that changed
// since the frame before (the bursts' particles, the pulsing button), as a bare program drawing
// this frame must, keeping the rest: timed with that making and, for comparison, without.
//
// Two rounds: "submitted" times each frame until its drawing has been handed to WebGL (the
// work of the page's own thread); "drawn" also waits for the browser to have drawn it (the
// read of one pixel waits for the whole picture), the same for every side. A round is a few
// runs; a run is a few blocks of frames and keeps each side's best block, as a busy machine
// slows some blocks; the round's figures are the median of its runs. The page reads
// window.benchDressup: {phase, rounds: {submitted, drawn}: {engineMs, rendererMs, bareMs,
// bareShownMs, bareRebuiltMs, ratio, ratioMin, ratioMax, ratioShown, ratioRebuilt, runs, frames,
// quads, batches, shownQuads, shownBatches, movedQuads, buildMs, rebuildMs}, warmFrames, unlikeFrames, error} (the times
// are the runs' medians, ms; movedQuads, the quads a frame unlike the frame before's at their
// place, buildMs, the bare loop's making of its vertices from the engine's quads, which
// its own side leaves out, and rebuildMs, the part of that which the on-screen reference
// makes again inside its timing, are means a frame; unlikeFrames counts the engine frames whose
// drawing differs from the same frame drawn afresh).
#include <GLES2/gl2.h>
#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/backends/sdl/render_device.h"
#include "engine/backends/web/web_platform.h"
#include "engine/core/app.h"
#include "engine/input/input.h"
#include "engine/input/script.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/input/script_layout.h"
#include "engine/scene/stage.h"
#include "game/app/GameApplication.h"

namespace {

// From the main menu to the dress-up, its dresses open: the strip's third page, its tile.
const char* const kReach = R"(wait 1.0
tap 384 200
wait 1.0
tap 700 220
wait 0.8
tap 700 220
wait 0.8
tap 384 600
wait 2.0
tap 70 820
wait 1.2
)";
// The dresses on show, tapped in turn: each choice fires the celebration's burst.
const float kItemYs[] = {754, 624, 504, 384, 264};
constexpr int kTapEvery = 66;     // frames: past the 1.0 s input lock of a choice
constexpr int kWarmFrames = 120;  // engine frames before the first round (bursts under way)

struct Batch {
    SDL_Texture* texture;
    SDL_BlendMode mode;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

// BareRebuilt is no turn of its own: BareShown's turn makes the changed vertices again, then
// draws; its drawing alone counts for BareShown, the whole turn for BareRebuilt.
enum Side { Engine, Renderer, Bare, BareShown, BareRebuilt, Sides };
using Times = std::array<double, Sides>;  // ms, one a side

struct Round {
    const char* name;
    bool wait;                // for the picture to be drawn
    std::vector<Side> sides;  // the turns, in order, from the engine's
    int runs;
    int blocks;  // a run's, of kBlockFrames engine frames (and as many of each other side)
    Times best{}, sum{};      // the run's best block's mean; the block under way's sum
    std::vector<Times> results;  // each run's best blocks
    int frames = 0, block = 0;
    double quads = 0, batches = 0, shownQuads = 0, shownBatches = 0;
    double movedQuads = 0, buildMs = 0;  // sums over the frames
    double rebuildMs = 0;                // the on-screen reference's making of the changed vertices, summed
};
constexpr int kBlockFrames = 40;

struct Bench {
    eng::web::WebPlatform* platform = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_BlendMode premultiplied = SDL_BLENDMODE_BLEND;
    std::vector<eng::ScriptFrame> plan;
    size_t next = 0;
    std::vector<Batch> batches, shownBatches;  // every recorded quad; the on-screen ones
    size_t shownQuads = 0;
    // The on-screen quads unlike the one at their place the frame before: where their vertices
    // go in shownBatches, and the quad.
    struct Stale {
        size_t batch, vertex;
        const eng::Quad* quad;
    };
    std::vector<Stale> stale;
    float sx = 1, sy = 1, height = 0;  // design units to the canvas's pixels
    eng::DrawList list, before;  // the last engine frame's quads, and the frame's before
    size_t movedQuads = 0;       // of the last frame, unlike the one at its place the frame before
    int unlikeFrames = 0;        // engine frames whose drawing differs from one made afresh
    enum { Launching, Reaching, Measuring, Done } phase = Launching;
    Round rounds[2] = {{"submitted", false, {Engine, Renderer, Bare, BareShown}, 5, 5},
                       {"drawn", true, {Engine, Bare}, 3, 3}};
    int round = 0;
    long long engineFrames = 0;  // in the measuring phase, warm-up included
    size_t turn = 0;      // into the round's sides
    bool counts = false;  // the cycle of turns under way is measured
    int taps = 0;
} bench;

eng::Context& context() { return bench.platform->context(); }

void fail(const char* what) {
    EM_ASM({
        window.benchDressup.error = UTF8ToString($0);
        console.error('bench_dressup: ' + window.benchDressup.error);
    }, what);
    bench.phase = Bench::Done;
}

// True when the quad lies wholly beyond one edge of the design space: it shows nothing.
bool offScreen(const eng::Quad& q, eng::Size design) {
    bool left = true, right = true, below = true, above = true;
    for (const eng::Vec2& c : q.corners) {
        left &= c.x <= 0;
        right &= c.x >= design.width;
        below &= c.y <= 0;
        above &= c.y >= design.height;
    }
    return left || right || below || above;
}

// A quad's four vertices in the canvas's pixels, Y down.
void toVertices(const eng::Quad& q, SDL_Vertex* out) {
    const auto byte = [](float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const SDL_Color c = {byte(q.color.r), byte(q.color.g), byte(q.color.b), byte(q.color.a)};
    for (int k = 0; k < 4; ++k)
        out[k] = {{q.corners[k].x * bench.sx, (bench.height - q.corners[k].y) * bench.sy}, c, {q.uv[k].x, q.uv[k].y}};
}

// The quads the running scene shows now, as the bare loop draws them: pixels of the canvas,
// Y down, one batch a run of one texture and blend mode; every one of them, and those on the
// screen.
void record() {
    eng::DrawList& list = bench.list;
    eng::Stage& stage = *context().stage;
    std::swap(bench.list, bench.before);
    list.clear();
    stage.drawRunning(list);
    // The frame the engine drew, copying what did not change, is this frame drawn afresh.
    const eng::DrawList& drawn = stage.lastFrame();
    if (drawn.size() != list.size() ||
        (list.size() && std::memcmp(drawn.quads().data(), list.quads().data(), list.size() * sizeof(eng::Quad)) != 0))
        ++bench.unlikeFrames;
    // What a bare program would have to work out again this frame: the quads that moved.
    std::vector<bool> moved(list.size());
    bench.movedQuads = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        const eng::Quad* was = i < bench.before.size() ? &bench.before.quads()[i] : nullptr;
        moved[i] = !was || std::memcmp(was, &list.quads()[i], sizeof(eng::Quad)) != 0;
        bench.movedQuads += moved[i];
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(bench.renderer, &w, &h);
    const eng::Size design = stage.designSize();
    bench.sx = float(w) / design.width;
    bench.sy = float(h) / design.height;
    bench.height = design.height;
    bench.batches.clear();
    bench.shownBatches.clear();
    bench.stale.clear();
    bench.shownQuads = 0;
    const auto add = [&](std::vector<Batch>& batches, const eng::Quad& q, SDL_Texture* t, SDL_BlendMode mode) {
        if (batches.empty() || batches.back().texture != t || batches.back().mode != mode)
            batches.push_back({t, mode, {}, {}});
        Batch& b = batches.back();
        const int base = int(b.vertices.size());
        b.vertices.resize(b.vertices.size() + 4);
        toVertices(q, &b.vertices[size_t(base)]);
        for (int k : {0, 1, 2, 0, 2, 3}) b.indices.push_back(base + k);
    };
    for (size_t i = 0; i < list.size(); ++i) {
        const eng::Quad& q = list.quads()[i];
        SDL_Texture* t = q.texture ? static_cast<SDL_Texture*>(q.texture->handle()) : nullptr;
        if (q.texture && !t) continue;
        SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
        switch (q.blend) {
            case eng::BlendMode::Additive: mode = SDL_BLENDMODE_ADD; break;
            case eng::BlendMode::Multiply: mode = SDL_BLENDMODE_MOD; break;
            case eng::BlendMode::Premultiplied: mode = bench.premultiplied; break;
            case eng::BlendMode::Alpha: break;
        }
        add(bench.batches, q, t, mode);
        if (offScreen(q, design)) continue;
        add(bench.shownBatches, q, t, mode);
        ++bench.shownQuads;
        if (moved[i]) bench.stale.push_back({bench.shownBatches.size() - 1, bench.shownBatches.back().vertices.size() - 4, &q});
    }
}

// The least a bare program drawing this frame must do before drawing it: make again the
// vertices of the quads that changed since the frame before (it keeps the others as made).
void rebuildStale() {
    for (const Bench::Stale& s : bench.stale) toVertices(*s.quad, &bench.shownBatches[s.batch].vertices[s.vertex]);
}

void bareFrame(const std::vector<Batch>& batches) {
    SDL_SetRenderTarget(bench.renderer, nullptr);
    SDL_SetRenderDrawColor(bench.renderer, 0, 0, 0, 255);
    SDL_RenderClear(bench.renderer);
    for (const Batch& b : batches) {
        if (b.texture) SDL_SetTextureBlendMode(b.texture, b.mode);
        else SDL_SetRenderDrawBlendMode(bench.renderer, b.mode);
        SDL_RenderGeometry(bench.renderer, b.texture, b.vertices.data(), int(b.vertices.size()), b.indices.data(),
                           int(b.indices.size()));
    }
    SDL_RenderPresent(bench.renderer);
}

// One group of the plan's commands and its frame; false while the game waits for a package.
bool reachStep() {
    if (bench.next >= bench.plan.size()) return true;
    eng::InputDispatcher& input = *context().input;
    const eng::ScriptFrame& f = bench.plan[bench.next];
    static bool applied = false;
    if (!applied) {
        for (const eng::ScriptCommand& c : f.ops) {
            if (c.kind == eng::ScriptCommand::Press) input.touchBegan(0, {c.a, c.b});
            if (c.kind == eng::ScriptCommand::Move) input.touchMoved(0, {c.a, c.b});
            if (c.kind == eng::ScriptCommand::Release) input.touchEnded(0, {c.a, c.b});
        }
        applied = true;
    }
    if (f.stepsFrame && bench.platform->step(1) == 0) return false;
    applied = false;
    ++bench.next;
    return true;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void publish() {
    EM_ASM({ window.benchDressup.phase = UTF8ToString($0); },
           bench.phase == Bench::Done ? "done" : bench.phase == Bench::Measuring ? "measuring" : "reaching");
    for (const Round& r : bench.rounds) {
        if (r.results.empty()) continue;
        Times mid{};
        std::vector<double> ratios, shown, rebuilt;
        for (int side = 0; side < Sides; ++side) {
            std::vector<double> v;
            for (const Times& t : r.results) v.push_back(t[side]);
            mid[side] = median(v);
        }
        for (const Times& t : r.results) {
            ratios.push_back(t[Engine] / t[Bare]);
            if (t[BareShown] > 0) shown.push_back(t[Engine] / t[BareShown]);
            if (t[BareRebuilt] > 0) rebuilt.push_back(t[Engine] / t[BareRebuilt]);
        }
        EM_ASM({
            window.benchDressup.rounds[UTF8ToString($0)] = ({engineMs: $1, rendererMs: $2 || null, bareMs: $3,
                bareShownMs: $4 || null, ratio: $5, ratioMin: $6, ratioMax: $7, ratioShown: $8 || null, runs: $9,
                frames: $10, quads: $11, batches: $12, shownQuads: $13, shownBatches: $14});
        }, r.name, mid[Engine], mid[Renderer], mid[Bare], mid[BareShown], median(ratios),
           *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
           median(shown), int(r.results.size()), r.frames, r.quads / r.frames, r.batches / r.frames,
           r.shownQuads / r.frames, r.shownBatches / r.frames);
        EM_ASM({
            const round = window.benchDressup.rounds[UTF8ToString($0)];
            round.movedQuads = $1;
            round.buildMs = $2;
            window.benchDressup.unlikeFrames = $3;
            round.bareRebuiltMs = $4 || null;
            round.ratioRebuilt = $5 || null;
            round.rebuildMs = $6;
        }, r.name, r.movedQuads / r.frames, r.buildMs / r.frames, bench.unlikeFrames, mid[BareRebuilt], median(rebuilt),
           r.rebuildMs / r.frames);
    }
}

// Ends the block under way once every side has had its frames: each side keeps its best;
// the run's last block ends the run.
void endBlock(Round& r) {
    for (int side = 0; side < Sides; ++side) {
        double mean = r.sum[side] / kBlockFrames;
        if (r.block == 0 || mean < r.best[side]) r.best[side] = mean;
        r.sum[side] = 0;
    }
    if (++r.block < r.blocks) return;
    r.results.push_back(r.best);
    r.best = {};
    r.block = 0;
}

EM_BOOL tick(double, void*) {
    switch (bench.phase) {
    case Bench::Launching:
        if (!bench.platform->running()) return EM_TRUE;
        bench.renderer = static_cast<eng::SdlRenderDevice*>(bench.platform->runtime().renderer())->renderer();
        bench.plan = eng::layOutScript(eng::parseScript(kReach).commands);
        bench.phase = Bench::Reaching;
        publish();
        return EM_TRUE;
    case Bench::Reaching:
        // As fast as it goes: many frames a page frame.
        for (int i = 0; i < 30 && bench.next < bench.plan.size(); ++i)
            if (!reachStep()) return EM_TRUE;
        if (bench.next >= bench.plan.size()) {
            bench.phase = Bench::Measuring;
            publish();
        }
        return EM_TRUE;
    case Bench::Measuring: break;
    case Bench::Done: return EM_FALSE;
    }

    Round& r = bench.rounds[bench.round];
    const Side side = r.sides[bench.turn];
    // A cycle of turns counts from the first engine frame past the warm-up.
    if (side == Engine) bench.counts = bench.engineFrames >= kWarmFrames;
    const bool counts = bench.counts;
    // Reading one pixel back returns once the browser has drawn the whole picture.
    const auto drawn = [&r] {
        if (!r.wait) return;
        unsigned char pixel[4];
        glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    };
    double start = emscripten_get_now();
    switch (side) {
    case Engine: {
        // A dress every little while keeps a burst going.
        eng::InputDispatcher& input = *context().input;
        if (bench.engineFrames % kTapEvery == 0) {
            const eng::Vec2 at = {715, kItemYs[bench.taps++ % 5]};
            input.touchBegan(0, at);
            input.touchEnded(0, at);
        }
        if (bench.platform->step(1) == 0) return EM_TRUE;  // waiting for a package: not a frame
        drawn();
        const double cost = emscripten_get_now() - start;
        ++bench.engineFrames;
        const double built = emscripten_get_now();
        record();
        if (counts) {
            r.buildMs += emscripten_get_now() - built;
            r.movedQuads += double(bench.movedQuads);
            r.sum[Engine] += cost;
            r.quads += double(bench.list.size());
            r.batches += double(bench.batches.size());
            r.shownQuads += double(bench.shownQuads);
            r.shownBatches += double(bench.shownBatches.size());
            ++r.frames;
        }
        break;
    }
    case Renderer:
        bench.platform->runtime().renderer()->present(bench.list, context().stage->designSize());
        drawn();
        break;
    case Bare:
        bareFrame(bench.batches);
        drawn();
        break;
    case BareShown: {
        rebuildStale();
        const double built = emscripten_get_now();
        bareFrame(bench.shownBatches);
        drawn();
        if (counts) {
            r.rebuildMs += built - start;
            r.sum[BareRebuilt] += emscripten_get_now() - start;
        }
        start = built;
        break;
    }
    case BareRebuilt:
    case Sides: break;
    }
    if (side != Engine && counts) r.sum[side] += emscripten_get_now() - start;
    if (++bench.turn < r.sides.size()) return EM_TRUE;
    bench.turn = 0;
    if (!counts || r.frames % kBlockFrames != 0) return EM_TRUE;
    endBlock(r);
    if (int(r.results.size()) < r.runs) return EM_TRUE;
    publish();
    if (++bench.round < 2) return EM_TRUE;
    bench.phase = Bench::Done;
    publish();
    return EM_FALSE;
}

}  // namespace

int main() {
    EM_ASM({ window.benchDressup = ({phase: 'launching', rounds: ({}), isolated: !!self.crossOriginIsolated, warmFrames: $0}); },
           kWarmFrames);
    eng::web::WebOptions o;
    o.title = moonfeast_window_name;
    o.packages = {{"start", "start.pack", true}, {"game", "game.pack", false}};
    o.manualClock = true;
    o.seed = 1;
    o.probeUrl = "probe.txt";
    bench.platform = new eng::web::WebPlatform(o);
    bench.premultiplied = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                     SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                     SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    moonfeast_start(nullptr);
    bench.platform->start(*eng::App::current());
    emscripten_request_animation_frame_loop(tick, nullptr);
    if (!eng::App::current()) fail("no game to start");
    return 0;
}
