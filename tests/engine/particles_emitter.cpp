// Particle emitters: made from description files (texture by name or embedded), failing with
// one log line, simulating life, motion, colour, size and rotation, and leaving the scene
// once a finite burst has played out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include "engine/backends/headless/headless.h"
#include "engine/core/context.h"
#include "engine/core/random.h"
#include "engine/particles/emitter.h"
#include "engine/particles/library.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "tests/engine/core_fixture.h"

using eng::ParticleDescription;
using eng::ParticleEmitter;
using eng::Vec2;

namespace {

eng::headless::Options options() {
    eng::headless::Options o;
    o.resources = std::string(MF_TEST_DATA_DIR) + "/particles";
    return o;
}

// A description with no randomness, so that every particle follows the same path.
ParticleDescription steady() {
    ParticleDescription d;
    d.maxParticles = 10;
    d.life = 1;
    d.emissionRate = 10;
    d.duration = -1;
    d.angle = 0;
    d.speed = 100;
    d.startSize = 20;
    d.endSize = 10;
    d.startColor = {1, 0, 0, 1};
    d.endColor = {0, 0, 1, 0};
    return d;
}

struct Drawn {
    Vec2 centre;
    float side = 0;
    eng::ColorF color;
    Vec2 corner0;
};
std::vector<Drawn> draw(ParticleEmitter* e) {
    eng::DrawList list;
    e->draw(list, e->nodeToParent(), 1.0f);
    std::vector<Drawn> out;
    for (const eng::Quad& q : list.quads()) {
        Drawn d;
        d.centre = (q.corners[0] + q.corners[2]) * 0.5f;
        Vec2 edge = q.corners[1] - q.corners[0];
        d.side = std::sqrt(edge.x * edge.x + edge.y * edge.y);
        d.color = q.color;
        d.corner0 = q.corners[0] - d.centre;
        out.push_back(d);
    }
    return out;
}

class EmitterTest : public ::testing::Test {
protected:
    EmitterTest() : platform(options()) {}
    void SetUp() override {
        scene = eng::Scene::create();
        platform.context().stage->runWithScene(scene);
        platform.frame();
        platform.log().clear();
    }
    eng::headless::Platform platform;
    eng::Scene* scene = nullptr;
};

TEST_F(EmitterTest, MadeFromAFileWithItsTextureByName) {
    ParticleEmitter* e = ParticleEmitter::create("burst.plist");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->file(), "burst.plist");
    EXPECT_EQ(e->description().maxParticles, 20);
    EXPECT_EQ(e->description().blend(), eng::BlendMode::Additive);
    e->advance(0.1f);
    auto quads = draw(e);
    ASSERT_FALSE(quads.empty());
    eng::DrawList list;
    e->draw(list, {}, 1);
    ASSERT_NE(list.quads()[0].texture, nullptr);
    EXPECT_EQ(list.quads()[0].texture->width(), 16);
    EXPECT_EQ(list.quads()[0].blend, eng::BlendMode::Additive);
    EXPECT_TRUE(platform.log().lines.empty());
}

TEST_F(EmitterTest, AFolderInFrontOfTheImageNameIsLookedPast) {
    ParticleEmitter* e = ParticleEmitter::create("pathed.plist");  // "images/dot.png"
    ASSERT_NE(e, nullptr);
    e->advance(0.1f);
    eng::DrawList list;
    e->draw(list, {}, 1);
    ASSERT_FALSE(list.quads().empty());
    EXPECT_EQ(list.quads()[0].texture->width(), 16);
    EXPECT_TRUE(platform.log().lines.empty());
}

TEST_F(EmitterTest, EmbeddedPictureIsUsedWhenTheNamedOneIsMissing) {
    ParticleEmitter* e = ParticleEmitter::create("embedded.plist");
    ASSERT_NE(e, nullptr);
    e->advance(0.1f);
    eng::DrawList list;
    e->draw(list, {}, 1);
    ASSERT_FALSE(list.quads().empty());
    EXPECT_EQ(list.quads()[0].texture->width(), 4);  // the embedded 4x4 picture
    EXPECT_TRUE(platform.log().lines.empty());
}

TEST_F(EmitterTest, FilesThatCannotMakeAnEmitterGiveNullAndOneLine) {
    for (const char* file : {"nowhere.plist", "broken.plist", "no_texture.plist", "dot.png"}) {
        platform.log().clear();
        EXPECT_EQ(ParticleEmitter::create(file), nullptr) << file;
        ASSERT_EQ(platform.log().lines.size(), 1u) << file;
        EXPECT_NE(platform.log().lines[0].find(file), std::string::npos) << platform.log().lines[0];
    }
}

TEST_F(EmitterTest, EachFileIsReadOnceAndABadOneNamedOnce) {
    // Bursts come with every choice: the platform's library reads a description once and
    // reports a file that cannot make an emitter only the first time.
    for (const char* file : {"nowhere.plist", "broken.plist", "no_texture.plist"}) {
        platform.log().clear();
        for (int n = 0; n < 20; ++n) EXPECT_EQ(ParticleEmitter::create(file), nullptr) << file;
        EXPECT_EQ(platform.log().lines.size(), 1u) << file;
    }
    ASSERT_NE(platform.context().particles, nullptr);
    size_t known = platform.context().particles->size();
    for (int n = 0; n < 5; ++n) EXPECT_NE(ParticleEmitter::create("burst.plist"), nullptr);
    EXPECT_EQ(platform.context().particles->size(), known + 1);
}

TEST(EmitterImage, ABurstsPictureIsLookedUpAmongThePackagedFilesOnceFound) {
    // Bursts are made on every choice: once its picture is found, a description's next bursts
    // use the name found (the picture itself comes from the texture cache) with no search of
    // the packaged folders; a picture not found yet is searched for again.
    enginetest::World w;
    eng::ParticleLibrary library;
    w.ctx.particles = &library;
    w.resources.put("burst.plist", *eng::readWholeFile(std::string(MF_TEST_DATA_DIR) + "/particles/burst.plist"));
    w.run();
    EXPECT_EQ(ParticleEmitter::create("burst.plist"), nullptr);  // no dot.png yet
    EXPECT_EQ(library.image("burst.plist"), nullptr);
    w.image("dot.png", 8, 8);
    ASSERT_NE(ParticleEmitter::create("burst.plist"), nullptr);
    ASSERT_NE(library.image("burst.plist"), nullptr);
    EXPECT_EQ(*library.image("burst.plist"), "dot.png");
    // With the file gone from the folder, only a search would miss it.
    std::remove(w.resources.file("dot.png").c_str());
    EXPECT_NE(ParticleEmitter::create("burst.plist"), nullptr);
}

TEST(EmitterReadBeside, ABurstFromTheReaderOrItsQueueShowsWhatOneReadByTheFrameShows) {
    // The reader is held at its first file until the test lets it on, so the files handed
    // over behind it are still queued: the frame that asks for one reads it itself. The held
    // one, asked for while the reader is at it, is waited for.
    enginetest::World w;
    const std::string data = std::string(MF_TEST_DATA_DIR) + "/particles/";
    for (const char* copy : {"burst.plist", "held.plist", "queued.plist", "late.plist"})
        w.resources.put(copy, *eng::readWholeFile(data + "burst.plist"));
    w.resources.put("broken.plist", *eng::readWholeFile(data + "broken.plist"));
    w.image("dot.png", 8, 8);
    std::mutex m;
    std::condition_variable changed;
    bool atHeld = false, letOn = false;
    eng::ParticleLibrary library;
    w.ctx.particles = &library;
    library.startReader([&](const std::string& file) {
        if (file == "held.plist") {
            std::unique_lock<std::mutex> lock(m);
            atHeld = true;
            changed.notify_all();
            changed.wait(lock, [&] { return letOn; });
        }
        return w.files.read(file);
    });
    w.run();
    library.readBeside({"held.plist", "queued.plist", "broken.plist", "late.plist"});
    {
        std::unique_lock<std::mutex> lock(m);
        changed.wait(lock, [&] { return atHeld; });
    }

    const auto shown = [&](const char* file) {
        w.random.reseed(3);
        ParticleEmitter* e = ParticleEmitter::create(file);
        if (!e) return std::vector<Drawn>{};
        e->advance(0.25f);
        return draw(e);
    };
    const auto expectSame = [](const std::vector<Drawn>& a, const std::vector<Drawn>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (size_t i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].centre.x, b[i].centre.x);
            EXPECT_EQ(a[i].centre.y, b[i].centre.y);
            EXPECT_EQ(a[i].side, b[i].side);
            EXPECT_EQ(a[i].color.a, b[i].color.a);
            EXPECT_EQ(a[i].corner0.x, b[i].corner0.x);
        }
    };
    const std::vector<Drawn> byTheFrame = shown("burst.plist");  // never handed over
    ASSERT_FALSE(byTheFrame.empty());
    {
        SCOPED_TRACE("still queued");
        expectSame(shown("queued.plist"), byTheFrame);
    }
    // A broken file read ahead from the queue is named when it is used, once.
    ParticleEmitter::preload({"broken.plist"});
    EXPECT_EQ(w.log.countContaining("broken.plist"), 0);
    EXPECT_EQ(ParticleEmitter::create("broken.plist"), nullptr);
    EXPECT_EQ(w.log.countContaining("broken.plist"), 1);

    std::thread opener([&] {
        std::lock_guard<std::mutex> lock(m);
        letOn = true;
        changed.notify_all();
    });
    {
        SCOPED_TRACE("on the reader");
        expectSame(shown("held.plist"), byTheFrame);
    }
    opener.join();
    {
        SCOPED_TRACE("behind the held one on the reader");
        expectSame(shown("late.plist"), byTheFrame);
    }
    EXPECT_EQ(library.size(), 5u);
}

TEST_F(EmitterTest, EmitsAtItsRateUpToItsPool) {
    ParticleDescription d = steady();
    d.emissionRate = 20;
    d.maxParticles = 5;
    ParticleEmitter* e = ParticleEmitter::createFromDescription(d, nullptr);
    for (int i = 0; i < 6; ++i) e->advance(1.0f / 60);  // 0.1 s at 20 a second
    EXPECT_EQ(e->particleCount(), 2);
    int most = 0;
    for (int i = 0; i < 120; ++i) {
        e->advance(1.0f / 60);
        most = std::max(most, e->particleCount());
        if (i >= 20) {
            EXPECT_GE(e->particleCount(), 4) << i;  // dead slots refill promptly
        }
    }
    EXPECT_EQ(most, 5);  // the pool is full, never more
    // One long frame does not bank a flood for later.
    ParticleDescription once = steady();
    once.maxParticles = 3;
    once.life = 0.05f;
    ParticleEmitter* f = ParticleEmitter::createFromDescription(once, nullptr);
    f->advance(10.0f);
    EXPECT_LE(f->particleCount(), 3);
    f->advance(0.06f);
    EXPECT_LE(f->particleCount(), 3);
}

TEST_F(EmitterTest, ParticlesMoveChangeAndDieOverTheirLife) {
    ParticleDescription d = steady();
    d.maxParticles = 1;
    d.emissionRate = 1000;
    ParticleEmitter* e = ParticleEmitter::createFromDescription(d, nullptr);
    e->setPosition(100, 200);
    e->advance(0.002f);  // born at the emitter
    ASSERT_EQ(e->particleCount(), 1);
    EXPECT_EQ(draw(e)[0].centre, Vec2(100, 200));
    for (int i = 0; i < 50; ++i) e->advance(0.01f);
    auto quads = draw(e);
    ASSERT_EQ(quads.size(), 1u);
    // Speed 100 along +X for half a second, drawn in the emitter's parent's space.
    EXPECT_NEAR(quads[0].centre.x, 150, 1.5);
    EXPECT_NEAR(quads[0].centre.y, 200, 0.01);
    EXPECT_NEAR(quads[0].side, 15, 0.3);  // half way from 20 to 10
    EXPECT_NEAR(quads[0].color.r, 0.5, 0.02);
    EXPECT_NEAR(quads[0].color.b, 0.5, 0.02);
    EXPECT_NEAR(quads[0].color.a, 0.5, 0.02);
    // At the end of its second it is replaced by a newborn back at the emitter.
    for (int i = 0; i < 51; ++i) e->advance(0.01f);
    quads = draw(e);
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_LT(quads[0].centre.x, 110);
    EXPECT_NEAR(quads[0].color.r, 1, 0.05);
}

TEST_F(EmitterTest, GravityAndAccelerationsBendThePath) {
    ParticleDescription d = steady();
    d.speed = 0;
    d.gravity = {0, -100};
    d.maxParticles = 1;
    d.life = 10;
    d.emissionRate = 1000;
    ParticleEmitter* e = ParticleEmitter::createFromDescription(d, nullptr);
    for (int i = 0; i < 100; ++i) e->advance(0.01f);
    auto q = draw(e);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].centre.y, -0.5 * 100 * 1.0, 1.5);  // half g t squared
    EXPECT_NEAR(q[0].centre.x, 0, 0.01);

    // Radial acceleration pushes away from the start; tangential turns to the left of it.
    d.gravity = {0, 0};
    d.speed = 10;
    d.angle = 0;
    d.radialAccel = 100;
    ParticleEmitter* r = ParticleEmitter::createFromDescription(d, nullptr);
    for (int i = 0; i < 100; ++i) r->advance(0.01f);
    EXPECT_GT(draw(r)[0].centre.x, 50);
    d.radialAccel = 0;
    d.tangentialAccel = 100;
    ParticleEmitter* t = ParticleEmitter::createFromDescription(d, nullptr);
    for (int i = 0; i < 30; ++i) t->advance(0.01f);
    EXPECT_GT(draw(t)[0].centre.y, 0.5);
}

TEST_F(EmitterTest, RadiusModeCirclesInwards) {
    ParticleDescription d = steady();
    d.mode = ParticleDescription::Radius;
    d.maxParticles = 1;
    d.emissionRate = 1000;
    d.life = 1;
    d.angle = 0;
    d.maxRadius = 100;
    d.minRadius = 0;
    d.rotatePerSecond = 180;
    ParticleEmitter* e = ParticleEmitter::createFromDescription(d, nullptr);
    e->advance(0.002f);
    ASSERT_EQ(e->particleCount(), 1);
    EXPECT_NEAR(draw(e)[0].centre.x, 100, 1);  // born on the outer circle at its angle
    for (int i = 0; i < 50; ++i) e->advance(0.01f);
    Vec2 c = draw(e)[0].centre;
    EXPECT_NEAR(std::sqrt(c.x * c.x + c.y * c.y), 50, 1.5);  // half way in
    EXPECT_NEAR(c.x, 0, 2);                                   // a quarter turn on
    EXPECT_NEAR(c.y, 50, 2);
}

TEST_F(EmitterTest, SpinTurnsTheQuadClockwise) {
    ParticleDescription d = steady();
    d.speed = 0;
    d.endSize = -1;
    d.startSpin = 90;
    d.endSpin = 90;
    d.maxParticles = 1;
    d.emissionRate = 1000;
    ParticleEmitter* e = ParticleEmitter::createFromDescription(d, nullptr);
    e->advance(0.01f);
    auto q = draw(e);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_NEAR(q[0].side, 20, 0.01);  // an end size of -1 keeps the start size
    // The bottom-left corner (-10, -10) turned 90 degrees clockwise sits at top left.
    EXPECT_NEAR(q[0].corner0.x, -10, 0.01);
    EXPECT_NEAR(q[0].corner0.y, 10, 0.01);
}

// Pictures are compared to the pixel: a turned quad's corners are exactly what std::sin and
// std::cos of its spin give, in every range of angle (tiny, each quarter turn, many turns).
TEST_F(EmitterTest, TurnedQuadsAreExactlyTheSineAndCosineOfTheirSpin) {
    const float spins[] = {0.005f, -0.005f, 30, -40, 100, -120, 200, -190, 300, -290, 400, -380, 1000, -2500};
    for (float spin : spins) {
        ParticleDescription d = steady();
        d.speed = 0;
        d.endSize = -1;
        d.startSpin = d.endSpin = spin;
        d.maxParticles = 1;
        d.emissionRate = 1000;
        ParticleEmitter* e = ParticleEmitter::createFromDescription(d, nullptr);
        e->advance(0.01f);
        eng::DrawList list;
        e->draw(list, eng::Affine::identity(), 1.0f);
        ASSERT_EQ(list.size(), 1u) << spin;
        const float rad = spin * (3.14159265358979f / 180.0f), cs = std::cos(rad), sn = std::sin(rad), h = 10;
        const Vec2 local[4] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(list.quads()[0].corners[k].x, local[k].x * cs + local[k].y * sn) << spin << " corner " << k;
            EXPECT_EQ(list.quads()[0].corners[k].y, -local[k].x * sn + local[k].y * cs) << spin << " corner " << k;
        }
    }
}

TEST_F(EmitterTest, VariancesUseTheContextRandomSource) {
    ParticleDescription d = steady();
    d.speedVariance = 50;
    d.angleVariance = 180;
    d.startSizeVariance = 5;
    d.maxParticles = 50;
    d.emissionRate = 10000;
    auto run = [&](uint64_t seed) {
        platform.context().random->reseed(seed);
        ParticleEmitter* e = ParticleEmitter::createFromDescription(d, nullptr);
        e->advance(0.01f);
        e->advance(0.2f);
        return draw(e);
    };
    auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].centre, b[i].centre);
    EXPECT_NE(a[0].centre, c[0].centre);
    float smallest = 1e9f, largest = 0;
    for (auto& q : a) smallest = std::min(smallest, q.side), largest = std::max(largest, q.side);
    EXPECT_LT(smallest, largest);
    EXPECT_GE(smallest, 15 * 0.75f - 0.1f);
}

TEST_F(EmitterTest, AFiniteBurstLeavesItsParentOnceItsLastParticleIsGone) {
    ParticleEmitter* e = ParticleEmitter::create("burst.plist");  // 0.25 s of emission, life 0.5 s
    ASSERT_NE(e, nullptr);
    scene->addChild(e, 5);
    eng::RefPtr<ParticleEmitter> watch(e);
    platform.advance(0.2f);
    EXPECT_TRUE(e->isActive());
    EXPECT_GT(e->particleCount(), 0);
    platform.advance(0.1f);
    EXPECT_FALSE(e->isActive());
    EXPECT_EQ(e->parent(), scene);  // its particles are still flying
    platform.advance(0.5f);
    EXPECT_EQ(e->particleCount(), 0);
    EXPECT_EQ(e->parent(), nullptr);
    EXPECT_EQ(watch->referenceCount(), 1);  // only this test holds it now
    EXPECT_TRUE(platform.log().lines.empty());
}

TEST_F(EmitterTest, AnEndlessEmitterStaysAndManyBurstsKeepTheSceneSmall) {
    ParticleDescription forever = steady();
    ParticleEmitter* stays = ParticleEmitter::createFromDescription(forever, nullptr);
    scene->addChild(stays);
    for (int i = 0; i < 300; ++i) {
        if (i % 3 == 0) scene->addChild(ParticleEmitter::create("burst.plist"), 25);
        platform.frame();
    }
    platform.advance(1.0f);
    ASSERT_EQ(scene->children().size(), 1u);
    EXPECT_EQ(scene->children()[0], stays);
    EXPECT_GT(stays->particleCount(), 0);
}

TEST_F(EmitterTest, RemovedAndAddedAgainItKeepsStepping) {
    ParticleEmitter* e = ParticleEmitter::createFromDescription(steady(), nullptr);
    eng::RefPtr<ParticleEmitter> hold(e);
    scene->addChild(e);
    platform.advance(0.2f);
    int before = e->particleCount();
    EXPECT_GT(before, 0);
    e->removeFromParent(true);
    platform.advance(0.2f);
    EXPECT_EQ(e->particleCount(), before);  // out of the scene nothing moves
    scene->addChild(e);
    platform.advance(0.2f);
    EXPECT_GT(e->particleCount(), before);
}

TEST_F(EmitterTest, DrawsOneTexturedQuadPerParticleWithTheNodesOpacity) {
    ParticleEmitter* e = ParticleEmitter::create("burst.plist");
    ASSERT_NE(e, nullptr);
    e->setPosition(384, 512);
    e->setOpacity(128);
    scene->addChild(eng::ColorLayer::create(eng::Color(40, 20, 60), 768, 1024), -1);
    scene->addChild(e);
    platform.advance(0.1f);
    eng::DrawList list;
    platform.context().stage->drawRunning(list);
    ASSERT_EQ(int(list.size()), e->particleCount() + 1);  // and the background
    for (const eng::Quad& q : std::vector<eng::Quad>(list.quads().begin() + 1, list.quads().end())) {
        EXPECT_NE(q.texture, nullptr);
        EXPECT_LE(q.color.a, 128 / 255.0f + 0.01f);
        EXPECT_GE(q.corners[0].y, 512 - 20);  // flying up from the emitter's position
    }
    // Additive particles lighten the background they fly over.
    eng::Image shot = platform.screenshot();
    ASSERT_FALSE(shot.empty());
    const uint8_t* centre = shot.pixel(384, 1024 - 512 - 6);
    EXPECT_GT(centre[0], 40 + 20);
    platform.saveScreenshot(std::string(MF_BINARY_DIR) + "/particles_burst.png");
}

}  // namespace
