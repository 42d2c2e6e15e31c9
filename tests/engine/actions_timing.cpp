// Actions: exact end values, sequences carrying overshoot, zero-length steps, relative moves
// adding up, easing ends, repeats, and actions that run only while their node is running.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/actions/actions.h"
#include "engine/actions/frame_animation.h"
#include "engine/actions/scheduler.h"
#include "engine/scene/sprite.h"
#include "tests/engine/core_fixture.h"

using namespace eng;
using enginetest::World;

// Runs actions on nodes in a small headless world and checks what the frames leave behind. Each
// test builds its own World, takes its running scene, attaches nodes, starts actions and steps the
// stage with frame(dt) or with whole frames of 1/60 s, so the elapsed time is chosen by the test
// and no clock is involved. Values in mid-flight are compared with a tolerance, while most
// finished ones must match exactly. The later tests turn to lifetime (leaving the stage, cleanup,
// stopping from within a call) and to frame animations, which also depend on the texture cache and
// the captured log.
TEST(ActionsTiming, IntervalActionsEndExactlyOnTheirTargetWhateverTheFrameTimes) {
    // Each frame pattern adds up to the duration in its own float way.
    for (float dt : {1.0f / 60, 1.0f / 30, 0.07f, 0.5f}) {
        World w;
        Scene* scene = w.run();
        Node* n = Node::create();
        scene->addChild(n);
        n->setScale(0.3f);
        n->setRotation(10);
        n->setPosition(3, 4);
        n->runAction(ScaleTo::create(0.6f, 1.0f));
        n->runAction(MoveTo::create(0.6f, {700.430603f, 948.25061f}));
        n->runAction(RotateTo::create(0.6f, -45));
        // The cap of 100 frames turns an action that never ends into a failed count below instead
        // of a hang. The slowest pattern needs far fewer: 0.6 s at 1/60 s is 36 frames, and at 0.5
        // s it is 2.
        for (int i = 0; i < 100 && n->runningActionCount() > 0; ++i) w.frame(dt);
        EXPECT_EQ(n->runningActionCount(), 0) << dt;
        EXPECT_EQ(n->scaleX(), 1.0f) << dt;
        EXPECT_EQ(n->scaleY(), 1.0f) << dt;
        // Exact equality holds only if the last tick sets the target itself. Adding up rounded
        // steps, or start plus difference, could miss it by a last bit.
        EXPECT_EQ(n->position(), Vec2(700.430603f, 948.25061f)) << dt;
        EXPECT_EQ(n->rotation(), -45.0f) << dt;
    }
}

TEST(ActionsTiming, ScaleToFinishesOnTheFrameItsDurationIsReached) {
    World w;
    Scene* scene = w.run();
    Node* n = Node::create();
    scene->addChild(n);
    n->setScale(0);
    n->runAction(ScaleTo::create(0.5f, 1.0f));
    // 29 frames are about 0.483 s, so the scale is still near 0.967 and the action must still be
    // counted as running.
    w.frames(29);
    EXPECT_LT(n->scale(), 1.0f);
    EXPECT_EQ(n->runningActionCount(), 1);
    w.frame();  // 30 frames of 1/60 s are 0.5 s
    EXPECT_EQ(n->scale(), 1.0f);
    EXPECT_EQ(n->runningActionCount(), 0);
}

TEST(ActionsTiming, SequenceCarriesOvershootAndRunsZeroLengthStepsInTheSameTick) {
    World w;
    Scene* scene = w.run();
    Node* n = Node::create();
    scene->addChild(n);
    std::vector<std::string> calls;
    // The steps add up to 0.5 s: both the delay and the calls take no time, so only the two moves
    // use any up.
    n->runAction(Sequence::create({
        Delay::create(0),
        CallBack::create([&] { calls.push_back("start"); }),
        MoveBy::create(0.25f, {100, 0}),
        CallBack::create([&] { calls.push_back("moved"); }),
        MoveBy::create(0.25f, {0, 100}),
    }));
    w.frame(0.1f);
    EXPECT_EQ(calls, std::vector<std::string>{"start"});  // the delay of 0 and the call, at once
    // The zero-length steps used none of the 0.1 s, so the move got all of it: 0.1 / 0.25 of 100
    // is 40.
    EXPECT_NEAR(n->position().x, 40, 1e-3);
    w.frame(0.2f);  // 0.3 s: the first move ends (0.25) and the second has had 0.05 s
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "moved"}));
    EXPECT_NEAR(n->position().x, 100, 1e-3);
    EXPECT_NEAR(n->position().y, 20, 1e-3);
    // The second move had 0.05 s already and now gets its remaining 0.2 s, which also ends the
    // sequence.
    w.frame(0.2f);
    EXPECT_NEAR(n->position().y, 100, 1e-3);
    EXPECT_EQ(n->runningActionCount(), 0);
}

TEST(ActionsTiming, OverlappingRelativeMovesAndTurnsAddUp) {
    World w;
    Scene* scene = w.run();
    Node* n = Node::create();
    scene->addChild(n);
    n->setPosition(10, 10);
    n->runAction(MoveBy::create(0.5f, {100, 0}));
    // Half of the first move: x is now 60. Its other half overlaps the second move, which works
    // only if each adds its own change per tick instead of writing an absolute position.
    w.frames(15);
    n->runAction(MoveBy::create(0.5f, {0, -50}));
    n->setPosition(n->position().x + 5, n->position().y);  // a move by hand in between counts too
    n->runAction(RotateBy::create(1.0f, 720));
    w.frames(60);
    // x is 10 + 100 from the move + 5 by hand, and y is 10 - 50. An action that wrote back
    // positions computed from its own start would lose the 5 or the other move's share.
    EXPECT_NEAR(n->position().x, 115, 1e-3);
    EXPECT_NEAR(n->position().y, -40, 1e-3);
    EXPECT_NEAR(n->rotation(), 720, 1e-2);
}

TEST(ActionsTiming, RelativeMovesAndTurnsOnTheirOwnEndExactlyOnStartPlusChange) {
    // Eased or not, a move-by or rotate-by that nothing else disturbs lands exactly on its start
    // plus its change, however many times it runs: a paged strip stays on whole pages.
    struct Case { Vec2 start, by; float degrees, duration; int easing; };
    // The field `easing` is 0 for none, 1 for back-out and 2 for back-in-out. The fractional
    // starts and changes are there because their sums round in float, unlike whole pages of 768.
    const Case cases[] = {
        {{0, 0}, {-768, 0}, 180, 0.5f, 2},
        {{60.5f, 960.25f}, {0, -120}, -180, 0.5f, 1},
        {{60.5f, 960.25f}, {0, -360}, 45, 0.9f, 1},
        {{154.376724f, 300.1f}, {-0.3f, 7.77f}, 33.3f, 0.7f, 0},
        {{-4608, 0}, {768, 0}, 720, 0.5f, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.by.x << "," << c.by.y << " over " << c.duration);
        World w;
        Scene* scene = w.run();
        Node* n = Node::create();
        scene->addChild(n);
        n->setPosition(c.start);
        // The expected values are built up by the same float additions, one per round, so they
        // carry the same rounding as a node that lands on start plus change. That is what allows
        // exact comparison even after six rounds.
        Vec2 expected = c.start;
        float turned = 0;
        for (int round = 0; round < 6; ++round) {
            IntervalAction* move = MoveBy::create(c.duration, c.by);
            IntervalAction* turn = RotateBy::create(c.duration, c.degrees);
            // Wrapping replaces the pointer, so `move` and `turn` name the outermost action, the
            // one to be run. New actions are made for each round.
            if (c.easing == 1) {
                move = EaseBackOut::create(move);
                turn = EaseBackOut::create(turn);
            } else if (c.easing == 2) {
                move = EaseBackInOut::create(move);
                turn = EaseBackInOut::create(turn);
            }
            // The delay of 0 makes the move start from inside a sequence, while the turn runs
            // directly on the node, so both ways of starting are held to the exact end.
            n->runAction(Sequence::create({Delay::create(0), move}));
            n->runAction(turn);
            // One frame more than the duration needs, 31 for 0.5 s, so that rounding in the summed
            // frame times cannot leave an action unfinished.
            w.frames(int(std::ceil(c.duration * 60)) + 1);
            ASSERT_EQ(n->runningActionCount(), 0);
            expected = expected + c.by;
            turned += c.degrees;
            EXPECT_EQ(n->position(), expected) << "round " << round;
            EXPECT_EQ(n->rotation(), turned) << "round " << round;
        }
    }
}

TEST(ActionsTiming, RotateToTurnsTheShortWayAndFadeOutEndsAtZero) {
    World w;
    Scene* scene = w.run();
    Node* n = Node::create();
    scene->addChild(n);
    n->setRotation(350);
    n->setOpacity(200);
    n->runAction(RotateTo::create(1.0f, 10));
    n->runAction(FadeOut::create(1.0f));
    w.frames(30);
    EXPECT_NEAR(n->rotation(), 360, 0.5);  // half way along the 20 degree turn, not 170 back
    EXPECT_NEAR(n->opacity(), 100, 1);
    w.frames(30);
    // The turn passes through 360 on its way up to 370, yet the end value is the target as it was
    // given, 10, and not the equivalent 370.
    EXPECT_EQ(n->rotation(), 10.0f);
    EXPECT_EQ(n->opacity(), 0);
}

TEST(ActionsTiming, BackEasingsStartAndEndExactlyAndOvershootInBetween) {
    EXPECT_EQ(easeBackOut(0), 0.0f);
    EXPECT_EQ(easeBackOut(1), 1.0f);
    EXPECT_EQ(easeBackInOut(0), 0.0f);
    EXPECT_EQ(easeBackInOut(1), 1.0f);
    float peak = 0, dip = 0;
    // The ends 0 and 1 are left out since they are checked exactly above. Only values strictly
    // between them can show the overshoot and the pull back.
    for (int i = 1; i < 100; ++i) {
        peak = std::max(peak, easeBackOut(i / 100.0f));
        dip = std::min(dip, easeBackInOut(i / 100.0f));
    }
    EXPECT_GT(peak, 1.05f);  // back-out overshoots its end
    EXPECT_LT(dip, -0.05f);  // back-in-out first pulls back
    EXPECT_NEAR(easeBackInOut(0.5f), 0.5f, 1e-6);

    World w;
    Scene* scene = w.run();
    Node* n = Node::create();
    scene->addChild(n);
    n->setScale(0.2f);
    n->runAction(EaseBackOut::create(ScaleTo::create(0.4f, 1.0f)));
    float most = 0;
    // 24 frames are the whole 0.4 s. With the eased value going past 1.05, the scale must pass 0.2
    // + 0.8 * 1.05 = 1.04 before it settles on 1, and `most` keeps that highest value.
    for (int i = 0; i < 24; ++i) {
        w.frame();
        most = std::max(most, n->scale());
    }
    EXPECT_GT(most, 1.0f);
    EXPECT_EQ(n->scale(), 1.0f);
    n->runAction(EaseBackInOut::create(MoveTo::create(0.3f, {50, 60})));
    w.frames(18);
    EXPECT_EQ(n->position(), Vec2(50, 60));
}

TEST(ActionsTiming, RepeatForeverRestartsItsBodyAndCarriesTheRemainder) {
    World w;
    Scene* scene = w.run();
    Node* n = Node::create();
    scene->addChild(n);
    int rounds = 0;
    n->runAction(RepeatForever::create(Sequence::create({
        MoveBy::create(0.1f, {10, 0}),
        CallBack::create([&] { ++rounds; }),
    })));
    w.frame(0.35f);  // three whole rounds in one long frame, and half of the fourth
    EXPECT_EQ(rounds, 3);
    EXPECT_NEAR(n->position().x, 35, 1e-3);
    // Another second brings the total to 1.35 s, which is 13 whole rounds. The half round left
    // over keeps rounding in 60 added frame times from tipping the count to 12 or 14.
    w.frames(60);
    EXPECT_EQ(rounds, 13);
    EXPECT_EQ(n->runningActionCount(), 1);
    n->stopAllActions();
    w.frames(10);
    EXPECT_EQ(rounds, 13);
}

TEST(ActionsTiming, ActionsRunOnlyWhileTheNodeIsInTheRunningScene) {
    World w;
    Scene* scene = w.run();
    Node* n = Node::create();
    // No parent holds the node during the first frames or after its removal, so this reference
    // keeps it alive. The release at the end pairs with it.
    n->retain();
    n->runAction(MoveTo::create(0.5f, {100, 0}));
    w.frames(10);
    EXPECT_EQ(n->position(), Vec2(0, 0));  // built but not yet on the stage
    scene->addChild(n);
    // The 10 frames off the stage must not have used up any time: 15 frames are 0.25 s of 0.5 s,
    // hence 50. Had they counted, x would be past 80.
    w.frames(15);
    EXPECT_NEAR(n->position().x, 50, 1e-3);
    n->removeFromParent(false);  // kept, without cleanup: paused, not cancelled
    w.frames(30);
    EXPECT_NEAR(n->position().x, 50, 1e-3);
    EXPECT_EQ(n->runningActionCount(), 1);
    scene->addChild(n);
    w.frames(15);
    EXPECT_EQ(n->position(), Vec2(100, 0));
    n->release();
}

TEST(ActionsTiming, RemovalWithCleanupOrDestructionCancelsTheSubtreesActions) {
    World w;
    Scene* scene = w.run();
    Node* parent = Node::create();
    Node* child = Node::create();
    scene->addChild(parent);
    parent->addChild(child);
    int fired = 0;
    child->runAction(Sequence::create({Delay::create(0.2f), CallBack::create([&] { ++fired; })}));
    // Holding the parent keeps both nodes alive through the removal, so the cancelling checked
    // next comes from the cleanup and not from destruction.
    parent->retain();
    parent->removeFromParent();  // with cleanup
    EXPECT_EQ(child->runningActionCount(), 0);
    // Putting the nodes back tells cancelled from paused: a merely paused sequence would go on
    // here and fire after 0.2 s, well within the 30 frames.
    scene->addChild(parent);
    w.frames(30);
    EXPECT_EQ(fired, 0);
    parent->release();

    // Destroyed nodes take their actions with them.
    Node* gone = Node::create();
    scene->addChild(gone);
    gone->runAction(Sequence::create({Delay::create(0.1f), CallBack::create([&] { ++fired; })}));
    EXPECT_EQ(w.stage->actions().size(), 1u);
    gone->removeFromParent();
    // The stage's count drops as soon as the removal returns, before another frame is stepped.
    EXPECT_EQ(w.stage->actions().size(), 0u);
    w.frames(30);
    EXPECT_EQ(fired, 0);
}

TEST(ActionsTiming, ACallBackMayRemoveItsOwnNodeOrStopItsActions) {
    World w;
    Scene* scene = w.run();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    int after = 0;
    // Each first call cancels the very sequence that is being stepped. The second call has no
    // length and would be due in the same tick, so `after` stays 0 only if the sequence notices in
    // mid-step that it was cancelled.
    a->runAction(Sequence::create({CallBack::create([a] { a->removeFromParent(); }),
                                   CallBack::create([&] { ++after; })}));
    b->runAction(Sequence::create({CallBack::create([b] { b->stopAllActions(); }),
                                   CallBack::create([&] { ++after; })}));
    w.frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(scene->children().size(), 1u);
    EXPECT_EQ(w.stage->actions().size(), 0u);
}

TEST(ActionsTiming, FrameAnimationShowsEachLoadedFrameInTurnAndSkipsMissingOnes) {
    World w;
    w.image("f1.png", 10, 10);
    w.image("f2.png", 20, 10);
    w.image("f3.png", 30, 10);
    Scene* scene = w.run();
    Sprite* s = Sprite::create("f1.png");
    ASSERT_TRUE(s);
    scene->addChild(s);
    FrameAnimation* anim = FrameAnimation::create({"f1.png", "missing.png", "f2.png", "f3.png"}, 0.1f);
    ASSERT_TRUE(anim);
    EXPECT_EQ(w.log.countContaining("missing.png"), 1);
    // By default the files are loaded on creation and a missing one is dropped with its time:
    // three frames of 0.1 s remain out of four names.
    EXPECT_NEAR(anim->duration(), 0.3f, 1e-6);
    s->runAction(RepeatForever::create(anim));
    std::vector<std::string> shown;
    // A frame changes on the step that reaches its time: f2 at 0.10 s and f3 at 0.20 s. At 0.30 s
    // the round ends with f3 still up, and f1 follows at 0.35 s.
    for (int i = 0; i < 8; ++i) {
        w.frame(0.05f);
        shown.push_back(s->file());
    }
    // Each frame for 0.1 s; the last one stays until the next round moves on.
    EXPECT_EQ(shown, (std::vector<std::string>{"f1.png", "f2.png", "f2.png", "f3.png", "f3.png", "f3.png",
                                               "f1.png", "f2.png"}));
    EXPECT_EQ(s->contentSize().width, 20);  // a frame's own size
    EXPECT_EQ(FrameAnimation::create({"missing.png", "nope.png"}, 0.1f), nullptr);
}

TEST(ActionsTiming, FrameAnimationLoadedWhenShownTakesEachFrameWhenItIsFirstDue) {
    World w;
    w.image("f1.png", 10, 10);
    w.image("f2.png", 20, 10);
    Scene* scene = w.run();
    Sprite* s = Sprite::create("f1.png");
    ASSERT_TRUE(s);
    scene->addChild(s);
    FrameAnimation* anim = FrameAnimation::create({"f1.png", "f2.png", "missing.png", "f1.png"}, 0.1f,
                                                  FrameLoading::WhenShown);
    ASSERT_TRUE(anim);
    EXPECT_NEAR(anim->duration(), 0.4f, 1e-6);  // every file keeps its time
    // The sprite and the animation share the cached f1.png, so there is one texture. The missing
    // file is not even looked for yet, hence no log line.
    EXPECT_EQ(w.textures.textureCount(), 1u);   // only the first frame so far
    EXPECT_EQ(w.log.countContaining("missing.png"), 0);
    s->runAction(RepeatForever::create(anim));
    std::vector<std::string> shown;
    // The missing file is due from 0.2 s to 0.3 s, so f2 stays for steps 2 to 5. The round ends at
    // 0.4 s on f1, which also opens the next round.
    for (int i = 0; i < 10; ++i) {
        w.frame(0.05f);
        shown.push_back(s->file());
        if (i == 1) {
            EXPECT_EQ(w.textures.textureCount(), 2u);  // f2 loaded when due
        }
    }
    // A frame that cannot be loaded leaves the one before it on show, and is logged once.
    EXPECT_EQ(shown, (std::vector<std::string>{"f1.png", "f2.png", "f2.png", "f2.png", "f2.png", "f1.png", "f1.png",
                                               "f1.png", "f1.png", "f2.png"}));
    EXPECT_EQ(w.log.countContaining("missing.png"), 1);
    EXPECT_EQ(s->contentSize().width, 20);
    // A frame decoded ahead is taken from the cache when due.
    w.image("f3.png", 30, 10);
    w.textures.preload({"f3.png"});
    FrameAnimation* ahead = FrameAnimation::create({"f1.png", "f3.png"}, 0.1f, FrameLoading::WhenShown);
    ASSERT_TRUE(ahead);
    s->stopAllActions();
    s->runAction(ahead);
    w.textures.finishPreloads(true);
    // Read only after the preloads have finished, because decoding f3.png ahead counts too. From
    // here on the number must not move: 8 frames are 0.133 s, past the 0.1 s at which f3 is due.
    int decodes = w.device.decodes;
    w.frames(8);
    EXPECT_EQ(s->file(), "f3.png");
    EXPECT_EQ(w.device.decodes, decodes);
    // Without its first frame there is no animation.
    EXPECT_EQ(FrameAnimation::create({"missing.png", "f1.png"}, 0.1f, FrameLoading::WhenShown), nullptr);
    EXPECT_EQ(FrameAnimation::create({}, 0.1f, FrameLoading::WhenShown), nullptr);
}
