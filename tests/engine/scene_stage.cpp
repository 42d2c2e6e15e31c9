// The stage and the scheduler: keyed once-timers, frame order, scene replacement at a safe
// point, and a stopped loop that lets no time through.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/actions.h"
#include "engine/actions/scheduler.h"
#include "engine/scene/layer.h"
#include "tests/engine/core_fixture.h"

using namespace eng;
using enginetest::World;

namespace {

struct Tracked : Scene {
    static inline std::vector<std::string>* events = nullptr;
    std::string id;
    static Tracked* make(const std::string& id) {
        auto* s = new Tracked();
        s->id = id;
        s->init();
        s->autorelease();
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        events->push_back(id + ".enter");
    }
    void onExit() override {
        events->push_back(id + ".exit");
        Scene::onExit();
    }
    ~Tracked() override { events->push_back(id + ".freed"); }
};

}  // namespace

TEST(SceneStage, OnceTimerKeyedByTargetAndNameKeepsItsFirstDelay) {
    World w;
    Scene* scene = w.run();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    std::vector<std::string> fired;
    a->scheduleOnce("unlock", 1.0f, [&](float) { fired.push_back("a.unlock"); });
    w.frames(30);
    a->scheduleOnce("unlock", 1.0f, [&](float) { fired.push_back("a.unlock.again"); });  // pending: no-op
    b->scheduleOnce("unlock", 0.8f, [&](float) { fired.push_back("b.unlock"); });       // another target
    EXPECT_TRUE(a->isScheduled("unlock"));
    w.frames(29);
    EXPECT_TRUE(fired.empty());
    w.frame();  // one second after the first call
    EXPECT_EQ(fired, std::vector<std::string>{"a.unlock"});
    EXPECT_FALSE(a->isScheduled("unlock"));
    w.frames(18);
    EXPECT_EQ(fired, (std::vector<std::string>{"a.unlock", "b.unlock"}));
    w.frames(60);
    EXPECT_EQ(fired.size(), 2u);

    // Once it has fired the key is free again; cancelling removes a pending one.
    a->scheduleOnce("unlock", 0.1f, [&](float) { fired.push_back("a.second"); });
    a->unschedule("unlock");
    w.frames(20);
    EXPECT_EQ(fired.size(), 2u);
}

TEST(SceneStage, DelayZeroFiresAtTheNextTickAndCallBacksMayScheduleAndCancel) {
    World w;
    Scene* scene = w.run();
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::string> fired;
    n->scheduleOnce("now", 0, [&](float) {
        fired.push_back("now");
        // Scheduled from a call-back: waits for the next tick, even with no delay.
        n->scheduleOnce("chained", 0, [&](float) { fired.push_back("chained"); });
        n->scheduleOnce("now", 0, [&](float) { fired.push_back("now.again"); });
        n->unschedule("doomed");
    });
    n->scheduleOnce("doomed", 0, [&](float) { fired.push_back("doomed"); });
    EXPECT_TRUE(fired.empty());
    w.frame();
    EXPECT_EQ(fired, std::vector<std::string>{"now"});
    w.frame();
    EXPECT_EQ(fired, (std::vector<std::string>{"now", "chained", "now.again"}));
}

TEST(SceneStage, DueTimersFireInOrderOfTheirDueTime) {
    World w;
    Scene* scene = w.run();
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::string> fired;
    n->scheduleOnce("late", 0.3f, [&](float e) { fired.push_back("late"); });
    n->scheduleOnce("early", 0.1f, [&](float e) {
        fired.push_back("early");
        EXPECT_NEAR(e, 0.5f, 1e-6);  // the elapsed time handed over is the real one
    });
    w.frame(0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"early", "late"}));
}

TEST(SceneStage, ReplacingTheSceneSwapsNextFrameAndFreesTheOldAtTheFrameEnd) {
    std::vector<std::string> ev;
    Tracked::events = &ev;
    {
        World w;
        Tracked* first = Tracked::make("first");
        w.stage->runWithScene(first);
        EXPECT_EQ(ev, std::vector<std::string>{"first.enter"});
        w.frame();
        ev.clear();

        // The handler that replaces its own scene is still on the stack: nothing is freed.
        Node* screen = Node::create();
        first->addChild(screen);
        int laterTimer = 0;
        screen->scheduleOnce("go", 0, [&](float) {
            w.stage->replaceScene(Tracked::make("second"));
            EXPECT_TRUE(w.stage->hasPendingScene());
            screen->setPosition(1, 1);  // still alive
        });
        screen->scheduleOnce("later", 0, [&](float) { ++laterTimer; });
        screen->runAction(CallBack::create([&] { ++laterTimer; }));
        w.frame();
        EXPECT_EQ(w.stage->runningScene(), first);
        EXPECT_EQ(laterTimer, 0);  // the replaced screen's timers and actions are held
        EXPECT_TRUE(ev.empty());
        w.frame();
        EXPECT_EQ(ev, (std::vector<std::string>{"first.exit", "second.enter", "first.freed"}));
        EXPECT_EQ(laterTimer, 0);
        EXPECT_EQ(w.stage->scheduler().pendingCount(), 0u);
        ev.clear();
    }
    EXPECT_EQ(ev, (std::vector<std::string>{"second.exit", "second.freed"}));
    Tracked::events = nullptr;
}

TEST(SceneStage, TimersOfAReplacedSceneNeverFire) {
    std::vector<std::string> ev;
    Tracked::events = &ev;
    {
        World w;
        Tracked* first = Tracked::make("first");
        w.stage->runWithScene(first);
        Layer* screen = Layer::create();
        first->addChild(screen);
        int fired = 0;
        screen->scheduleOnce("set_touch_enable", 1.0f, [&](float) { ++fired; });
        w.frames(30);
        w.stage->replaceScene(Tracked::make("second"));
        w.frames(120);
        EXPECT_EQ(fired, 0);
        EXPECT_EQ(w.stage->scheduler().pendingCount(), 0u);
    }
    Tracked::events = nullptr;
}

TEST(SceneStage, AScreenKeptPastItsScenesReplacementBringsNoTimerOrActionAlong) {
    World w;
    Scene* first = w.run();
    Layer* screen = Layer::create();
    first->addChild(screen);
    RefPtr<Layer> kept(screen);  // still held by someone (a global pointer that retained it)
    int fired = 0;
    screen->scheduleOnce("set_touch_enable", 1.0f, [&](float) { ++fired; });
    screen->runAction(Sequence::create({Delay::create(1.0f), CallBack::create([&] { ++fired; })}));
    w.frames(30);
    Scene* second = Scene::create();
    w.stage->replaceScene(second);
    w.frames(2);
    EXPECT_EQ(w.stage->scheduler().pendingCount(), 0u);
    EXPECT_EQ(w.stage->actions().size(), 0u);
    // Shown again in the next scene, it starts with nothing pending from the old one.
    kept->removeFromParent();
    second->addChild(kept.get());
    w.frames(120);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(kept->isScheduled("set_touch_enable"));
}

TEST(SceneStage, AStoppedLoopLetsNoTimeIntoTimersOrActions) {
    World w;
    Scene* scene = w.run();
    Node* n = Node::create();
    scene->addChild(n);
    int fired = 0;
    n->scheduleOnce("t", 0.5f, [&](float) { ++fired; });
    n->runAction(MoveTo::create(1.0f, {60, 0}));
    w.frames(15);
    w.stage->stopLoop();
    long long frames = w.stage->frameCount();
    w.frames(600);  // ten seconds in the background
    EXPECT_EQ(w.stage->frameCount(), frames);
    EXPECT_EQ(fired, 0);
    EXPECT_NEAR(n->position().x, 15, 1e-3);
    w.stage->startLoop();
    w.frames(14);
    EXPECT_EQ(fired, 0);
    w.frame();
    EXPECT_EQ(fired, 1);
}

TEST(SceneStage, AFrameDeliversInputThenTimersThenActionsThenDrawsThenReleases) {
    World w;
    Scene* scene = w.run();
    Node* screen = Node::create();
    scene->addChild(screen);
    std::vector<std::string> order;
    struct Noisy : Node {
        std::vector<std::string>* order = nullptr;
        ~Noisy() override { order->push_back("released"); }
    };
    TouchListener l;
    l.onBegan = [&](const Touch&) {
        order.push_back("input");
        auto* tmp = new Noisy();
        tmp->order = &order;
        tmp->autorelease();
        return true;
    };
    w.input.addTouchListener(&l, screen);
    screen->scheduleOnce("t", 0, [&](float) { order.push_back("timer"); });
    screen->runAction(CallBack::create([&] { order.push_back("action"); }));
    w.input.touchBegan(0, {1, 1});
    w.stage->step(1.0f / 60, [&](DrawList&) { order.push_back("draw"); });
    EXPECT_EQ(order, (std::vector<std::string>{"input", "timer", "action", "draw", "released"}));
    w.input.removeTouchListener(&l);

    // A frame time that makes no sense counts as none.
    int fired = 0;
    screen->scheduleOnce("u", 0.5f, [&](float) { ++fired; });
    w.frame(-1);
    w.frame(std::nanf(""));
    w.frames(29);
    EXPECT_EQ(fired, 0);
    w.frame();
    EXPECT_EQ(fired, 1);
}

TEST(SceneStage, WindowPixelsMapToDesignUnitsUnderExactFit) {
    Stage stage;
    stage.setWindowSize({576, 768});
    Vec2 topLeft = stage.windowToDesign({0, 0});
    Vec2 bottomRight = stage.windowToDesign({576, 768});
    Vec2 middle = stage.windowToDesign({288, 384});
    EXPECT_EQ(topLeft, Vec2(0, 1024));
    EXPECT_EQ(bottomRight, Vec2(768, 0));
    EXPECT_EQ(middle, Vec2(384, 512));
    stage.setWindowSize({1536, 1024});  // stretched in X and Y independently
    EXPECT_EQ(stage.windowToDesign({1536, 512}), Vec2(768, 512));
    EXPECT_EQ(stage.visibleSize(), Size(768, 1024));
}

// Where a picture that keeps the design's shape goes in a window of another shape: as large
// as fits, centred, the bars on two sides only.
TEST(SceneStage, FitInsideKeepsTheShapeCentredBetweenBars) {
    struct Case {
        Size box;
        Rect expected;
    } cases[] = {
        {{576, 768}, {0, 0, 576, 768}},        // the design's own shape: no bars
        {{1024, 1024}, {128, 0, 768, 1024}},   // square: bars left and right
        {{1920, 1080}, {555, 0, 810, 1080}},   // a wide screen
        {{600, 1200}, {0, 200, 600, 800}},     // taller than 3:4: bars above and below
        {{0, 768}, {0, 0, 0, 0}},              // nothing to fit into
    };
    for (const Case& c : cases) {
        Rect r = fitInside({768, 1024}, c.box);
        EXPECT_EQ(r.origin, c.expected.origin) << c.box.width << "x" << c.box.height;
        EXPECT_EQ(r.size, c.expected.size) << c.box.width << "x" << c.box.height;
    }
}
