// The concrete actions: moves, scales, rotations, fade, delay, sequence, repeat for ever,
// easing and call-backs. Each factory returns an autoreleased action.
#pragma once
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/actions/action.h"
#include "engine/core/geometry.h"

namespace eng {

class MoveTo : public IntervalAction {
public:
    static MoveTo* create(float duration, Vec2 to);
    void start(Node* t) override;
    void update(float t) override;
    Action* clone() const override;
private:
    Vec2 from_, to_;
};

// Relative move; overlapping relative moves on one node add up.
class MoveBy : public IntervalAction {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void start(Node* t) override;
    void update(float t) override;
    Action* clone() const override;
private:
    // start_ + delta_ * t is where this move alone puts the node; whatever else moved it since
    // the last update (another move, a hand) shifts start_, so overlapping moves add up.
    Vec2 delta_, start_, last_;
};

class ScaleTo : public IntervalAction {
public:
    static ScaleTo* create(float duration, float s);
    static ScaleTo* create(float duration, float sx, float sy);
    void start(Node* t) override;
    void update(float t) override;
    Action* clone() const override;
private:
    float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

// Turns to an absolute angle the short way round.
class RotateTo : public IntervalAction {
public:
    static RotateTo* create(float duration, float degrees);
    void start(Node* t) override;
    void update(float t) override;
    Action* clone() const override;
private:
    float from_ = 0, to_ = 0, delta_ = 0;
};

class RotateBy : public IntervalAction {
public:
    static RotateBy* create(float duration, float degrees);
    void start(Node* t) override;
    void update(float t) override;
    Action* clone() const override;
private:
    float delta_ = 0, start_ = 0, last_ = 0;  // as MoveBy: start_ follows other turns
};

class FadeOut : public IntervalAction {
public:
    static FadeOut* create(float duration);
    void start(Node* t) override;
    void update(float t) override;
    Action* clone() const override;
private:
    float from_ = 255;
};

class Delay : public IntervalAction {
public:
    static Delay* create(float duration);
    void update(float) override {}
    Action* clone() const override;
};

// Runs a function once when reached (zero duration).
class CallBack : public IntervalAction {
public:
    static CallBack* create(std::function<void()> fn);
    void start(Node* t) override;  // a repeated call-back fires again on every round
    void update(float t) override;
    Action* clone() const override;
private:
    std::function<void()> fn_;
    bool called_ = false;
};

// Runs interval actions one after another; a step that overshoots one carries into the next.
class Sequence : public IntervalAction {
public:
    static Sequence* create(std::initializer_list<IntervalAction*> steps);
    static Sequence* create(const std::vector<IntervalAction*>& steps);
    void start(Node* t) override;
    void step(float dt) override;
    bool isDone() const override;
    void update(float) override {}
    void stop() override;
    Action* clone() const override;
    ~Sequence() override;
private:
    std::vector<IntervalAction*> steps_;
    size_t current_ = 0;
};

class RepeatForever : public Action {
public:
    static RepeatForever* create(IntervalAction* inner);
    void start(Node* t) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    Action* clone() const override;
    ~RepeatForever() override;
private:
    IntervalAction* inner_ = nullptr;
};

// Easing wrappers; both end exactly on the inner action's end value.
class EaseBackOut : public IntervalAction {
public:
    static EaseBackOut* create(IntervalAction* inner);
    void start(Node* t) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;
    ~EaseBackOut() override;
private:
    IntervalAction* inner_ = nullptr;
};

class EaseBackInOut : public IntervalAction {
public:
    static EaseBackInOut* create(IntervalAction* inner);
    void start(Node* t) override;
    void update(float t) override;
    void stop() override;
    Action* clone() const override;
    ~EaseBackInOut() override;
private:
    IntervalAction* inner_ = nullptr;
};

// Easing curves, t in [0, 1]; f(0) = 0 and f(1) = 1 exactly.
float easeBackOut(float t);
float easeBackInOut(float t);

}  // namespace eng
