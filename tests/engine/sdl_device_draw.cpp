// The SDL renderer device drawing known quads: position, Y up, exact-fit stretch, rotation,
// alpha, texture orientation, blend modes, batching and decoding. Each drawing test runs on
// the software renderer and, where the offscreen video driver gives one, on a window's
// accelerated renderer (OpenGL on llvmpipe).
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <stdlib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/backends/sdl/render_device.h"
#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

using eng::BlendMode;
using eng::ColorF;
using eng::DrawList;
using eng::Image;
using eng::Quad;
using eng::Vec2;

namespace {

class Lines : public eng::LogSink {
public:
    void write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

struct Px {
    int r, g, b, a;
};
Px at(const Image& img, int x, int y) {
    const uint8_t* p = img.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}
::testing::AssertionResult near(Px got, Px want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance && std::abs(got.a - want.a) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << "," << got.a
                                         << ") want (" << want.r << "," << want.g << "," << want.b << ","
                                         << want.a << ")";
}

// An axis-aligned quad in design units (x0, y0 bottom left).
Quad rect(float x0, float y0, float x1, float y1, ColorF c, eng::Texture* t = nullptr, BlendMode b = BlendMode::Alpha) {
    Quad q = Quad();
    q.texture = t;
    q.corners[0] = {x0, y0};
    q.corners[1] = {x1, y0};
    q.corners[2] = {x1, y1};
    q.corners[3] = {x0, y1};
    q.uv[0] = {0, 1};
    q.uv[1] = {1, 1};
    q.uv[2] = {1, 0};
    q.uv[3] = {0, 0};
    q.color = c;
    q.blend = b;
    return q;
}

constexpr ColorF kRed{1, 0, 0, 1};
constexpr ColorF kBlue{0, 0, 1, 1};
constexpr ColorF kWhite{1, 1, 1, 1};
const eng::Size kDesign{768, 1024};

enum class Kind { Software, Window };

class SdlDeviceTest : public ::testing::TestWithParam<Kind> {
protected:
    void SetUp() override {
        if (GetParam() == Kind::Software) {
            device = eng::SdlRenderDevice::createSoftware(96, 128);
        } else {
#ifdef __SANITIZE_ADDRESS__
            GTEST_SKIP() << "the OpenGL driver's own allocations read as leaks under the sanitizer";
#endif
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
            window = SDL_CreateWindow("device test", 0, 0, 96, 128, 0);
            renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
            if (!renderer) GTEST_SKIP() << "no accelerated offscreen renderer: " << SDL_GetError();
            device = eng::SdlRenderDevice::forRenderer(renderer);
        }
        ASSERT_NE(device, nullptr);
        cache = std::make_unique<eng::TextureCache>(device.get());
        ctx.log = &log;
        ctx.textures = cache.get();
        previous = eng::installContext(&ctx);
        installed = true;
    }
    void TearDown() override {
        eng::ReleasePool::drain();
        textures.clear();
        cache.reset();
        device.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        if (GetParam() == Kind::Window) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        if (installed) eng::installContext(previous);
    }
    Image render(const DrawList& list, int w = 96, int h = 128) {
        Image out;
        EXPECT_TRUE(device->renderToImage(list, kDesign, w, h, out));
        EXPECT_EQ(out.width, w);
        EXPECT_EQ(out.height, h);
        return out;
    }
    // A texture from RGBA bytes, top row first.
    eng::Texture* texture(int w, int h, const std::vector<uint8_t>& rgba) {
        Image img;
        img.width = w;
        img.height = h;
        img.rgba = rgba;
        eng::Texture* t = eng::Texture::create(img, "test");
        EXPECT_NE(t, nullptr);
        textures.emplace_back(t);  // held here; the release pool drops the factory's reference
        return t;
    }
    eng::Texture* solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return texture(2, 2, {r, g, b, a, r, g, b, a, r, g, b, a, r, g, b, a});
    }

    Lines log;
    eng::Context ctx;
    eng::Context* previous = nullptr;
    std::unique_ptr<eng::SdlRenderDevice> device;
    std::unique_ptr<eng::TextureCache> cache;
    std::vector<eng::RefPtr<eng::Texture>> textures;
    bool installed = false;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_P(SdlDeviceTest, QuadLandsWhereItsDesignCornersSayWithYUp) {
    DrawList list;
    list.add(rect(0, 0, 384, 512, kRed));  // the bottom-left quarter of the design space
    Image img = render(list);
    EXPECT_TRUE(near(at(img, 24, 96), {255, 0, 0, 255}));   // bottom left of the picture
    EXPECT_TRUE(near(at(img, 24, 32), {0, 0, 0, 0}));       // top left: cleared to nothing
    EXPECT_TRUE(near(at(img, 72, 96), {0, 0, 0, 0}));       // bottom right
    EXPECT_TRUE(near(at(img, 47, 64), {255, 0, 0, 255}));   // just inside the corner
    EXPECT_TRUE(near(at(img, 49, 62), {0, 0, 0, 0}));       // just outside it
}

TEST_P(SdlDeviceTest, ExactFitStretchesXAndYIndependently) {
    DrawList list;
    list.add(rect(0, 0, 384, 512, kRed));
    Image img = render(list, 200, 100);
    int red = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) red += at(img, x, y).a > 128;
    EXPECT_NEAR(red, 100 * 50, 150);  // half the width, half the height
    EXPECT_TRUE(near(at(img, 50, 75), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 150, 75), {0, 0, 0, 0}));
    EXPECT_TRUE(near(at(img, 50, 25), {0, 0, 0, 0}));
}

TEST_P(SdlDeviceTest, RotatedCornersDrawARotatedQuad) {
    // A 45-degree diamond centred in the design space.
    const float cx = 384, cy = 512, r = 300;
    Quad q = rect(0, 0, 0, 0, kRed);
    q.corners[0] = {cx, cy - r};
    q.corners[1] = {cx + r, cy};
    q.corners[2] = {cx, cy + r};
    q.corners[3] = {cx - r, cy};
    DrawList list;
    list.add(q);
    Image img = render(list, 768 / 4, 1024 / 4);
    auto px = [&](float x, float y) { return at(img, int(x / 4), int((1024 - y) / 4)); };
    EXPECT_TRUE(near(px(cx, cy), {255, 0, 0, 255}));
    EXPECT_TRUE(near(px(cx + r * 0.9f, cy), {255, 0, 0, 255}));  // near a tip
    EXPECT_TRUE(near(px(cx, cy + r * 0.9f), {255, 0, 0, 255}));
    // The corners of the bounding square stay empty.
    EXPECT_TRUE(near(px(cx + r * 0.8f, cy + r * 0.8f), {0, 0, 0, 0}));
    EXPECT_TRUE(near(px(cx - r * 0.8f, cy - r * 0.8f), {0, 0, 0, 0}));
}

TEST_P(SdlDeviceTest, AlphaBlendsAndReadsBackStraight) {
    {
        DrawList list;  // half-transparent white on nothing stays white, half covering
        list.add(rect(0, 0, 768, 1024, {1, 1, 1, 0.5f}));
        EXPECT_TRUE(near(at(render(list), 48, 64), {255, 255, 255, 128}));
    }
    {
        DrawList list;  // half red over opaque blue
        list.add(rect(0, 0, 768, 1024, kBlue));
        list.add(rect(0, 0, 768, 1024, {1, 0, 0, 0.5f}));
        EXPECT_TRUE(near(at(render(list), 48, 64), {128, 0, 127, 255}));
    }
    {
        DrawList list;  // two half layers: three quarters covered, colour weighted 2:1
        list.add(rect(0, 0, 768, 1024, {0, 0, 1, 0.5f}));
        list.add(rect(0, 0, 768, 1024, {1, 0, 0, 0.5f}));
        EXPECT_TRUE(near(at(render(list), 48, 64), {170, 0, 85, 191}, 4));
    }
    {
        DrawList list;  // a textured quad whose own alpha is half
        list.add(rect(0, 0, 768, 1024, kWhite, solid(0, 255, 0, 128)));
        EXPECT_TRUE(near(at(render(list), 48, 64), {0, 255, 0, 128}));
    }
}

TEST_P(SdlDeviceTest, TexturesShowUprightAndTakeTheVertexColour) {
    // Quadrants: top red, green; bottom blue, white. (SDL's software triangles sample a
    // 2x2 texture wrongly, so each quadrant is 2x2 texels.)
    const uint8_t quadrant[2][2][3] = {{{255, 0, 0}, {0, 255, 0}}, {{0, 0, 255}, {255, 255, 255}}};
    std::vector<uint8_t> px;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const uint8_t* c = quadrant[y / 2][x / 2];
            px.insert(px.end(), {c[0], c[1], c[2], 255});
        }
    eng::Texture* t = texture(4, 4, px);
    DrawList list;
    list.add(rect(0, 0, 768, 1024, kWhite, t));
    Image img = render(list);
    EXPECT_TRUE(near(at(img, 24, 32), {255, 0, 0, 255}, 8));
    EXPECT_TRUE(near(at(img, 72, 32), {0, 255, 0, 255}, 8));
    EXPECT_TRUE(near(at(img, 24, 96), {0, 0, 255, 255}, 8));
    EXPECT_TRUE(near(at(img, 72, 96), {255, 255, 255, 255}, 8));

    DrawList tinted;
    tinted.add(rect(0, 0, 768, 1024, {1, 0.5f, 0, 1}, solid(255, 255, 255)));
    EXPECT_TRUE(near(at(render(tinted), 48, 64), {255, 128, 0, 255}));
}

TEST_P(SdlDeviceTest, BlendModes) {
    eng::Texture* white = solid(255, 255, 255);
    struct Case {
        const char* name;
        ColorF under;
        ColorF over;
        BlendMode mode;
        Px want;
    };
    const Case cases[] = {
        {"additive red on blue", kBlue, kRed, BlendMode::Additive, {255, 0, 255, 255}},
        {"additive half red on blue", kBlue, {1, 0, 0, 0.5f}, BlendMode::Additive, {128, 0, 255, 255}},
        {"multiply grey on orange", {200 / 255.f, 100 / 255.f, 50 / 255.f, 1}, {0.5f, 0.5f, 0.5f, 1}, BlendMode::Multiply, {100, 50, 25, 255}},
        {"alpha", kBlue, {1, 0, 0, 0.25f}, BlendMode::Alpha, {64, 0, 191, 255}},
    };
    for (const Case& c : cases) {
        DrawList list;
        list.add(rect(0, 0, 768, 1024, c.under));
        list.add(rect(0, 0, 768, 1024, c.over, white, c.mode));
        EXPECT_TRUE(near(at(render(list), 48, 64), c.want)) << c.name;
    }
    // Premultiplied quads: the custom mode where the renderer takes it, plain alpha otherwise.
    DrawList list;
    list.add(rect(0, 0, 768, 1024, kBlue));
    list.add(rect(0, 0, 768, 1024, {0.5f, 0, 0, 0.5f}, white, BlendMode::Premultiplied));
    Px want = device->supportsPremultiplied() ? Px{128, 0, 127, 255} : Px{64, 0, 127, 255};
    EXPECT_TRUE(near(at(render(list), 48, 64), want));
}

// A quad turned a little about its centre: triangles on every renderer.
Quad turned(Quad q) {
    const float lean = 1;
    q.corners[0].x += lean;
    q.corners[1].y += lean;
    q.corners[2].x -= lean;
    q.corners[3].y -= lean;
    return q;
}

TEST_P(SdlDeviceTest, RunsOfOneTextureAndBlendAreOneDrawCall) {
    eng::Texture* a = solid(255, 0, 0);
    eng::Texture* b = texture(2, 1, {0, 255, 0, 255, 0, 0, 255, 255});
    auto calls = [&](const DrawList& l) {
        Image out;
        device->renderToImage(l, kDesign, 96, 128, out);
        return device->lastDrawCalls();
    };
    DrawList same, alternating, blends, flat, empty, upright;
    for (int i = 0; i < 50; ++i) {
        float x = float(i * 10);
        same.add(turned(rect(x, 0, x + 8, 8, kWhite, b)));
        alternating.add(turned(rect(x, 0, x + 8, 8, kWhite, i % 2 ? a : b)));
        blends.add(turned(rect(x, 0, x + 8, 8, kWhite, b, i % 2 ? BlendMode::Alpha : BlendMode::Additive)));
        flat.add(turned(rect(x, 0, x + 8, 8, kRed)));
        upright.add(rect(x, 0, x + 8, 8, kWhite, b));
    }
    EXPECT_EQ(calls(same), 1);
    EXPECT_EQ(calls(alternating), 50);
    EXPECT_EQ(calls(blends), 50);
    EXPECT_EQ(calls(flat), 1);
    EXPECT_EQ(calls(empty), 0);
    // SDL's software renderer copies upright pictures one by one (exactly, and no slower than
    // its triangles); a GPU takes them in one batch.
    EXPECT_EQ(calls(upright), device->software() ? 50 : 1);
}

// Quads wholly beyond an edge of the design space (a hidden panel parked off the screen) are
// not submitted: the picture is the same pixel for pixel, and they cost no draw call. Those
// touching an edge from outside, turned or mirrored ones, and one reaching in by a pixel are
// told apart.
TEST_P(SdlDeviceTest, QuadsWhollyOutsideTheScreenCostNothingAndChangeNoPixel) {
    eng::Texture* b = texture(2, 1, {0, 255, 0, 255, 0, 0, 255, 255});
    auto calls = [&](const DrawList& l, Image& out) {
        device->renderToImage(l, kDesign, 96, 128, out);
        return device->lastDrawCalls();
    };
    const Quad parked[] = {
        rect(768, 100, 868, 200, kRed),                    // right, touching the edge
        rect(1450, 700, 1550, 800, kWhite, b),             // right, far off
        turned(rect(-200, 300, 0, 400, kWhite, b)),        // left, turned, touching
        rect(100, -50, 200, 0, kRed, nullptr, BlendMode::Additive),  // below
        rect(200, 1024, 300, 1100, kWhite, b),             // above, touching
        rect(500, 900, 400, 1000, kRed),                   // mirrored, beyond no edge: drawn
    };
    DrawList shown, all;
    shown.add(rect(0, 0, 768, 1024, kBlue));
    all.add(rect(0, 0, 768, 1024, kBlue));
    shown.add(parked[5]);
    for (const Quad& q : parked) all.add(q);
    Image want, got;
    const int wanted = calls(shown, want);
    EXPECT_EQ(calls(all, got), wanted);
    EXPECT_TRUE(got.rgba == want.rgba) << "the same picture";

    // Reaching one pixel (eight design units) in from the right, it shows.
    DrawList in = shown;
    in.add(rect(760, 500, 860, 600, kRed));
    Image reaching;
    EXPECT_EQ(calls(in, reaching), wanted + (device->software() ? 1 : 0));
    EXPECT_TRUE(near(at(reaching, 95, 128 - 69), {255, 0, 0, 255}));
}

TEST_P(SdlDeviceTest, TheRendererSaysWhetherItIsSoftware) {
    EXPECT_EQ(device->software(), GetParam() == Kind::Software);
}

TEST_P(SdlDeviceTest, AFullScreenPictureLandsPixelForPixel) {
    // A grid of one-pixel lines: a triangle that maps its texture a little off shows at once.
    const int w = 768, h = 1024;
    std::vector<uint8_t> grid(size_t(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (x % 16 == 0 || y % 16 == 0) {
                uint8_t* p = &grid[(size_t(y) * w + x) * 4];
                p[0] = p[1] = p[2] = 0;
            }
    DrawList list;
    list.add(rect(0, 0, 768, 1024, kWhite, texture(w, h, grid)));
    Image out = render(list, w, h);
    int wrong = 0;
    for (size_t i = 0; i < grid.size(); i += 4) wrong += out.rgba[i] != grid[i];
    EXPECT_LE(wrong, w * h / 1000) << "pixels off the grid";
}

TEST_P(SdlDeviceTest, APictureOfOneColourIsFilledAndLooksTheSameAsSampled) {
    // The photo popup's backdrop: a small black picture stretched over a busy screen and drawn
    // 150/255 opaque. Loaded from a file, the cache knows it is of one colour and the device
    // fills; the same pixels made into a texture directly are sampled. The pictures agree.
    char folder[] = "/tmp/devtest-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder));
    Image black;
    black.width = 77;
    black.height = 103;
    for (int i = 0; i < 77 * 103; ++i) black.rgba.insert(black.rgba.end(), {0, 0, 0, 255});
    Image two = black;
    two.rgba[4] = 1;  // one pixel a shade off: not of one colour
    ASSERT_TRUE(eng::writeFileAtomically(std::string(folder) + "/backdrop.png", eng::encodePng(black)));
    ASSERT_TRUE(eng::writeFileAtomically(std::string(folder) + "/almost.png", eng::encodePng(two)));
    eng::FileLookup files;
    files.addSearchFolder(folder);
    ctx.files = &files;
    eng::Texture* filled = cache->get("backdrop.png");
    ASSERT_NE(filled, nullptr);
    EXPECT_TRUE(filled->isOneColour());
    ASSERT_NE(cache->get("almost.png"), nullptr);
    EXPECT_FALSE(cache->get("almost.png")->isOneColour());
    eng::Texture* sampled = texture(77, 103, black.rgba);
    EXPECT_FALSE(sampled->isOneColour());

    std::vector<uint8_t> busy;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 48; ++x) busy.insert(busy.end(), {uint8_t(x * 5), uint8_t(y * 4), uint8_t((x ^ y) * 7), 255});
    eng::Texture* screen = texture(48, 64, busy);
    auto draw = [&](eng::Texture* backdrop) {
        DrawList list;
        list.add(rect(0, 0, 768, 1024, kWhite, screen));
        list.add(rect(-1, -3, 769, 1027, {1, 1, 1, 150 / 255.0f}, backdrop));
        return render(list, 192, 256);
    };
    Image a = draw(filled), b = draw(sampled);
    int worst = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) worst = std::max(worst, std::abs(int(a.rgba[i]) - int(b.rgba[i])));
    EXPECT_LE(worst, 1);
    EXPECT_TRUE(near(at(a, 96, 128), at(b, 96, 128), 1));
    ctx.files = nullptr;
    std::system(("rm -rf " + std::string(folder)).c_str());
}

TEST_P(SdlDeviceTest, PresentDrawsOverBlackOnTheSurface) {
    if (GetParam() == Kind::Window) GTEST_SKIP() << "a window shows what it presents";
    DrawList list;
    list.add(rect(384, 512, 768, 1024, kRed));  // top-right quarter
    device->present(list, kDesign);
    Image img;
    ASSERT_TRUE(device->readSurface(img));
    ASSERT_EQ(img.width, 96);
    EXPECT_TRUE(near(at(img, 72, 32), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 24, 96), {0, 0, 0, 255}));
    EXPECT_EQ(device->lastDrawCalls(), 1);
}

// After the first frame is shown the device draws a pixel in its corner with each blending,
// as a picture and as a fill, and a capture's picture on a GPU, once, for the renderer to get
// them ready; on a GPU, a capture's drawings too, in a pixel of a target of its own. Whatever
// the output shows there stays as drawn: a colour under every blending, and the same again
// after more frames; and so does a capture made before them. (A window's output is read back
// after it was shown: the offscreen driver's keeps its pixels, and the pixels drawn after them.)
TEST_P(SdlDeviceTest, TheFirstFramesLeaveNoTraceOfGettingTheBlendsReady) {
    DrawList list;
    list.add(rect(0, 0, 768, 1024, {100 / 255.0f, 150 / 255.0f, 200 / 255.0f, 1}));
    DrawList captured;
    captured.add(rect(0, 0, 768, 1024, {40 / 255.0f, 80 / 255.0f, 120 / 255.0f, 1}));
    void* capture = device->createTarget(96, 128);
    ASSERT_NE(capture, nullptr);
    ASSERT_TRUE(device->drawInto(capture, 96, 128, captured, kDesign));
    for (int frame = 0; frame < 2; ++frame) {
        device->present(list, kDesign);
        Image img;
        if (GetParam() == Kind::Window) {
            img.width = 96;
            img.height = 128;
            img.rgba.resize(96 * 128 * 4);
            ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), 96 * 4), 0);
        } else {
            ASSERT_TRUE(device->readSurface(img));
        }
        for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {95, 127}})
            EXPECT_TRUE(near(at(img, x, y), {100, 150, 200, 255}, 1)) << "frame " << frame << " at " << x << "," << y;
        EXPECT_EQ(device->lastDrawCalls(), 1);
    }
    Image kept;
    kept.width = 96;
    kept.height = 128;
    kept.rgba.resize(96 * 128 * 4);
    ASSERT_TRUE(device->readRows(capture, 96, 0, 128, kept.rgba.data()));
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {0, 1}, {0, 127}, {95, 127}})
        EXPECT_TRUE(near(at(kept, x, y), {40, 80, 120, 255}, 1)) << "the capture at " << x << "," << y;
    device->destroy(capture);
}

// Keeping the design's shape, the picture fills the largest 3:4 rectangle of the output,
// centred, and the bars beside it take their colour.
TEST(SdlDeviceShape, PresentKeepsTheDesignsShapeBetweenBars) {
    auto device = eng::SdlRenderDevice::createSoftware(128, 128);
    ASSERT_NE(device, nullptr);
    device->keepDesignShape(true, eng::Color(20, 12, 48));
    DrawList list;
    list.add(rect(0, 0, 768, 1024, {0, 0, 1, 1}));
    list.add(rect(384, 512, 768, 1024, kRed));  // the top-right quarter
    device->present(list, kDesign);
    Image img;
    ASSERT_TRUE(device->readSurface(img));
    // The picture is 96 x 128 from x = 16.
    for (int x : {0, 15, 112, 127}) EXPECT_TRUE(near(at(img, x, 64), {20, 12, 48, 255})) << "bar at x " << x;
    EXPECT_TRUE(near(at(img, 17, 64), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(img, 110, 2), {255, 0, 0, 255})) << "the top-right quarter";
    EXPECT_TRUE(near(at(img, 66, 62), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(img, 62, 62), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(img, 66, 66), {0, 0, 255, 255}));
}

TEST_P(SdlDeviceTest, PresentFollowsTheOutputsSizeAfterTheWindowChanges) {
    DrawList list;
    list.add(rect(0, 0, 768, 1024, kRed));
    EXPECT_EQ(device->outputSize(), eng::Size(0, 0));  // not asked before the first frame
    device->present(list, kDesign);
    EXPECT_EQ(device->outputSize(), eng::Size(96, 128));
    device->present(list, kDesign);
    EXPECT_EQ(device->outputSize(), eng::Size(96, 128));
    if (GetParam() == Kind::Software) return;  // its surface keeps its size
    SDL_SetWindowSize(window, 120, 90);
    device->present(list, kDesign);
    EXPECT_EQ(device->outputSize(), eng::Size(120, 90));
    SDL_SetWindowSize(window, 64, 80);
    device->present(list, kDesign);
    device->present(list, kDesign);
    EXPECT_EQ(device->outputSize(), eng::Size(64, 80));
}

TEST_P(SdlDeviceTest, DecodesPicturesToStraightRgbaFromAnyThread) {
    eng::FileLookup files;
    auto bytes = eng::readWholeFile(std::string(MF_TEST_DATA_DIR) + "/particles/dot.png");
    ASSERT_TRUE(bytes.has_value());
    Image img;
    ASSERT_TRUE(device->decode(*bytes, img));
    EXPECT_EQ(img.width, 16);
    EXPECT_EQ(img.height, 16);
    EXPECT_EQ(at(img, 0, 0).a, 0);
    EXPECT_GT(at(img, 8, 8).a, 200);
    EXPECT_EQ(at(img, 8, 8).r, 255);  // straight alpha: the dot is white all the way out
    EXPECT_EQ(at(img, 3, 8).r, 255);

    for (const std::string& junk : {std::string(), std::string("not a picture"), bytes->substr(0, 40)}) {
        Image none;
        EXPECT_FALSE(device->decode(junk, none)) << junk.size();
    }

    std::vector<std::thread> workers;
    std::vector<int> ok(4, 0);
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                Image mine;
                ok[t] += device->decode(*bytes, mine) && mine.width == 16;
            }
        });
    for (auto& w : workers) w.join();
    for (int n : ok) EXPECT_EQ(n, 25);
}

// Only the formats the game's pictures come in are decoded, and only when their header
// declares a sane size: a few bytes of another format, or a header claiming a huge picture,
// are refused before any decoder takes memory for them.
TEST(SdlDeviceDecode, OnlyPngAndJpegOfASaneDeclaredSize) {
    auto device = eng::SdlRenderDevice::createSoftware(16, 16);
    ASSERT_NE(device, nullptr);
    const std::string dir = std::string(MF_SOURCE_DIR) + "/tests/fuzz/corpus/textures/";
    auto file = [&](const char* name) { return eng::readWholeFile(dir + name).value_or(""); };
    std::string png = file("palette.png"), jpeg = file("tiny.jpg");
    ASSERT_FALSE(png.empty() || jpeg.empty());
    auto huge_png = png;  // IHDR: 20000 x 4
    huge_png.replace(16, 4, std::string("\x00\x00\x4e\x20", 4));
    auto huge_jpeg = jpeg;  // the frame header's height and width: 65000 x 65000
    size_t sof = huge_jpeg.find("\xff\xc0");
    ASSERT_NE(sof, std::string::npos);
    huge_jpeg.replace(sof + 5, 4, "\xfd\xe8\xfd\xe8");
    // A GIF declaring a frame of 40647 x 65529 in a few bytes.
    static const char kGifBomb[] = "GIF89a\x06\x00\x04\x00\xf1\x03\xe2\x00\x00\x00UUU\xaa\xaa\xaa"
                                   "\x2c\x05\x00\x00\x00\xc7\x9e\xf9\xff\x00\x02\x07\x9c\x2f\xa9\xc1\x0d\x0f\x0b\x00;";
    const std::string gif_bomb(kGifBomb, sizeof kGifBomb - 1);
    auto long_chunk = png;  // the data chunk claims two gigabytes
    size_t idat = long_chunk.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    long_chunk.replace(idat - 4, 4, "\x7f\xff\xff\xf0");
    struct {
        const char* what;
        std::string bytes;
        bool decodes;
    } cases[] = {
        {"PNG", png, true},
        {"PNG, 16 bits", file("deep.png"), true},
        {"PNG, interlaced", file("interlaced.png"), true},
        {"JPEG", jpeg, true},
        {"GIF", file("tiny.gif"), false},
        {"BMP", file("tiny.bmp"), false},
        {"SVG", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>", false},
        {"PNG claiming 20000 pixels a side", huge_png, false},
        {"JPEG claiming 65000 pixels a side", huge_jpeg, false},
        {"GIF claiming a frame of 40647 x 65529", gif_bomb, false},
        {"PNG whose data chunk claims more bytes than there are", long_chunk, false},
        {"PNG cut short", png.substr(0, png.size() - 20), false},
    };
    for (auto& c : cases) {
        Image img;
        EXPECT_EQ(device->decode(c.bytes, img), c.decodes) << c.what;
        EXPECT_EQ(img.empty(), !c.decodes) << c.what;
    }
}

// A capture drawn into a target and read back in bands of rows is the picture renderToImage
// gives, and the target shown as a texture (premultiplied) looks as the picture over the screen.
TEST_P(SdlDeviceTest, ATargetReadInBandsIsThePictureAndShowsAsItIs) {
    std::vector<uint8_t> px;  // rows of four shades, top first, so that a flipped band shows
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) px.insert(px.end(), {uint8_t(60 * y), 200, uint8_t(60 * x), 255});
    DrawList list;
    list.add(rect(0, 512, 768, 1024, kRed));                 // the top half red
    list.add(rect(0, 0, 384, 512, kWhite, texture(4, 4, px)));  // bottom left, the shades
    list.add(rect(0, 256, 768, 768, {0, 0, 1, 0.5f}));       // half blue across the middle
    Image picture = render(list);                            // bottom right stays transparent

    eng::RefPtr<eng::Texture> target(eng::Texture::createTarget(96, 128));
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->premultiplied());
    ASSERT_TRUE(device->drawInto(target->handle(), 96, 128, list, kDesign));
    Image read;
    read.width = 96;
    read.height = 128;
    read.rgba.resize(96 * 128 * 4);
    for (int first = 0; first < 128; first += 50)
        ASSERT_TRUE(device->readRows(target->handle(), 96, first, std::min(50, 128 - first), &read.rgba[first * 96 * 4]));
    EXPECT_TRUE(read.rgba == picture.rgba) << "the bands are the picture, top row first";

    // Shown full size over grey, as the popup shows it.
    DrawList shown;
    shown.add(rect(0, 0, 768, 1024, {0.5f, 0.5f, 0.5f, 1}));
    shown.add(rect(0, 0, 768, 1024, kWhite, target.get(), BlendMode::Premultiplied));
    Image seen = render(shown);
    for (Vec2 p : {Vec2{10, 10}, Vec2{10, 40}, Vec2{20, 120}, Vec2{80, 120}, Vec2{80, 60}, Vec2{80, 80}}) {
        Px want = at(picture, int(p.x), int(p.y));
        if (want.a != 255 && want.a != 0 && !device->supportsPremultiplied()) continue;  // see supportsPremultiplied
        float a = want.a / 255.0f;
        want = {int(want.r * a + 128 * (1 - a) + 0.5f), int(want.g * a + 128 * (1 - a) + 0.5f),
                int(want.b * a + 128 * (1 - a) + 0.5f), 255};
        EXPECT_TRUE(near(at(seen, int(p.x), int(p.y)), want, 4)) << "at " << p.x << ", " << p.y;
    }

    // Rows the target does not have are refused with a line.
    size_t lines = log.lines.size();
    EXPECT_FALSE(device->readRows(target->handle(), 96, 100, 50, read.rgba.data()));
    EXPECT_EQ(log.lines.size(), lines + 1);
}

// Every kind of picture the decoder meets comes out pixel for pixel as SDL's own conversion of
// it to RGBA: with alpha or without, 16 bits, grey, a palette, interlaced, a JPEG.
TEST(SdlDeviceDecode, EveryKindOfPictureGivesSdlsOwnRgba) {
    auto device = eng::SdlRenderDevice::createSoftware(16, 16);
    ASSERT_NE(device, nullptr);
    const std::string corpus = std::string(MF_SOURCE_DIR) + "/tests/fuzz/corpus/textures/";
    const std::string packaged = std::string(MF_SOURCE_DIR) + "/resources/";
    const std::string files[] = {packaged + "main_bg.png", packaged + "Play-Button.png", corpus + "deep.png",
                                 corpus + "gray.png",      corpus + "palette.png",      corpus + "interlaced.png",
                                 corpus + "tiny.jpg"};
    for (const std::string& f : files) {
        auto bytes = eng::readWholeFile(f);
        ASSERT_TRUE(bytes.has_value()) << f;
        Image img;
        ASSERT_TRUE(device->decode(*bytes, img)) << f;
        SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1);
        ASSERT_NE(loaded, nullptr) << f;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(rgba, nullptr) << f;
        EXPECT_EQ(img.width, rgba->w) << f;
        EXPECT_EQ(img.height, rgba->h) << f;
        int rowsDiffering = 0;
        for (int y = 0; y < std::min(img.height, rgba->h); ++y)
            rowsDiffering += std::memcmp(img.rgba.data() + size_t(y) * img.width * 4,
                                         static_cast<const char*>(rgba->pixels) + size_t(y) * rgba->pitch,
                                         size_t(std::min(img.width, rgba->w)) * 4) != 0;
        EXPECT_EQ(rowsDiffering, 0) << f;
        SDL_FreeSurface(rgba);
    }
}

// The record of a frame's uploads: once asked for, the sizes of the pictures uploaded since it
// was last taken, in order, whatever was drawn, captured or shown meanwhile; a failed upload
// is not among them, and taking it starts afresh. The offscreen targets made are listed apart,
// in the same way. Unasked, the device keeps none.
TEST_P(SdlDeviceTest, TheUploadRecordListsEachPictureUploadedSinceItWasTaken) {
    auto picture = [](int w, int h) {
        Image img;
        img.width = w;
        img.height = h;
        img.rgba.assign(size_t(w) * h * 4, 200);
        return img;
    };
    std::vector<void*> made;
    auto upload = [&](int w, int h) { made.push_back(device->upload(picture(w, h))); };
    DrawList list;
    list.add(rect(0, 0, 768, 1024, kRed));
    auto target = [&](int w, int h) {
        void* t = device->createTarget(w, h);
        if (t) made.push_back(t);
        return t != nullptr;
    };
    upload(8, 8);
    ASSERT_TRUE(target(8, 8));
    EXPECT_TRUE(device->takeUploads().empty()) << "no record unless asked";
    EXPECT_TRUE(device->takeTargets().empty());
    device->recordUploads(true);
    EXPECT_TRUE(device->takeUploads().empty()) << "nothing uploaded since";

    upload(768, 1024);
    upload(3, 5);
    EXPECT_EQ(device->upload(Image()), nullptr);  // refused with a line, not uploaded
    ASSERT_TRUE(target(768, 1024));
    EXPECT_FALSE(target(0, 1024));                // refused with a line, not made
    render(list);                                 // a capture inside the frame
    device->present(list, kDesign);
    upload(40, 2);                                // after the present, still the same frame's
    ASSERT_TRUE(target(20, 10));
    EXPECT_EQ(device->takeUploads(), (std::vector<eng::Size>{{768, 1024}, {3, 5}, {40, 2}}));
    EXPECT_EQ(device->takeTargets(), (std::vector<eng::Size>{{768, 1024}, {20, 10}}));

    device->present(list, kDesign);
    EXPECT_TRUE(device->takeUploads().empty()) << "a frame without uploads";
    EXPECT_TRUE(device->takeTargets().empty());
    upload(16, 16);
    ASSERT_TRUE(target(16, 16));
    EXPECT_EQ(device->takeUploads(), (std::vector<eng::Size>{{16, 16}}));
    EXPECT_TRUE(device->takeUploads().empty());
    EXPECT_EQ(device->takeTargets(), (std::vector<eng::Size>{{16, 16}}));
    device->recordUploads(false);
    upload(16, 16);
    ASSERT_TRUE(target(16, 16));
    EXPECT_TRUE(device->takeUploads().empty());
    EXPECT_TRUE(device->takeTargets().empty());
    for (void* t : made) device->destroy(t);
}

TEST_P(SdlDeviceTest, BadSizesFailWithALine) {
    Image out;
    DrawList list;
    EXPECT_FALSE(device->renderToImage(list, kDesign, 0, 10, out));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(eng::SdlRenderDevice::createSoftware(-1, 5), nullptr);
    EXPECT_EQ(eng::SdlRenderDevice::forRenderer(nullptr), nullptr);
    size_t lines = log.lines.size();
    EXPECT_FALSE(device->prepareRenderToImage(0, 10));
    EXPECT_EQ(log.lines.size(), lines + 1);
    // A later good picture still works, at a new size, made ready or not.
    EXPECT_TRUE(device->prepareRenderToImage(10, 10));
    list.add(rect(0, 0, 768, 1024, kRed));
    EXPECT_TRUE(near(at(render(list, 10, 10), 5, 5), {255, 0, 0, 255}));
    EXPECT_TRUE(near(at(render(list, 30, 20), 29, 19), {255, 0, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlDeviceTest, ::testing::Values(Kind::Software, Kind::Window),
                         [](const ::testing::TestParamInfo<Kind>& i) {
                             return std::string(i.param == Kind::Software ? "Software" : "Window");
                         });

}  // namespace
