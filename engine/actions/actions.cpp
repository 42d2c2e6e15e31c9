// The concrete actions: moves, scales, rotations, fade, delay, call-back, sequence, repeat and
// the back easings.
#include "engine/actions/actions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace eng {

namespace {

// Each create passes its new object through here, so the caller gets a pointer it does not own:
// whoever wants to keep the action must retain it, as Sequence, RepeatForever and the easings do
// with the actions handed to them.
template <class T>
T* autoreleased(T* a) {
    a->autorelease();
    return a;
}

// The end value is returned as it is, because a + (b - a) can miss b in float: from 100000000 to 1
// the difference rounds to -100000000 and the sum gives 0. The test is for exactly 1, so an eased
// t beyond 1 still runs past b.
float lerp(float a, float b, float t) { return t == 1.0f ? b : a + (b - a) * t; }

// Time past the end of a finished step, carried into whatever comes next.
float overshoot(const IntervalAction* a) { return std::max(0.0f, a->elapsed() - a->duration()); }

}  // namespace

// --- MoveTo ---------------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, Vec2 to) {
    auto* a = new MoveTo();
    a->setDuration(duration);
    a->to_ = to;
    return autoreleased(a);
}
void MoveTo::start(Node* t) {
    IntervalAction::start(t);
    // The start value is read here and not in create, so an action waiting in a sequence sets out
    // from wherever the earlier steps left the node.
    from_ = t->position();
}
void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(from_.x, to_.x, t), lerp(from_.y, to_.y, t));
}
Action* MoveTo::clone() const { return create(duration_, to_); }

// --- MoveBy ---------------------------------------------------------------------------

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    auto* a = new MoveBy();
    a->setDuration(duration);
    a->delta_ = delta;
    return autoreleased(a);
}
void MoveBy::start(Node* t) {
    IntervalAction::start(t);
    start_ = last_ = t->position();
}
void MoveBy::update(float t) {
    if (!target_) return;
    // The node's position is set from the start, not stepped, so a move that nothing else
    // disturbs ends exactly on start + delta; a change made by anyone else since the last
    // update is carried into the start, so moves running together still add up.
    Vec2 p = target_->position();
    // Example: from x = 10 by 100, the half-way update sets 60. If another action then adds 5, the
    // next update sees 65 against a last_ of 60, moves the start to 15, and the move ends on 115.
    if (p != last_) start_ = start_ + (p - last_);
    Vec2 now = t == 1.0f ? start_ + delta_ : start_ + delta_ * t;
    target_->setPosition(now);
    last_ = now;
}
Action* MoveBy::clone() const { return create(duration_, delta_); }

// --- ScaleTo --------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float s) { return create(duration, s, s); }
ScaleTo* ScaleTo::create(float duration, float sx, float sy) {
    auto* a = new ScaleTo();
    a->setDuration(duration);
    a->toX_ = sx;
    a->toY_ = sy;
    return autoreleased(a);
}
void ScaleTo::start(Node* t) {
    IntervalAction::start(t);
    fromX_ = t->scaleX();
    fromY_ = t->scaleY();
}
void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(fromX_, toX_, t), lerp(fromY_, toY_, t));
}
Action* ScaleTo::clone() const { return create(duration_, toX_, toY_); }

// --- RotateTo -------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    auto* a = new RotateTo();
    a->setDuration(duration);
    a->to_ = degrees;
    return autoreleased(a);
}
void RotateTo::start(Node* t) {
    IntervalAction::start(t);
    from_ = t->rotation();
    // The turn takes the short way round. From 350 to 10 the difference is -340, which becomes
    // +20. Whole turns are dropped too: from 0 to 540 leaves 180.
    float d = std::fmod(to_ - from_, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    delta_ = d;
}
void RotateTo::update(float t) {
    // The last update sets the angle asked for, not from_ + delta_: in the 350 to 10 case that sum
    // would be 370, the same direction but another number for whoever reads the rotation next.
    if (target_) target_->setRotation(t == 1.0f ? to_ : from_ + delta_ * t);
}
Action* RotateTo::clone() const { return create(duration_, to_); }

// --- RotateBy -------------------------------------------------------------------------

RotateBy* RotateBy::create(float duration, float degrees) {
    auto* a = new RotateBy();
    a->setDuration(duration);
    a->delta_ = degrees;
    return autoreleased(a);
}
void RotateBy::start(Node* t) {
    IntervalAction::start(t);
    start_ = last_ = t->rotation();
}
void RotateBy::update(float t) {
    if (!target_) return;
    // As MoveBy: set from the start (exact end), other turns carried into the start.
    float r = target_->rotation();
    if (r != last_) start_ += r - last_;
    float now = t == 1.0f ? start_ + delta_ : start_ + delta_ * t;
    target_->setRotation(now);
    last_ = now;
}
Action* RotateBy::clone() const { return create(duration_, delta_); }

// --- FadeOut --------------------------------------------------------------------------

FadeOut* FadeOut::create(float duration) {
    auto* a = new FadeOut();
    a->setDuration(duration);
    return autoreleased(a);
}
void FadeOut::start(Node* t) {
    IntervalAction::start(t);
    from_ = t->opacity();
}
void FadeOut::update(float t) {
    if (!target_) return;
    // An easing can pass t outside 0 to 1. Past 1 the node stays at 0; below 0 the product exceeds
    // from_, and the clamp below keeps it from wrapping round in uint8_t. From 255, t = 0.5 gives
    // 127.5, rounded to 128.
    float v = t >= 1.0f ? 0.0f : from_ * (1.0f - t);
    target_->setOpacity(uint8_t(std::clamp(std::lround(v), 0L, 255L)));
}
Action* FadeOut::clone() const { return create(duration_); }

// --- Delay and CallBack ---------------------------------------------------------------

Delay* Delay::create(float duration) {
    auto* a = new Delay();
    a->setDuration(duration);
    return autoreleased(a);
}
Action* Delay::clone() const { return create(duration_); }

CallBack* CallBack::create(std::function<void()> fn) {
    auto* a = new CallBack();
    a->fn_ = std::move(fn);
    return autoreleased(a);
}
void CallBack::start(Node* t) {
    IntervalAction::start(t);
    // Cleared on each start, so a call-back inside a repeat fires once every round.
    called_ = false;
}
void CallBack::update(float t) {
    if (t < 1.0f || called_) return;
    // Set before the call, so that an update reached from within fn_ cannot fire it again.
    called_ = true;
    if (fn_) fn_();
}
// The function object is copied, so pointers it captured still lead to the same objects when the
// copy runs on another node.
Action* CallBack::clone() const { return create(fn_); }

// --- Sequence -------------------------------------------------------------------------

Sequence* Sequence::create(std::initializer_list<IntervalAction*> steps) {
    return create(std::vector<IntervalAction*>(steps));
}
Sequence* Sequence::create(const std::vector<IntervalAction*>& steps) {
    auto* a = new Sequence();
    float total = 0;
    for (IntervalAction* s : steps) {
        if (!s) {
            log("Sequence: a missing step was left out");
            continue;
        }
        // One retain for each entry, matched by the destructor's release; an action listed twice
        // is retained twice.
        s->retain();
        a->steps_.push_back(s);
        // The total must match what the steps use up, since an enclosing sequence or repeat works
        // out the time left over from it.
        total += s->duration();
    }
    a->setDuration(total);
    return autoreleased(a);
}
Sequence::~Sequence() {
    for (IntervalAction* s : steps_) s->release();
}
void Sequence::start(Node* t) {
    IntervalAction::start(t);
    current_ = 0;
    if (steps_.empty()) {
        done_ = true;
        return;
    }
    steps_[0]->start(t);
}
// Runs as many steps as dt covers, handing each one's surplus to the next. With a 0.25 s delay, a
// call-back and a move, dt = 0.4 ends the delay with 0.15 left; the call-back has no length and
// passes on the whole 0.15, which the move then uses. The sequence is done when its last step is,
// not by its own clock.
void Sequence::step(float dt) {
    if (!started_ || done_ || !target_) return;
    // The steps decide the end, but the clock is still kept for overshoot, which reads it when
    // this sequence is itself a step or a repeated body.
    elapsed_ += std::max(0.0f, dt);
    float left = std::max(0.0f, dt);
    while (current_ < steps_.size()) {
        IntervalAction* s = steps_[current_];
        s->step(left);
        if (!target_) return;  // a call-back stopped this sequence (or removed its node)
        if (!s->isDone()) return;
        left = overshoot(s);
        s->stop();
        ++current_;
        // Started only now, after the step before has set its final value, which the new step may
        // read as its start.
        if (current_ < steps_.size()) steps_[current_]->start(target_);
    }
    done_ = true;
}
bool Sequence::isDone() const { return done_; }
void Sequence::stop() {
    // A step without a target has already been stopped, and after the last step current_ is past
    // the end, so no step is stopped twice.
    if (current_ < steps_.size() && steps_[current_]->target()) steps_[current_]->stop();
    IntervalAction::stop();
}
Action* Sequence::clone() const {
    std::vector<IntervalAction*> copies;
    for (IntervalAction* s : steps_) copies.push_back(static_cast<IntervalAction*>(s->clone()));
    return create(copies);
}

// --- RepeatForever --------------------------------------------------------------------

RepeatForever* RepeatForever::create(IntervalAction* inner) {
    // Callers get null back for a null action, so the result needs a check before use.
    if (!inner) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* a = new RepeatForever();
    inner->retain();
    a->inner_ = inner;
    return autoreleased(a);
}
RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}
void RepeatForever::start(Node* t) {
    Action::start(t);
    inner_->start(t);
}
void RepeatForever::step(float dt) {
    if (!target_) return;
    inner_->step(dt);
    // A long frame may finish several rounds; a body of no length runs once a tick.
    for (int round = 0; round < 64 && target_ && inner_->isDone(); ++round) {
        // Must be read before the restart, which sets the body's clock to 0. With a 0.3 s body and
        // dt = 1.0 the surplus runs 0.7, 0.4, 0.1, and the fourth round is left under way at 0.1.
        float left = overshoot(inner_);
        inner_->stop();
        inner_->start(target_);
        // A body of no length would never use up the surplus and would spin through all 64 rounds.
        if (inner_->duration() <= 0 || left <= 0) break;
        inner_->step(left);
    }
}
void RepeatForever::stop() {
    if (inner_->target()) inner_->stop();
    Action::stop();
}
Action* RepeatForever::clone() const { return create(static_cast<IntervalAction*>(inner_->clone())); }

// --- Easing ---------------------------------------------------------------------------

float easeBackOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = 1.70158f;
    t -= 1;
    return t * t * ((s + 1) * t + s) + 1;
}

// Dips below 0 first, then passes 1: t = 0.25 gives about -0.1 and t = 0.75 about 1.1, the two
// halves meeting at 0.5.
float easeBackInOut(float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    const float s = 1.70158f * 1.525f;
    t *= 2;
    if (t < 1) return 0.5f * (t * t * ((s + 1) * t - s));
    t -= 2;
    return 0.5f * (t * t * ((s + 1) * t + s) + 2);
}

EaseBackOut* EaseBackOut::create(IntervalAction* inner) {
    if (!inner) {
        log("EaseBackOut: no action to ease");
        return nullptr;
    }
    auto* a = new EaseBackOut();
    inner->retain();
    a->inner_ = inner;
    a->setDuration(inner->duration());
    return autoreleased(a);
}
EaseBackOut::~EaseBackOut() {
    if (inner_) inner_->release();
}
void EaseBackOut::start(Node* t) {
    IntervalAction::start(t);
    // The inner action must be started as well, since that is where it reads its start value and
    // target.
    inner_->start(t);
}
// Only the inner update is called, with the eased t; the inner clock does not advance here, so the
// timing is the wrapper's own, over the duration copied in create.
void EaseBackOut::update(float t) { inner_->update(easeBackOut(t)); }
void EaseBackOut::stop() {
    if (inner_->target()) inner_->stop();
    IntervalAction::stop();
}
Action* EaseBackOut::clone() const { return create(static_cast<IntervalAction*>(inner_->clone())); }

EaseBackInOut* EaseBackInOut::create(IntervalAction* inner) {
    if (!inner) {
        log("EaseBackInOut: no action to ease");
        return nullptr;
    }
    auto* a = new EaseBackInOut();
    inner->retain();
    a->inner_ = inner;
    a->setDuration(inner->duration());
    return autoreleased(a);
}
EaseBackInOut::~EaseBackInOut() {
    if (inner_) inner_->release();
}
void EaseBackInOut::start(Node* t) {
    IntervalAction::start(t);
    inner_->start(t);
}
void EaseBackInOut::update(float t) { inner_->update(easeBackInOut(t)); }
// The inner action holds its own target pointer, so it is stopped too, unless it already was.
void EaseBackInOut::stop() {
    if (inner_->target()) inner_->stop();
    IntervalAction::stop();
}
// The inner action is cloned as well, because it holds the start value and target of a single run
// and cannot serve two nodes at once.
Action* EaseBackInOut::clone() const { return create(static_cast<IntervalAction*>(inner_->clone())); }

}  // namespace eng
