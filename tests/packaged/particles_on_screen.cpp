// Every packaged particle description, run by the engine: it shows, and a burst clears itself away.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/backends/headless/headless.h"
#include "engine/core/ref.h"
#include "engine/particles/emitter.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "tests/packaged/packaged_names.h"

using namespace eng;

namespace {

const Color kGround{248, 226, 240};  // the soft pink of the game's screens

headless::Options quiet() {
    headless::Options o;
    const char* env = std::getenv("MF_RESOURCES");
    o.resources = env && *env ? env : MF_RESOURCES_DIR;
    return o;
}

// Pixels of a screenshot that clearly differ from the ground.
int changedPixels(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.pixel(x, y);
            if (std::abs(p[0] - kGround.r) + std::abs(p[1] - kGround.g) + std::abs(p[2] - kGround.b) > 36) ++n;
        }
    return n;
}

std::string stem(const std::string& name) {
    std::string s = name.substr(0, name.rfind('.'));
    for (char& c : s)
        if (c == ' ') c = '_';
    return s;
}

}  // namespace

// Each description is shown at the middle of a pastel screen; pictures of a few moments go to
// packaged_shots/ in the build folder (art/particles/engine_sheet.py lays them out to look at).
TEST(PackagedParticlesOnScreen, EachShowsAndEveryBurstEndsOnItsOwn) {
    std::string shots = std::string(MF_BINARY_DIR) + "/packaged_shots";
    std::filesystem::create_directories(shots);
    for (const packaged::Description& want : packaged::kDescriptions) {
        SCOPED_TRACE(want.name);
        headless::Platform p(quiet());
        Scene* scene = Scene::create();
        scene->addChild(ColorLayer::create(kGround, 768, 1024));
        RefPtr<ParticleEmitter> e(ParticleEmitter::create(want.name));
        ASSERT_TRUE(e) << "the engine cannot make this emitter";
        e->setPosition(384, 512);
        scene->addChild(e.get(), 5);
        p.context().stage->runWithScene(scene);

        const float moments[] = {0.3f, 0.8f, 1.5f};
        float now = 0;
        int seen = 0;
        for (float t : moments) {
            p.advance(t - now);
            now = t;
            Image img = p.screenshot(384, 512);
            if (t == moments[0]) seen = changedPixels(img);
            char file[64];
            std::snprintf(file, sizeof file, "_%.1f.png", t);
            p.saveScreenshot(shots + "/" + stem(want.name) + file, 384, 512);
        }
        EXPECT_GT(seen, 40) << "hardly anything shows 0.3 s after the start";

        p.advance(5.0f - now);
        if (want.endless) {
            EXPECT_EQ(e->parent(), scene) << "a tool's emitter stays while the tool is held";
            EXPECT_GT(e->particleCount(), 0);
        } else {
            EXPECT_EQ(e->parent(), nullptr) << "a burst is gone 5 s after it started";
            EXPECT_EQ(e->particleCount(), 0);
        }
    }
}
