// The action base classes: targets and the interval clock that always ends on t = 1.
#include "engine/actions/action.h"

#include <algorithm>

namespace eng {

namespace {
// Frame times that add up to the duration (sixtieths of a second in float) finish it.
constexpr double kEndSlack = 1e-5;
}  // namespace

void Action::start(Node* target) { target_ = target; }

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
    started_ = true;
    done_ = false;
}

void IntervalAction::step(float dt) {
    if (!started_ || done_) return;
    elapsed_ += std::max(0.0f, dt);
    float t;
    if (duration_ <= 0 || elapsed_ >= double(duration_) - kEndSlack) {
        t = 1.0f;
        done_ = true;
    } else {
        t = float(elapsed_ / duration_);
    }
    update(t);
}

}  // namespace eng
