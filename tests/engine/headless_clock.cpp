// The headless platform's clock, lifecycle, input delivery and reply pumping.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/backends/headless/headless.h"
#include "engine/core/app.h"
#include "engine/input/input.h"
#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/scene/stage.h"
#include "engine/services/http.h"

using namespace eng;

namespace {

// Steps a headless platform by hand inside the test process and checks that timers, app lifecycle,
// HTTP replies and input follow its frames, not the wall clock. A test builds a platform from
// quiet, usually puts a scene on its stage through Running, then moves time on with frame, frames
// or advance and looks at what fired. Touch and key listeners are registered by address, so a test
// removes them before its locals go away.
headless::Options quiet() {
    headless::Options o;
    o.resources = MF_RESOURCES_DIR;
    return o;
}

// A running scene with one full-screen layer to hang listeners and timers on.
struct Running {
    Scene* scene = nullptr;
    Layer* layer = nullptr;
    explicit Running(headless::Platform& p) {
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        p.context().stage->runWithScene(scene);
        // Spends one frame with the scene on the stage before the test adds anything, so frame
        // counts taken afterwards are compared with a saved value, not with zero.
        p.frame();
    }
};

// An app that stops and starts the loop as the game's does, counting the calls.
struct CountingApp : App {
    int back = 0, fore = 0;
    bool onLaunched() override { return true; }
    // The counters let the test see that each call arrives exactly once. stopLoop here is undone
    // by startLoop in onForeground.
    void onBackground() override { ++back; context().stage->stopLoop(); }
    void onForeground() override { ++fore; context().stage->startLoop(); }
};

}  // namespace

TEST(HeadlessClock, FramesAreExactSixtiethsAndAdvanceRoundsToWholeFrames) {
    headless::Platform p(quiet());
    Stage& s = *p.context().stage;
    p.frames(60);
    EXPECT_EQ(s.frameCount(), 60);
    // Sixty float steps need not add up to exactly 1, hence the small tolerance.
    EXPECT_NEAR(s.totalTime(), 1.0f, 1e-5f);
    // The frame count is seconds times 60, rounded to nearest: 0.01 gives 0.6 and so 1 frame,
    // 0.005 gives 0.3 and so none. A negative time runs nothing.
    struct { float seconds; long long frames; } cases[] = {
        {1.5f, 90}, {0.01f, 1}, {0.005f, 0}, {0.0f, 0}, {-2.0f, 0}, {1.0f / 60, 1}, {2.0f, 120}};
    for (auto c : cases) {
        // One platform serves all the cases, so each is measured from the count the previous one
        // left.
        long long before = s.frameCount();
        p.advance(c.seconds);
        EXPECT_EQ(s.frameCount() - before, c.frames) << "advance(" << c.seconds << ")";
    }
}

TEST(HeadlessClock, OnceTimerOfOneSecondFiresOnTheSixtiethFrame) {
    headless::Platform p(quiet());
    Running r(p);
    int fired = 0;
    r.layer->scheduleOnce("t", 1.0f, [&](float) { ++fired; });
    // Fifty-nine frames are about 0.983 s, just short of the delay, and the next one reaches 1 s.
    p.frames(59);
    EXPECT_EQ(fired, 0);
    p.frames(1);
    EXPECT_EQ(fired, 1);
    // Two more seconds would show a second firing if the timer repeated.
    p.frames(120);
    EXPECT_EQ(fired, 1);
}

TEST(HeadlessClock, BackgroundFreezesTimeUntilForeground) {
    headless::Platform p(quiet());
    CountingApp app;
    ASSERT_TRUE(p.launch(app));
    Running r(p);
    int fired = 0;
    r.layer->scheduleOnce("t", 1.0f, [&](float) { ++fired; });
    // Spends 30 of the 60 frames the timer needs.
    p.advance(0.5f);
    long long frozenAt = p.context().stage->frameCount();
    p.background();
    EXPECT_EQ(app.back, 1);
    // Twenty times the remaining delay, so any leak of background time would fire the timer.
    p.advance(10.0f);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(p.context().stage->frameCount(), frozenAt);
    p.foreground();
    EXPECT_EQ(app.fore, 1);
    // 27 frames bring the total to 57, still short of 60. The 6 frames after them bring it to 63
    // and the timer fires.
    p.advance(0.45f);
    EXPECT_EQ(fired, 0) << "time spent in the background reached the timer";
    p.advance(0.1f);
    EXPECT_EQ(fired, 1);
}

TEST(HeadlessClock, RepliesArriveBetweenFramesEvenInTheBackground) {
    headless::Platform p(quiet());
    // Addresses in this table get the given status. One that is not in it gets a response with
    // succeeded false, recorded as "failed", while "none" would mean a null response.
    p.http().statusFor["http://127.0.0.1:9/ok"] = 200;
    std::vector<std::string> got;
    auto ask = [&](const std::string& url) {
        p.context().http->get(url, [&got](const HttpResponse* r) {
            got.push_back(!r ? "none" : r->succeeded ? "ok " + std::to_string(r->status) : "failed");
        });
    };
    ask("http://127.0.0.1:9/ok");
    ask("http://127.0.0.1:9/unknown");
    EXPECT_TRUE(got.empty()) << "a reply ran inside get()";
    // A single frame delivers both waiting replies, in the order they were asked for.
    p.frame();
    EXPECT_EQ(got, (std::vector<std::string>{"ok 200", "failed"}));
    p.background();
    ask("http://127.0.0.1:9/ok");
    p.frame();
    EXPECT_EQ(got.size(), 3u);
}

TEST(HeadlessInput, TapDragAndBackReachTheListenersInDesignUnits) {
    headless::Platform p(quiet());
    Running r(p);
    std::vector<Vec2> began, moved, ended;
    TouchListener l;
    l.onBegan = [&](const Touch& t) { began.push_back(t.location); return true; };
    l.onMoved = [&](const Touch& t) { moved.push_back(t.location); };
    l.onEnded = [&](const Touch& t) { ended.push_back(t.location); };
    p.context().input->addTouchListener(&l, r.layer);
    std::vector<KeyCode> keys;
    KeyListener k;
    k.onReleased = [&](KeyCode c) { keys.push_back(c); };
    p.context().input->addKeyListener(&k, r.layer);

    p.tap(384, 200);
    ASSERT_EQ(began.size(), 1u);
    EXPECT_EQ(began[0], Vec2(384, 200));
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0], Vec2(384, 200));

    // 0.5 s makes 30 steps of (400 - 100) / 30 = 10 across and (700 - 100) / 30 = 20 up. The first
    // move is therefore at 110, 120, one step past the start, and the last is exactly the end
    // point.
    p.drag(100, 100, 400, 700, 0.5f);
    ASSERT_EQ(began.size(), 2u);
    EXPECT_EQ(moved.size(), 30u);  // one move per frame for 0.5 s
    ASSERT_FALSE(moved.empty());
    EXPECT_NEAR(moved.front().x, 110, 1e-3);
    EXPECT_NEAR(moved.front().y, 120, 1e-3);
    EXPECT_EQ(moved.back(), Vec2(400, 700));
    EXPECT_EQ(ended.back(), Vec2(400, 700));

    p.back();
    EXPECT_TRUE(keys.empty()) << "the back key arrives with the next frame";
    p.frame();
    EXPECT_EQ(keys, std::vector<KeyCode>{KeyCode::Back});

    // Both listeners are locals known to the input system by address, so they are taken out while
    // the platform and the listeners still exist.
    p.context().input->removeTouchListener(&l);
    p.context().input->removeKeyListener(&k);
}

TEST(HeadlessPlatform, InstallsItsContextAndCleansUpItsTemporaryDataFolder) {
    std::string dir;
    // Kept outside the platform's temporary data folder, so the log can still be read once that
    // folder is gone.
    std::string logFile = std::string(MF_BINARY_DIR) + "/headless_clock_log.txt";
    std::filesystem::remove(logFile);
    {
        headless::Options o = quiet();
        o.logFile = logFile;
        o.language = "de";
        headless::Platform p(o);
        ASSERT_TRUE(hasContext());
        EXPECT_EQ(&context(), &p.context());
        EXPECT_TRUE(p.context().headless);
        EXPECT_EQ(p.context().language, "de");
        EXPECT_EQ(p.context().probeUrl.rfind("http://127.0.0.1", 0), 0u);
        // Copied out because the platform is destroyed at the end of this block, and the folder is
        // checked for after that.
        dir = p.context().dataDir;
        ASSERT_FALSE(dir.empty());
        EXPECT_TRUE(std::filesystem::is_directory(dir));
        eng::log("a line for the file %d", 7);
        EXPECT_TRUE(p.log().contains("a line for the file 7"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir));
    std::ifstream in(logFile);
    std::string line;
    // Reading the first line also shows that nothing logged while the platform was being set up
    // went into the file ahead of it.
    std::getline(in, line);
    EXPECT_EQ(line, "a line for the file 7");
}
