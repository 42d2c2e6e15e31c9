// The stage: the one scene manager and frame loop of the game.
//
// Order of a step: swap in a pending scene (the old one's onExit and the end of its timers and
// actions, the new one's onEnter), deliver input, run due timers, step actions, draw, then
// drain the release pool, release the replaced scene (a safe point, never while one of its
// handlers is on the stack) and trim the texture cache. From the moment a scene is replaced
// until that swap, its input, timers and actions are held. The rest of a frame (HTTP
// replies, picture writes, texture preloads) is the runtime's (engine/runtime/runtime.h).
// The trace gets "screen NAME" (the scene's name) at every switch.
#pragma once
#include <functional>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace eng {

class Scene;
class Scheduler;
class ActionManager;
class DrawList;

class Stage {
public:
    Stage();
    ~Stage();

    // --- scenes ----------------------------------------------------------------------
    void runWithScene(Scene* s);
    // Shows `s` from the next frame on (no transition). A null scene is ignored (logged).
    void replaceScene(Scene* s);
    Scene* runningScene() const { return running_.get(); }
    // True between replaceScene and the swap at the start of the next frame.
    bool hasPendingScene() const { return bool(next_); }
    // The stage of the installed context while it is alive (nullptr otherwise). Nodes reach
    // their timers and actions through it.
    static Stage* active();

    // --- design space ----------------------------------------------------------------
    // The design space stretched over the whole window in X and Y (exact fit).
    void setDesignSize(Size s) { design_ = s; }
    Size designSize() const { return design_; }
    // The visible area in design units: always the whole design space under exact fit.
    Size visibleSize() const { return design_; }
    Vec2 visibleOrigin() const { return {0, 0}; }
    void setWindowSize(Size px) { window_ = px; }
    Size windowSize() const { return window_; }
    // Window pixels (top-left origin, Y down) to design units (bottom-left origin, Y up).
    Vec2 windowToDesign(Vec2 px) const;

    // --- loop ------------------------------------------------------------------------
    void setFrameInterval(float seconds) { interval_ = seconds; }
    float frameInterval() const { return interval_; }
    void setStatsOverlay(bool on) { stats_ = on; }
    bool statsOverlay() const { return stats_; }
    // Background stops the loop; time spent stopped never reaches timers or actions.
    void stopLoop() { looping_ = false; }
    void startLoop() { looping_ = true; }
    bool isLooping() const { return looping_; }

    // Advances one frame of `dt` seconds (does nothing while the loop is stopped). Input
    // queued with the dispatcher is delivered first. When `draw` is given, the frame's
    // draw list is built and handed to it. The stage of the installed context numbers the
    // context's frames (Context::frame) as it steps.
    void step(float dt, const std::function<void(DrawList&)>& draw = nullptr);
    // Builds the draw list of the running scene (used for screenshots and captures).
    void drawRunning(DrawList& out);
    // What the last step drew (its draw list as handed to `draw`; empty before one has).
    const DrawList& lastFrame() const { return *frameLists_[lastDrawn_ % 2]; }
    long long frameCount() const { return frames_; }
    float totalTime() const { return time_; }

    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actions() { return *actions_; }

private:
    void swapScene();
    void freezeOutgoing(Scene* outgoing);
    void traceScreen(Scene* s);
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    RefPtr<Scene> retired_;
    Size design_{768, 1024};
    Size window_{768, 1024};
    float interval_ = 1.0f / 60;
    bool stats_ = false;
    bool looping_ = true;
    long long frames_ = 0;
    long long lastDrawn_ = 0;  // the last frame that drew
    float time_ = 0;
    Scheduler* scheduler_;
    ActionManager* actions_;
    // This frame's drawing and the one before, taking turns: reused every frame, so a warm
    // frame allocates nothing, and what did not change is copied from the frame before.
    DrawList* frameLists_[2];
};

}  // namespace eng
