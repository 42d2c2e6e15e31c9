// Timed actions that change a node over time. An interval action ends exactly on its target
// value, whatever the frame times were.
#pragma once
#include "engine/core/ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    // Called by Node::runAction; remembers the target (not retained: the node owns its actions).
    virtual void start(Node* target);
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action ends or is stopped.
    virtual void stop() { target_ = nullptr; }
    Node* target() const { return target_; }
    // A fresh, autoreleased copy that can run on another node.
    virtual Action* clone() const = 0;

protected:
    Node* target_ = nullptr;
};

// An action with a duration; update(t) is called with t from 0 to 1, ending on exactly 1
// (an elapsed time within a few microseconds of the duration counts as the end, so that
// frame times that add up to the duration finish it).
class IntervalAction : public Action {
public:
    float duration() const { return duration_; }
    void start(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    float elapsed() const { return float(elapsed_); }
    virtual void update(float t) = 0;

protected:
    void setDuration(float d) { duration_ = d > 0 ? d : 0; }
    float duration_ = 0;
    double elapsed_ = 0;
    bool started_ = false;
    bool done_ = false;
};

}  // namespace eng
