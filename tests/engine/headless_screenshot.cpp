// Headless screenshots: the picture is the running scene, upright, at any size.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/backends/headless/headless.h"
#include "engine/core/files.h"
#include "engine/render/device.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"

using namespace eng;

namespace {

// Renders known scenes on a headless platform and reads single pixels back to check position,
// orientation, scaling and alpha. The scene comes from buildScene, which runs a frame so that the
// stage has it before a screenshot is taken. The helper at turns design coordinates into a pixel
// and expectColour compares that pixel with a small tolerance, so the same design points serve for
// pictures of different sizes.
headless::Options quiet() {
    headless::Options o;
    o.resources = MF_RESOURCES_DIR;
    return o;
}

Image solid(int w, int h, Color c) {
    Image img;
    img.width = w;
    img.height = h;
    // Four bytes a pixel with no padding between rows. Widening w first makes the whole product
    // size_t, so it does not overflow int.
    img.rgba.resize(size_t(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = c.r;
        img.rgba[i + 1] = c.g;
        img.rgba[i + 2] = c.b;
        img.rgba[i + 3] = c.a;
    }
    return img;
}

// Picture pixel at design point (x, y) of a w x h screenshot.
const uint8_t* at(const Image& img, float x, float y) {
    // Design y grows upwards and picture rows grow downwards, hence 1024 - y. The point (100, 900)
    // is pixel (100, 124) at 768 x 1024 and (50, 62) at 384 x 512. The clamp below is needed at
    // the edges, since y = 0 gives a row equal to the height.
    int px = int(x * img.width / 768), py = int((1024 - y) * img.height / 1024);
    return img.pixel(std::min(px, img.width - 1), std::min(py, img.height - 1));
}

void expectColour(const uint8_t* p, Color c, const char* where) {
    // A difference of up to 3 per channel is accepted, which leaves room for rounding in scaling
    // and blending.
    EXPECT_NEAR(p[0], c.r, 3) << where;
    EXPECT_NEAR(p[1], c.g, 3) << where;
    EXPECT_NEAR(p[2], c.b, 3) << where;
    EXPECT_NEAR(p[3], c.a, 3) << where;
}

// Green ground, and a blue square near the top-left corner of the design space.
Scene* buildScene(headless::Platform& p) {
    Scene* scene = Scene::create();
    scene->addChild(ColorLayer::create(Color{0, 160, 0}, 768, 1024));
    Texture* t = Texture::create(solid(64, 64, Color{0, 0, 255}), "blue");
    Sprite* s = Sprite::createWithTexture(t);
    // The 64-unit sprite is centred on this point, so it covers x from 68 to 132 and y from 868 to
    // 932.
    s->setPosition(100, 900);
    scene->addChild(s, 1);
    p.context().stage->runWithScene(scene);
    p.frame();
    return scene;
}

}  // namespace

TEST(HeadlessScreenshot, ShowsTheRunningSceneUprightAtAnySize) {
    headless::Platform p(quiet());
    buildScene(p);
    // The last size has another shape than the design space. The test expects the scene stretched
    // to fill it, each axis scaled on its own: the sprite's centre moves to column 75 but stays on
    // row 124.
    struct { int w, h; } sizes[] = {{768, 1024}, {384, 512}, {576, 1024}};
    for (auto s : sizes) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        Image img = p.screenshot(s.w, s.h);
        ASSERT_EQ(img.width, s.w);
        ASSERT_EQ(img.height, s.h);
        expectColour(at(img, 100, 900), Color{0, 0, 255}, "the sprite, top left (Y up)");
        // 124 is 1024 - 900, so a picture drawn upside down would show blue here.
        expectColour(at(img, 100, 124), Color{0, 160, 0}, "the mirror place holds only the ground");
        expectColour(at(img, 700, 500), Color{0, 160, 0}, "the ground");
        // 40 units from the centre, past the half width of 32. At half size this still leaves
        // about 4 pixels between the point and the sprite's edge.
        expectColour(at(img, 140, 900), Color{0, 160, 0}, "just right of the 64-unit sprite");
    }
}

TEST(HeadlessScreenshot, EmptyStageIsTransparentAndHalfOpacityStaysHalf) {
    headless::Platform p(quiet());
    Image empty = p.screenshot();
    ASSERT_FALSE(empty.empty());
    expectColour(empty.pixel(10, 10), Color{0, 0, 0, 0}, "no scene: transparent black");

    Scene* scene = Scene::create();
    ColorLayer* half = ColorLayer::create(Color{255, 0, 0}, 768, 1024);
    half->setOpacity(128);
    scene->addChild(half);
    p.context().stage->runWithScene(scene);
    p.frame();
    Image img = p.screenshot();
    // Over an opaque backdrop the alpha would read 255, so a value near 128 shows that the picture
    // starts out transparent.
    EXPECT_NEAR(img.pixel(300, 300)[3], 128, 3) << "alpha over a transparent picture";
}

TEST(HeadlessScreenshot, SavedPictureIsAPngOfTheSameFrame) {
    headless::Platform p(quiet());
    buildScene(p);
    std::string path = std::string(MF_BINARY_DIR) + "/headless_screenshot.png";
    // An old file would let the checks below pass on a stale picture.
    std::filesystem::remove(path);
    ASSERT_TRUE(p.saveScreenshot(path, 384, 512));
    auto bytes = readWholeFile(path);
    ASSERT_TRUE(bytes);
    // The PNG signature has one byte before these three letters, so the search starts at index 1.
    EXPECT_EQ(bytes->substr(1, 3), "PNG");
    Image back;
    ASSERT_TRUE(p.renderer().decode(*bytes, back));
    Image direct = p.screenshot(384, 512);
    ASSERT_EQ(back.rgba.size(), direct.rgba.size());
    // No frame runs between the save and the direct screenshot, and PNG is lossless, so the bytes
    // must match exactly with no tolerance.
    EXPECT_EQ(back.rgba, direct.rgba);

    // The missing folders make the save return false, and the log has to name the path that
    // failed.
    EXPECT_FALSE(p.saveScreenshot(std::string(MF_BINARY_DIR) + "/no/such/folder/x.png"));
    EXPECT_TRUE(p.log().contains("no/such/folder/x.png"));
}
