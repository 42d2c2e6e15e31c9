// The memory of a screen left behind goes back to the system after the change, on the
// runtime's helper thread; frames without a change ask nothing.
#include <gtest/gtest.h>

#include "engine/backends/headless/headless.h"
#include "engine/runtime/memory_return.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"

using namespace eng;

TEST(RuntimeMemory, EachScreenChangeGivesTheOldScreensMemoryBackOnce) {
    if (!MemoryReturn::available()) GTEST_SKIP() << "this build's allocator keeps its free pages";
    headless::Options o;
    o.resources = MF_RESOURCES_DIR;
    headless::Platform p(o);
    MemoryReturn& memory = p.runtime().memory();
    Stage& stage = *p.context().stage;

    stage.runWithScene(Scene::create());
    p.frames(30);  // the first screen leaves none behind
    memory.flush();
    EXPECT_EQ(memory.returns(), 0);

    for (int change = 1; change <= 3; ++change) {
        stage.replaceScene(Scene::create());
        p.frame();  // the swap, and the old screen freed at the frame's end
        memory.flush();
        EXPECT_EQ(memory.returns(), change);
        p.frames(30);
        memory.flush();
        EXPECT_EQ(memory.returns(), change) << "frames without a change";
    }
}
