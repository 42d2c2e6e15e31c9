// Once warm, a frame of a busy screen (sprites turning, a colour wash, a menu, a particle-free
// draw list handed to the renderer) allocates nothing: the frame loop reuses its buffers.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/actions/actions.h"
#include "engine/scene/layer.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "tests/engine/core_fixture.h"

namespace {
// Atomic, as operator new may run on several threads, and constant-initialised, so it already
// counts when static constructors allocate before main.
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    // malloc(0) may return null, which would read as out of memory here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using namespace eng;
using enginetest::World;

TEST(SceneWarmFrames, AWarmFrameAllocatesNothing) {
    World w;
    w.image("item.png", 64, 64);
    Scene* scene = w.run();
    Layer* screen = Layer::create();
    scene->addChild(screen);
    screen->addChild(ColorLayer::create(Color(10, 20, 30, 128), 768, 1024), -1);
    for (int i = 0; i < 200; ++i) {
        Sprite* s = Sprite::create("item.png");
        ASSERT_TRUE(s);
        // i / 20 has to stay an integer division to give rows: i = 47 is column 7, row 2, at (266,
        // 200).
        s->setPosition(float(i % 20) * 38, float(i / 20) * 100);
        s->setOpacity(128);
        // A round lasts 0.5 + 0.25 + 0.25 = 1 second, so the 120 measured steps span about two and
        // include the restart.
        s->runAction(RepeatForever::create(Sequence::create({RotateBy::create(0.5f, 90), ScaleTo::create(0.25f, 1.2f),
                                                             ScaleTo::create(0.25f, 1.0f)})));
        screen->addChild(s, i % 3);
    }
    screen->addChild(ButtonMenu::create(ImageButton::create("item.png", "item.png", [](Ref*) {})), 5);
    size_t drawn = 0;
    auto present = [&](DrawList& list) { drawn = list.size(); };
    for (int i = 0; i < 30; ++i) w.stage->step(1.0f / 60, present);  // warm up

    long before = g_allocations.load();
    for (int i = 0; i < 120; ++i) w.stage->step(1.0f / 60, present);
    long during = g_allocations.load() - before;
    EXPECT_EQ(during, 0);
    // 200 sprites, the colour layer and the button; an empty list would make the zero above prove
    // little.
    EXPECT_EQ(drawn, 202u);
}
