// The stage: scene replacement at safe points and the order of work in a frame.
#include "engine/scene/stage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/actions/scheduler.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace eng {

namespace {
std::vector<Stage*>& liveStages() {
    static std::vector<Stage*> v;
    return v;
}
}  // namespace

// The context's pointer is only compared with the live stages, never dereferenced, so one left
// behind by a destroyed stage gives nullptr.
Stage* Stage::active() {
    if (!hasContext()) return nullptr;
    Stage* s = context().stage;
    if (!s) return nullptr;
    auto& live = liveStages();
    return std::find(live.begin(), live.end(), s) != live.end() ? s : nullptr;
}

Stage::Stage() : scheduler_(new Scheduler()), actions_(new ActionManager()), frameLists_{new DrawList(), new DrawList()} {
    liveStages().push_back(this);
}

// Scenes and pooled objects go before the scheduler and action manager, because nodes reach those
// through active() while being torn down. For the same reason the stage leaves the live list last.
Stage::~Stage() {
    if (running_) running_->onExit();
    next_.reset();
    running_.reset();
    retired_.reset();
    ReleasePool::drain();
    delete actions_;
    delete scheduler_;
    delete frameLists_[0];
    delete frameLists_[1];
    auto& live = liveStages();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

void Stage::runWithScene(Scene* s) {
    if (!s) {
        log("runWithScene: no scene given");
        return;
    }
    // Only the first scene is entered at once; a later one waits for the swap in step().
    if (running_) {
        replaceScene(s);
        return;
    }
    running_ = s;
    traceScreen(s);
    s->onEnter();
}

void Stage::replaceScene(Scene* s) {
    if (!s) {
        log("replaceScene: no scene given; the running scene stays");
        return;
    }
    if (!running_) {
        runWithScene(s);
        return;
    }
    if (s == running_.get()) {
        log("replaceScene: that scene is already running");
        return;
    }
    // A second call before the swap overwrites the first, whose scene is then never entered.
    next_ = s;
    freezeOutgoing(running_.get());
}

void Stage::freezeOutgoing(Scene* outgoing) {
    scheduler_->setFrozenRoot(outgoing);
    actions_->setFrozenRoot(outgoing);
}

void Stage::swapScene() {
    if (!next_) return;
    // This reference keeps the old scene alive through onExit() and cleanup() once running_ has
    // moved on.
    RefPtr<Scene> old = running_;
    running_ = next_;
    // The pending scene and the freeze are cleared before any handler runs. A replaceScene() made
    // from onExit() or onEnter() then sets both anew, and they last until the next step.
    next_.reset();
    freezeOutgoing(nullptr);
    if (old) {
        old->onExit();
        // A node of the old scene that something still holds keeps none of its timers or
        // actions: shown again later, it must not fire what its old screen scheduled.
        old->cleanup();
    }
    retired_ = old;  // freed at the end of this frame
    traceScreen(running_.get());
    running_->onEnter();
}

void Stage::traceScreen(Scene* s) {
    if (tracing()) trace("screen %s", s->name().empty() ? "(unnamed)" : s->name().c_str());
}

// With a 1536x2048 window over a 768x1024 design, pixel (384, 512) maps to (192, 768). A window
// side of zero falls back to the design's, which avoids dividing by zero.
Vec2 Stage::windowToDesign(Vec2 px) const {
    float w = window_.width > 0 ? window_.width : design_.width;
    float h = window_.height > 0 ? window_.height : design_.height;
    return {px.x * design_.width / w, (h - px.y) * design_.height / h};
}

void Stage::step(float dt, const std::function<void(DrawList&)>& draw) {
    if (!looping_) return;
    // The negated comparison also catches NaN; infinity needs the second test.
    if (!(dt >= 0) || !std::isfinite(dt)) {
        log("Stage: a frame time of %f was taken as 0", double(dt));
        dt = 0;
    }
    ++frames_;
    time_ += dt;
    if (hasContext() && context().stage == this) context().frame = frames_;

    swapScene();
    // The callback lets the dispatcher see that a handler has asked for another scene.
    if (running_ && hasContext() && context().input)
        context().input->deliver(running_.get(), [this] { return bool(next_); });
    scheduler_->tick(dt);
    actions_->tick(dt);
    if (draw) {
        // Frame 7 fills list 1 and compares with list 0; frame 8 does the reverse.
        DrawList& list = *frameLists_[frames_ % 2];
        const DrawList& before = *frameLists_[(frames_ + 1) % 2];
        list.clear();
        if (running_) running_->visit(list, Affine::identity(), 1.0f, &before);
        // Set before the callback, so lastFrame() already returns this list inside it.
        lastDrawn_ = frames_;
        draw(list);
    }
    ReleasePool::drain();
    retired_.reset();
    // Trimming comes after the replaced scene is released, so textures held by that scene alone
    // are no longer in use.
    if (hasContext())
        if (TextureCache* t = context().textures; t && t->bytesHeld() > t->budget()) t->trim();
}

// No earlier list is passed, so everything is built afresh, and lastFrame() is unaffected.
void Stage::drawRunning(DrawList& out) {
    out.clear();
    if (running_) running_->visit(out, Affine::identity(), 1.0f);
}

}  // namespace eng
