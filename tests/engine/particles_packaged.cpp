// Every packaged particle description makes an emitter, and every finite burst leaves the
// scene on its own; a contact sheet of the bursts is written for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/backends/headless/headless.h"
#include "engine/core/context.h"
#include "engine/particles/emitter.h"
#include "engine/render/image.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"

namespace {

// Returns bare file names, which the emitters look up under the resource directory given to the
// platform. Directory order is unspecified, so sorting keeps each description in the same grid
// cell from run to run.
std::vector<std::string> packagedDescriptions() {
    std::vector<std::string> names;
    for (auto& entry : std::filesystem::directory_iterator(MF_RESOURCES_DIR))
        if (entry.path().extension() == ".plist") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(PackagedParticles, EachMakesAnEmitterAndFiniteBurstsEnd) {
    std::vector<std::string> names = packagedDescriptions();
    if (names.empty()) GTEST_SKIP() << "no packaged particle descriptions yet";
    eng::headless::Options o;
    o.resources = MF_RESOURCES_DIR;
    eng::headless::Platform platform(o);
    eng::Scene* scene = eng::Scene::create();
    platform.context().stage->runWithScene(scene);
    scene->addChild(eng::ColorLayer::create(eng::Color(60, 40, 80), 768, 1024), -1);
    platform.frame();

    // Up to twelve bursts on a 3 x 4 grid, shown 0.4 s after they start.
    std::vector<eng::ParticleEmitter*> emitters;
    for (size_t i = 0; i < names.size(); ++i) {
        eng::ParticleEmitter* e = eng::ParticleEmitter::create(names[i]);
        // Fatal, because the following lines use the pointer.
        ASSERT_NE(e, nullptr) << names[i];
        // Cells are 256 wide, filled left to right from the top: i = 4 gives x = 384 and y = 640.
        // The row wraps after four, so a thirteenth burst shares the first cell.
        e->setPosition(128 + 256 * float(i % 3), 1024 - 128 - 256 * float(i / 3 % 4));
        scene->addChild(e, 5);
        emitters.push_back(e);
    }
    platform.advance(0.4f);
    platform.saveScreenshot(std::string(MF_BINARY_DIR) + "/particles_packaged.png");
    for (size_t i = 0; i < names.size(); ++i) EXPECT_GT(emitters[i]->particleCount(), 0) << names[i];

    float longest = 0;
    for (auto* e : emitters) {
        const eng::ParticleDescription& d = e->description();
        // The last particle may be born as the emission ends and live the longest life: 0.5 + 2 +
        // 0.25 gives 2.75 s. Endless emitters, with a negative duration, are left out.
        if (d.duration >= 0) longest = std::max(longest, d.duration + d.life + std::abs(d.lifeVariance));
    }
    platform.advance(longest + 0.1f);
    for (size_t i = 0; i < names.size(); ++i) {
        bool finite = true;
        for (auto* child : scene->children()) {
            // Only addresses are compared until a match is found, since an emitter that has left
            // the scene may no longer exist.
            if (child != emitters[i]) continue;
            auto* e = static_cast<eng::ParticleEmitter*>(child);
            finite = e->description().duration < 0;  // only endless ones may still be here
            EXPECT_TRUE(finite) << names[i] << " should have left the scene";
        }
    }
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // log.
    EXPECT_TRUE(platform.log().lines.empty()) << platform.log().lines.front();
}

}  // namespace
