// The engine's frame against a bare SDL loop drawing the same picture with the same
// renderer, and a scene build from a warm texture cache against one frame's time.
#include <SDL.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "bench/ratio.h"
#include "engine/actions/actions.h"
#include "engine/backends/headless/headless.h"
#include "engine/backends/sdl/render_device.h"
#include "engine/core/files.h"
#include "engine/core/random.h"
#include "engine/particles/emitter.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"

using namespace eng;

namespace {

// The engine's scene and the bare loops take their counts and time step from here, so that both
// sides of a comparison do the same amount of work.
constexpr int kSprites = 200;
constexpr int kParticles = 500;
constexpr float kDt = 1.0f / 60;

headless::Options benchOptions() {
    headless::Options o;
    o.resources = MF_SAMPLE_DIR;
    return o;
}

ParticleDescription steadyCloud() {
    ParticleDescription d;
    d.maxParticles = kParticles;
    d.duration = -1;
    d.life = 2.0f;
    // 500 particles living 2 s need 250 new ones a second; the factor 1.2 makes it 300, so a freed
    // place is soon taken again.
    d.emissionRate = kParticles / 2.0f * 1.2f;  // keeps the pool full
    d.angle = 90;
    d.angleVariance = 180;
    d.speed = 60;
    d.speedVariance = 30;
    d.startSize = 16;
    d.endSize = 16;
    d.startColor = {1, 0.9f, 0.5f, 0.8f};
    d.endColor = {1, 0.5f, 0.8f, 0.8f};
    d.textureFileName = "sample_spark.png";
    return d;
}

// The engine: 200 rotating, half-transparent sprites and a 500-particle emitter.
void BM_EngineFrame(benchmark::State& state) {
    headless::Platform p(benchOptions());
    auto& dev = static_cast<SdlRenderDevice&>(p.renderer());
    Stage& stage = *p.context().stage;
    Scene* scene = Scene::create();
    // A fixed seed gives the same layout on every run, so timings of different runs compare the
    // same picture.
    Random layout(3);
    for (int i = 0; i < kSprites; ++i) {
        Sprite* s = Sprite::create("sample_star.png");
        s->setPosition(layout.unit() * 768, layout.unit() * 1024);
        s->setScale(0.5f);
        s->setOpacity(128);
        s->setRotation(layout.unit() * 360);
        // A quarter turn a second, the same as the 90 * kDt that BM_BareSdlFrame adds by hand.
        s->runAction(RepeatForever::create(RotateBy::create(1.0f, 90)));
        scene->addChild(s);
    }
    ParticleEmitter* e = ParticleEmitter::createFromDescription(steadyCloud(), p.context().textures->get("sample_spark.png"));
    e->setPosition(384, 512);
    scene->addChild(e, 1);
    stage.runWithScene(scene);
    // 180 steps are 3 s; at 300 particles a second the pool of 500 needs about 1.7 s, so the timed
    // loop starts with it full.
    for (int i = 0; i < 180; ++i) stage.step(kDt);  // fill the particle pool
    int quads = 0;
    if (const char* shot = std::getenv("MF_BENCH_SHOT")) p.saveScreenshot(shot);
    for (auto _ : state) {
        // The timed part is the whole frame: the stage's step and, in the callback, the drawing of
        // its list.
        stage.step(kDt, [&](DrawList& dl) {
            quads = int(dl.size());
            dev.present(dl, stage.designSize());
        });
    }
    state.counters["quads"] = quads;
    state.counters["particles"] = e->particleCount();
}

// The least work for the same picture: the same renderer, textures and quad count, with the
// rotation and particle motion done by hand and each texture's quads drawn in one batch of
// triangles, as the engine's device does for turned and small quads.
void BM_BareSdlFrame(benchmark::State& state) {
    headless::Platform p(benchOptions());  // for the same software renderer
    auto& dev = static_cast<SdlRenderDevice&>(p.renderer());
    SDL_Renderer* r = dev.renderer();
    // Decodes with the engine's own device, so both sides draw from the same pixels. The file must
    // exist, as the result of read() is dereferenced unchecked; the caller destroys the texture.
    auto load = [&](const char* file) {
        Image img;
        dev.decode(*p.context().files->read(file), img);
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return std::make_pair(t, img.width);
    };
    auto [star, starW] = load("sample_star.png");
    auto [spark, sparkW] = load("sample_spark.png");
    (void)sparkW;
    struct S { float x, y, rot; };
    struct P { float x, y, vx, vy, life; };
    std::vector<S> sprites;
    std::vector<P> parts;
    Random layout(3);
    for (int i = 0; i < kSprites; ++i) sprites.push_back({layout.unit() * 768, layout.unit() * 1024, layout.unit() * 360});
    for (int i = 0; i < kParticles; ++i) {
        // A random direction over the full circle and a speed from 30 to 90, the range
        // steadyCloud() gives as 60 with a variance of 30.
        float a = layout.unit() * 6.2831853f, v = 30 + layout.unit() * 60;
        // Lives start spread between 0 and 2 s, so respawns are spread over the frames instead of
        // all falling in one.
        parts.push_back({384, 512, std::cos(a) * v, std::sin(a) * v, layout.unit() * 2});
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    const float sx = w / 768.0f, sy = h / 1024.0f;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    // Adds one square around (cx, cy) to the batch. The sine and cosine already carry the half
    // size, so a corner needs only sums. The angle is negated because y points up here, which
    // makes positive degrees turn clockwise on screen.
    auto quad = [&](float cx, float cy, float half, float degrees, SDL_Color c) {
        float a = -degrees * 0.0174533f, cs = std::cos(a) * half, sn = std::sin(a) * half;
        const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        int base = int(verts.size());
        for (int k = 0; k < 4; ++k) {
            float x = cx + corner[k][0] * cs - corner[k][1] * sn, y = cy + corner[k][0] * sn + corner[k][1] * cs;
            // Turns the design space's upward y into SDL's downward one and scales to the output:
            // y = 1024 lands on row 0.
            verts.push_back({{x * sx, (1024 - y) * sy}, c, {uv[k][0], uv[k][1]}});
        }
        for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
    };
    // Clearing keeps the vectors' capacity, so after the first frame the batches need no new
    // memory.
    auto draw = [&](SDL_Texture* t) {
        SDL_RenderGeometry(r, t, verts.data(), int(verts.size()), idx.data(), int(idx.size()));
        verts.clear();
        idx.clear();
    };
    for (auto _ : state) {
        for (auto& s : sprites) s.rot += 90 * kDt;
        for (auto& q : parts) {
            q.x += q.vx * kDt;
            q.y += q.vy * kDt;
            q.life -= kDt;
            // Adding 2 instead of setting it keeps the time overshot: a life of -0.01 becomes
            // 1.99, and the respawns stay evenly spread.
            if (q.life <= 0) { q.x = 384; q.y = 512; q.life += 2; }
        }
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        // A quarter of the width is half the side at the engine scene's scale of 0.5; alpha 128 is
        // its opacity. The stars are drawn first, since the emitter there lies above them at z
        // order 1.
        for (auto& s : sprites) quad(s.x, s.y, starW * 0.25f, std::fmod(s.rot, 360.0f), {255, 255, 255, 128});
        draw(star);
        for (auto& q : parts) {
            // Each particle's colour moves from its start to its end colour over its life.
            float t = 1 - q.life / 2;
            // These are steadyCloud()'s colours in bytes: green 0.9 to 0.5 is 230 to 128, blue 0.5
            // to 0.8 is 128 to 204, and alpha stays 204. Halfway, t = 0.5 gives green 179 and blue
            // 166.
            quad(q.x, q.y, 8, 0, {255, Uint8(230 - 102 * t), Uint8(128 + 76 * t), 204});
        }
        draw(spark);
        SDL_RenderPresent(r);
    }
    // Taken after the loop, so writing the picture is not timed.
    if (const char* shot = std::getenv("MF_BENCH_BARE_SHOT")) {
        Image img;
        if (dev.readSurface(img)) writeFileAtomically(shot, encodePng(img));
    }
    SDL_DestroyTexture(star);
    SDL_DestroyTexture(spark);
}

// A screen's build: 120 sprites from a warm cache, added to a scene, then let go.
void BM_SceneBuild120(benchmark::State& state) {
    headless::Platform p(benchOptions());
    const char* files[] = {"sample_star.png", "sample_spark.png", "sample_button.png", "sample_button_down.png"};
    // Fetching the four files here fills the cache, so the loop times no reading or decoding.
    for (const char* f : files) p.context().textures->get(f);
    for (auto _ : state) {
        Scene* scene = Scene::create();
        // This reference keeps the scene alive through drain(); the release() after it then lets
        // the scene go inside the timed iteration, so teardown counts as well.
        scene->retain();
        Layer* layer = Layer::create();
        scene->addChild(layer);
        for (int i = 0; i < 120; ++i) {
            Sprite* s = Sprite::create(files[i % 4]);
            // Twelve to a row, 64 apart, rows 100 apart: sprite 119 stands at (704, 900). The z
            // orders 0, 1, 2 alternate, so children do not arrive sorted.
            s->setPosition(float(i % 12) * 64, float(i / 12) * 100);
            layer->addChild(s, i % 3);
        }
        ReleasePool::drain();
        scene->release();
        benchmark::DoNotOptimize(scene);
    }
}

// The simulation alone: a full 500-particle emitter advanced one frame.
void BM_ParticleUpdate(benchmark::State& state) {
    headless::Platform p(benchOptions());
    ParticleEmitter* e = ParticleEmitter::createFromDescription(steadyCloud(), p.context().textures->get("sample_spark.png"));
    // No scene holds this emitter, so the benchmark keeps its own reference until the end.
    e->retain();
    for (int i = 0; i < 180; ++i) e->advance(kDt);
    for (auto _ : state) e->advance(kDt);
    state.counters["particles"] = e->particleCount();
    e->release();
}

// The same motion by hand: position, colour, size and spin interpolation, respawn when a life
// ends.
void BM_BareParticleUpdate(benchmark::State& state) {
    struct P { float x, y, vx, vy, life, total, r, g, b, a, size, spin; };
    std::vector<P> parts(kParticles);
    Random rnd(5);
    auto spawn = [&](P& q) {
        float a = (90 + rnd.signedUnit() * 180) * 0.0174533f, v = 60 + rnd.signedUnit() * 30;
        q = {384, 512, std::cos(a) * v, std::sin(a) * v, 2, 2, 1, 0.9f, 0.5f, 0.8f, 16, 0};
    };
    // Random remaining lives spread the respawns over the frames, as in a cloud that has run for a
    // while.
    for (auto& q : parts) { spawn(q); q.life = rnd.unit() * 2; }
    for (auto _ : state) {
        for (auto& q : parts) {
            q.life -= kDt;
            // A respawned particle starts at the centre with a full life and is not moved until
            // the next frame.
            if (q.life <= 0) { spawn(q); continue; }
            q.x += q.vx * kDt;
            q.y += q.vy * kDt;
            float t = 1 - q.life / q.total;
            q.r = 1.0f;
            q.g = 0.9f + (0.5f - 0.9f) * t;
            q.b = 0.5f + (0.8f - 0.5f) * t;
            q.a = 0.8f;
            q.size = 16 + (16 - 16) * t;
            q.spin = 0 * t;
        }
        // Makes the array count as used, so the compiler cannot drop the loop's work as having no
        // effect.
        benchmark::DoNotOptimize(parts.data());
    }
}

}  // namespace

BENCHMARK(BM_ParticleUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_BareParticleUpdate)->Unit(benchmark::kMicrosecond)->Repetitions(3);
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->MinTime(1.0);
BENCHMARK(BM_BareSdlFrame)->Unit(benchmark::kMillisecond)->Repetitions(3)->MinTime(1.0);
BENCHMARK(BM_SceneBuild120)->Unit(benchmark::kMicrosecond)->Repetitions(3);

int main(int argc, char** argv) {
    // Must be set before SDL's video starts, as the driver is chosen then; the dummy driver needs
    // no display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    benchratio::interleaveByDefault(argc, argv);
    // The names must match the functions registered above. The scene build has no partner
    // benchmark and is compared with a fixed time instead, 1/60 s.
    benchratio::comparisons() = {
        {"engine_frame_vs_bare_sdl", "BM_EngineFrame", "BM_BareSdlFrame", 0, 1.1},
        {"scene_build_120_vs_frame", "BM_SceneBuild120", "", 1.0 / 60, 1.0},
        {"particle_update_500_vs_bare_loop", "BM_ParticleUpdate", "BM_BareParticleUpdate", 0, 2.0},
    };
    return benchratio::runAndReport(argc, argv);
}
