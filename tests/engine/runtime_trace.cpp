// The trace: what the engine reports, stamped with the frame it happened in, from the
// services the runtime puts in the context, the input dispatcher, layers and the stage; and
// the trace file the --trace flag writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/backends/headless/headless.h"
#include "engine/core/app.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/services/audio.h"
#include "engine/services/host.h"
#include "engine/services/settings.h"

using namespace eng;

namespace {

headless::Options quiet() {
    headless::Options o;
    o.resources = MF_RESOURCES_DIR;
    return o;
}

// At launch: music and a settings key; then, a frame at a time, what a screen does.
struct BusyApp : App {
    Layer* layer = nullptr;
    bool onLaunched() override {
        Context& c = context();
        c.audio->playMusic("tune.mp3", true);
        c.settings->setInt("seen", c.settings->getInt("seen") + 1);
        Scene* scene = Scene::create();
        scene->setName("first");
        layer = Layer::create();
        scene->addChild(layer);
        c.stage->runWithScene(scene);
        return true;
    }
};

}  // namespace

TEST(RuntimeTrace, EveryKindOfEventIsStampedWithItsFrame) {
    headless::Platform p(quiet());
    RecordingTrace trace;
    p.runtime().setTrace(&trace);
    p.host().missing.insert("rateUs");
    BusyApp app;
    ASSERT_TRUE(p.launch(app));
    Context& c = p.context();
    p.frames(2);
    int id = c.audio->playEffect("tap 1.mp3", true);
    c.host->callStatic("org/x/Host", "shareApp", "()V");
    c.host->callStatic("org/x/Host", "rateUs", "()V");
    p.frame();  // frame 3
    c.audio->stopEffect(id);
    c.audio->pauseMusic();
    c.input->setEnabled(false);
    c.input->setEnabled(false);  // no change: no line
    app.layer->setKeysEnabled(true);
    p.frame();  // frame 4
    c.input->setEnabled(true);
    c.audio->setEffectVolume(0.25f);
    c.audio->stopAllEffects();
    c.settings->flush();
    Scene* next = Scene::create();
    next->setName("second");
    c.stage->replaceScene(next);
    p.frame();  // frame 5: the switch shows at the start of the frame

    EXPECT_EQ(trace.lines, (std::vector<std::string>{
        "0 music play \"tune.mp3\" loop",
        "0 settings read \"seen\" = 0",
        "0 settings write \"seen\" = 1",
        "0 screen first",
        "2 effect play \"tap 1.mp3\" loop",
        "2 host shareApp",
        "2 host rateUs missing",
        "3 effect stop \"tap 1.mp3\"",
        "3 music pause",
        "3 input off",
        "3 keys on",
        "4 input on",
        "4 effect volume 0.25",
        "4 effect stop all",
        "4 settings flush",
        "5 screen second",
    }));
    // The services behind the traced ones got every call.
    EXPECT_EQ(p.audio().effectCount("tap 1.mp3"), 1);
    EXPECT_EQ(p.host().calls, (std::vector<std::string>{"shareApp"}));
    EXPECT_EQ(p.settings().values["seen"], 1);
}

TEST(RuntimeTrace, WithoutASinkNothingIsReportedAndAFileGetsOneLineAnEvent) {
    {
        headless::Platform p(quiet());
        EXPECT_FALSE(tracing());
        p.context().audio->playEffect("click.mp3");  // passes through untraced
        EXPECT_EQ(p.audio().effectCount("click.mp3"), 1);
    }
    std::string file = std::string(MF_BINARY_DIR) + "/runtime_trace.txt";
    std::filesystem::remove(file);
    {
        headless::Options o = quiet();
        o.traceFile = file;
        headless::Platform p(o);
        BusyApp app;
        ASSERT_TRUE(p.launch(app));
        p.frames(3);
        p.context().input->setEnabled(false);
        // Each line is on disk as soon as it is reported, for a watcher of a running game.
        EXPECT_EQ(readWholeFile(file).value_or(""),
                  "0 music play \"tune.mp3\" loop\n0 settings read \"seen\" = 0\n"
                  "0 settings write \"seen\" = 1\n0 screen first\n3 input off\n");
    }
    headless::Options o = quiet();
    o.traceFile = std::string(MF_BINARY_DIR) + "/no such folder/trace.txt";
    headless::Platform p(o);
    EXPECT_TRUE(p.log().contains("cannot open the trace file")) << "a trace file that cannot be made is logged";
    EXPECT_FALSE(tracing());
}

// However long a play, the stand-ins keep only their recent calls: at least the last
// kRecentKept of each list, never twice as many, oldest first; the log still counts every line.
TEST(StandIns, KeepTheirRecentCallsOnly) {
    headless::Platform p(quiet());
    const int n = int(kRecentKept) * 5 + 7;
    for (int i = 0; i < n; ++i) {
        eng::log("line %d", i);
        context().audio->playEffect("tap.mp3");
        context().host->callStatic("org/example/Host", "showAd", "()V");
        context().settings->setInt("key", i);
    }
    for (size_t size : {p.log().lines.size(), p.audio().calls.size(), p.host().calls.size(), p.host().lookups.size(),
                        p.settings().writes.size()}) {
        EXPECT_GE(size, kRecentKept);
        EXPECT_LT(size, 2 * kRecentKept);
    }
    EXPECT_EQ(p.log().lines.back(), "line " + std::to_string(n - 1));
    const size_t kept = p.log().lines.size();
    EXPECT_EQ(p.log().lines.front(), "line " + std::to_string(n - int(kept)));
    EXPECT_EQ(p.log().written, n);
    EXPECT_EQ(p.audio().effectCount("tap.mp3"), int(p.audio().calls.size()));
}
