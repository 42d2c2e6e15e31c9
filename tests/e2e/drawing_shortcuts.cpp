// The software renderer's shortcuts (a picture of one colour filled, upright pictures copied,
// their edges rounded to whole pixels) against the plain way, on the frames that use them
// most: the photo popup over its screen, and a dress-up with a look on in every category and
// its sparkles running. Both are held against the same frame drawn on a GPU; the pictures are
// saved in MF_BINARY_DIR/shots.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/backends/sdl/render_device.h"
#include "engine/core/files.h"
#include "engine/core/ref.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture.h"
#include "engine/scene/stage.h"
#include "game/dressup/Dressup_playarea.h"
#include "game/photo/photo_view_playarea.h"
#include "tests/harness/game_driver.h"

namespace {

// Two renderers' pictures of one frame agree as the window's test of the same frame in the
// window and headless has them agree: a mean channel difference under 3, and under 2% of the
// pixels with a channel more than 48 apart (edges that fall a pixel either way).
constexpr double kMeanTolerance = 3.0, kFarShare = 0.02;
constexpr int kFar = 48;

struct Difference {
    double mean = 0;   // the mean difference of a channel
    double far = 0;    // the share of pixels with a channel more than kFar apart
};

Difference compare(const eng::Image& a, const eng::Image& b) {
    Difference d;
    double total = 0;
    size_t far = 0, n = a.rgba.size() / 4;
    for (size_t i = 0; i < n; ++i) {
        int worst = 0;
        for (int c = 0; c < 4; ++c) {
            int diff = std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c]));
            total += diff;
            worst = std::max(worst, diff);
        }
        far += worst > kFar;
    }
    if (n > 0) d = {total / double(n * 4), double(far) / double(n)};
    return d;
}

// The running frame drawn three ways: the usual way and the plain way by the game's own
// (software) renderer, and by a GPU renderer (OpenGL, offscreen) with textures of its own
// from the same files. Pictures made at run time (the photo) have no file and are left out
// of all three. Each is saved as a shot NAME_usual, NAME_plain, NAME_gpu.
struct ThreeWays {
    Difference usual, plain;  // each against the GPU's picture
};

std::unique_ptr<eng::SdlRenderDevice> gpu;
std::unique_ptr<eng::TextureCache> gpuTextures;

void save(const eng::Image& img, const std::string& name) {
    std::filesystem::path dir = std::filesystem::path(MF_BINARY_DIR) / "shots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    eng::writeFileAtomically((dir / (name + ".png")).string(), eng::encodePng(img));
}

ThreeWays drawnThreeWays(GameDriver& game, const std::string& name) {
    eng::DrawList running, fromFiles, onGpu;
    game.context().stage->drawRunning(running);
    for (const eng::Quad& q : running.quads()) {
        if (q.texture && q.texture->file().empty()) continue;
        fromFiles.add(q);
        eng::Quad g = q;
        if (q.texture) g.texture = gpuTextures->get(q.texture->file());
        if (!q.texture || g.texture) onGpu.add(g);
    }
    auto& device = static_cast<eng::SdlRenderDevice&>(game.platform.renderer());
    const eng::Size design = game.context().stage->designSize();
    const int w = int(design.width), h = int(design.height);
    eng::Image usual, plain, reference;
    EXPECT_TRUE(device.renderToImage(fromFiles, design, w, h, usual));
    device.setPlainDrawing(true);
    EXPECT_TRUE(device.renderToImage(fromFiles, design, w, h, plain));
    device.setPlainDrawing(false);
    EXPECT_TRUE(gpu->renderToImage(onGpu, design, w, h, reference));
    EXPECT_EQ(onGpu.size(), fromFiles.size()) << "every picture loaded on the GPU";
    save(usual, name + "_usual");
    save(plain, name + "_plain");
    save(reference, name + "_gpu");
    if (usual.rgba.size() != reference.rgba.size() || plain.rgba.size() != reference.rgba.size())
        return {{255, 1}, {255, 1}};  // nothing to compare: fails below
    return {compare(usual, reference), compare(plain, reference)};
}

TEST(DrawingShortcuts, TheHeaviestFramesLookAsOnTheGpuAtLeastAsCloselyAsDrawnThePlainWay) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the OpenGL driver's own allocations read as leaks under the sanitizer";
#endif
    GameDriver game;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("shortcuts", 0, 0, 96, 128, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    if (!renderer) GTEST_SKIP() << "no accelerated offscreen renderer: " << SDL_GetError();
    gpu = eng::SdlRenderDevice::forRenderer(renderer);
    ASSERT_NE(gpu, nullptr);
    gpuTextures = std::make_unique<eng::TextureCache>(gpu.get());
    ASSERT_TRUE(game.open(ScreenId::Dressup));
    auto* dress = game.screen<Dressup_playarea>();
    ASSERT_NE(dress, nullptr);
    game.wait(0.6f);
    eng::Sprite* buttons[] = {dress->dress_button, dress->earring_button, dress->necklace_button,
                              dress->bracelet_button, dress->shoe_button, dress->hair_button};
    eng::Sprite** items[] = {dress->dress_items, dress->earring_items, dress->necklace_items,
                             dress->bracelet_items, dress->shoe_items, dress->hair_items};
    for (int c = 0; c < 6; ++c) {
        game.tap_on(buttons[c]);
        game.wait(1.0f);
        game.tap_on(items[c][3]);
        game.wait(c == 5 ? 0.3f : 1.0f);  // the last one's sparkles still running
    }
    ThreeWays dressed = drawnThreeWays(game, "shortcuts_dressup");

    ASSERT_TRUE(game.open(ScreenId::PhotoView));
    auto* photo = game.screen<photo_view_playarea>();
    ASSERT_NE(photo, nullptr);
    game.wait(1.0f);
    game.tap_on(photo->camera_button);
    game.wait(0.8f);  // the popup has grown
    ASSERT_NE(photo->photo_sprite, nullptr);
    ThreeWays popup = drawnThreeWays(game, "shortcuts_popup");

    for (const auto& [name, d] : {std::pair{"dress-up", dressed}, std::pair{"popup", popup}}) {
        SCOPED_TRACE(name);
        EXPECT_LT(d.usual.mean, kMeanTolerance) << "mean channel difference";
        EXPECT_LT(d.usual.far, kFarShare) << "share of pixels more than " << kFar << " apart";
        EXPECT_LE(d.usual.mean, d.plain.mean) << "the shortcuts took the picture away from the GPU's";
        EXPECT_LE(d.usual.far, d.plain.far);
        std::printf("%s against the GPU: usual mean %.2f, %.3f%% far; plain mean %.2f, %.3f%% far\n", name,
                    d.usual.mean, d.usual.far * 100, d.plain.mean, d.plain.far * 100);
    }
    eng::ReleasePool::drain();
    gpuTextures.reset();
    gpu.reset();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
