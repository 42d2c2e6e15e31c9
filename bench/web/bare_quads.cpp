// The bare SDL web loop: a background and N textured, turned, translucent quads a frame, drawn
// with SDL_RenderGeometry in one batch per texture, with music playing. It is the reference the
// web platform's frame cost is measured against, and the first proof that the web libraries
// work: PNGs through SDL2_image, an MP3 through SDL2_mixer, both from the packaged files.
//
//   bare_quads [--quads N] [--frames K]    (the page passes its query string: ?quads=N&frames=K)
//
// N quads (default 500); after K frames (default: never) the loop stops, leaving the last
// frame on the canvas. The page reads window.bareQuads: renderer, quads, frames, firstFrameMs
// (page start to the end of the first frame), costMs (this frame's work, from the start of
// the frame to the end of SDL_RenderPresent), stats {meanMs, p50Ms, p95Ms, intervalMs} over
// the last 120 frames, audio {opened, mixedFrames, taps}, error. The quads stay below y = 160,
// so the band above shows the background untouched.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 768, kHeight = 1024;
constexpr int kQuadTop = 160;  // the band above is the background alone
constexpr float kDt = 1.0f / 60;
constexpr int kWindow = 120;  // frames in the published statistics

const char* const kQuadFiles[] = {"/res/fx_star.png", "/res/fx_sparkle.png", "/res/fx_heart.png",
                                  "/res/fx_confetti.png"};
constexpr int kTextures = sizeof(kQuadFiles) / sizeof(kQuadFiles[0]);

struct Quad {
    float cx, cy;      // centre of its circle, pixels
    float radius;      // of the circle it travels
    float phase, speed;  // radians, radians per second
    float half;        // half its side, pixels
    float angle, spin;   // degrees, degrees per second
    SDL_Color color;
};

struct Bench {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* background = nullptr;
    SDL_Texture* textures[kTextures] = {};
    std::vector<Quad> quads[kTextures];  // one batch per texture
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    Mix_Music* music = nullptr;
    Mix_Chunk* click = nullptr;
    int frame = 0, stopAfter = -1, quadCount = 500;
    double costs[kWindow] = {}, starts[kWindow] = {};
    unsigned seed = 7;
};

Bench bench;
volatile long long mixedFrames = 0;  // written by the audio callback, between frames

float unit() {  // a small fixed random source, so that every run draws the same frames
    bench.seed = bench.seed * 1664525u + 1013904223u;
    return float(bench.seed >> 8) / float(1u << 24);
}

void fail(const char* what) {
    EM_ASM({
        window.bareQuads.error = UTF8ToString($0) + ': ' + UTF8ToString($1);
        console.error('bare_quads: ' + window.bareQuads.error);
    }, what, SDL_GetError());
}

SDL_Texture* load(const char* file) {
    SDL_Surface* s = IMG_Load(file);
    if (!s) {
        fail(file);
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(bench.renderer, s);
    SDL_FreeSurface(s);
    if (!t) fail(file);
    return t;
}

void addQuad(const Quad& q, float t) {
    const float a = q.phase + q.speed * t;
    const float x = q.cx + q.radius * std::cos(a), y = q.cy + q.radius * std::sin(a);
    const float r = std::fmod(q.angle + q.spin * t, 360.0f) * 0.01745329f;
    const float c = std::cos(r) * q.half, s = std::sin(r) * q.half;
    const float corner[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const int base = int(bench.vertices.size());
    for (int k = 0; k < 4; ++k) {
        const float px = x + corner[k][0] * c - corner[k][1] * s, py = y + corner[k][0] * s + corner[k][1] * c;
        bench.vertices.push_back({{px, py}, q.color, {uv[k][0], uv[k][1]}});
    }
    for (int k : {0, 1, 2, 0, 2, 3}) bench.indices.push_back(base + k);
}

void publish(double cost) {
    const int slot = bench.frame % kWindow;
    bench.costs[slot] = cost;
    const int n = std::min(bench.frame + 1, kWindow);
    double mean = 0, p50 = 0, p95 = 0, interval = 0;
    if (bench.frame % 30 == 0 || bench.frame + 1 == bench.stopAfter) {
        std::vector<double> sorted(bench.costs, bench.costs + n);
        std::sort(sorted.begin(), sorted.end());
        for (double v : sorted) mean += v;
        mean /= n;
        p50 = sorted[n / 2];
        p95 = sorted[std::min(n - 1, int(n * 0.95))];
        const int oldest = n < kWindow ? 0 : (slot + 1) % kWindow;
        interval = n > 1 ? (bench.starts[slot] - bench.starts[oldest]) / (n - 1) : 0;
    }
    EM_ASM({
        var b = window.bareQuads;
        b.frames = $0;
        b.costMs = $1;
        if ($2 > 0) b.stats = ({meanMs: $2, p50Ms: $3, p95Ms: $4, intervalMs: $5, frames: $6});
        b.audio.mixedFrames = $7;
        if ($0 == 1) {
            b.firstFrameMs = performance.now();
            window.dispatchEvent(new Event('bare-quads-first-frame'));
        }
        if ($2 > 0 && $0 % 120 == 0)
            console.log('bare_quads: ' + b.quads + ' quads, ' + $6 + ' frames: mean ' + $2.toFixed(3) +
                        ' ms, p50 ' + $3.toFixed(3) + ' ms, p95 ' + $4.toFixed(3) + ' ms, frame interval ' +
                        $5.toFixed(2) + ' ms');
    }, bench.frame + 1, cost, mean, p50, p95, interval, n, double(mixedFrames));
}

void frame() {
    const double start = emscripten_get_now();
    bench.starts[bench.frame % kWindow] = start;

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_MOUSEBUTTONDOWN && bench.click) {
            Mix_PlayChannel(-1, bench.click, 0);
            EM_ASM(window.bareQuads.audio.taps++);
        }
    }

    const float t = bench.frame * kDt;
    SDL_SetRenderDrawColor(bench.renderer, 0, 0, 0, 255);
    SDL_RenderClear(bench.renderer);
    SDL_RenderCopy(bench.renderer, bench.background, nullptr, nullptr);
    for (int k = 0; k < kTextures; ++k) {
        bench.vertices.clear();
        bench.indices.clear();
        for (const Quad& q : bench.quads[k]) addQuad(q, t);
        if (!bench.indices.empty())
            SDL_RenderGeometry(bench.renderer, bench.textures[k], bench.vertices.data(), int(bench.vertices.size()),
                               bench.indices.data(), int(bench.indices.size()));
    }
    SDL_RenderPresent(bench.renderer);

    publish(emscripten_get_now() - start);
    if (++bench.frame == bench.stopAfter) emscripten_cancel_main_loop();
}

void countMixed(void*, Uint8*, int bytes) {
    mixedFrames += bytes / int(2 * sizeof(Sint16));  // stereo, 16 bits
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--quads")) bench.quadCount = std::max(0, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--frames")) bench.stopAfter = std::max(1, std::atoi(argv[i + 1]));
    }
    // Object literals go in parentheses: the macro splits its code at a comma outside them.
    EM_ASM({ window.bareQuads = ({quads: $0, frames: 0, audio: ({opened: false, mixedFrames: 0, taps: 0})}); },
           bench.quadCount);

    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) != 0) {
        fail("SDL_Init");
        return 1;
    }
    bench.window = SDL_CreateWindow("bare quads", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, kWidth, kHeight, 0);
    bench.renderer = bench.window ? SDL_CreateRenderer(bench.window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!bench.renderer) {
        fail("the renderer");
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(bench.renderer, &info);
    EM_ASM({ window.bareQuads.renderer = UTF8ToString($0); }, info.name);

    bench.background = load("/res/Background-1.png");
    if (bench.background) SDL_SetTextureBlendMode(bench.background, SDL_BLENDMODE_NONE);
    for (int k = 0; k < kTextures; ++k) {
        bench.textures[k] = load(kQuadFiles[k]);
        if (bench.textures[k]) SDL_SetTextureBlendMode(bench.textures[k], SDL_BLENDMODE_BLEND);
    }
    for (int i = 0; i < bench.quadCount; ++i) {
        Quad q;
        q.half = 8 + unit() * 16;
        q.radius = 10 + unit() * 60;
        q.cx = q.radius + q.half * 1.5f + unit() * (kWidth - 2 * (q.radius + q.half * 1.5f));
        q.cy = kQuadTop + q.radius + q.half * 1.5f + unit() * (kHeight - kQuadTop - 2 * (q.radius + q.half * 1.5f));
        q.phase = unit() * 6.2831853f;
        q.speed = 0.5f + unit() * 2;
        q.angle = unit() * 360;
        q.spin = 30 + unit() * 180;
        q.color = {255, Uint8(160 + unit() * 95), Uint8(160 + unit() * 95), Uint8(96 + unit() * 128)};
        bench.quads[i % kTextures].push_back(q);
    }

    // Audio opens at once; the browser keeps it silent until the first tap or key, when SDL
    // resumes the page's audio context.
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0) {
        EM_ASM(window.bareQuads.audio.opened = true);
        Mix_SetPostMix(countMixed, nullptr);
        bench.music = Mix_LoadMUS("/res/Moonfeast.mp3");
        bench.click = Mix_LoadWAV("/res/click.mp3");
        if (!bench.music || !bench.click) fail("the sounds");
        if (bench.music) Mix_PlayMusic(bench.music, -1);
    } else {
        fail("Mix_OpenAudio");
    }

    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
