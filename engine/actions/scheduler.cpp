// Once-timers, per-frame updates and the action manager, all stepped by the stage each frame.
#include "engine/actions/scheduler.h"

#include <algorithm>

#include "engine/actions/action.h"
#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace eng {

namespace {
// Frame times that add up to the delay (sixtieths of a second in float) make it due.
constexpr double kDueSlack = 1e-5;

// Climbs the parent links to the top; a node without a parent is its own root. The node must not
// be null. mayRun() and ActionManager::tick() compare the result with frozen_, so freezing one
// root holds back the whole tree below it.
const Node* rootOf(const Node* n) {
    while (n->parent()) n = n->parent();
    return n;
}
}  // namespace

// --- Scheduler ------------------------------------------------------------------------

bool Scheduler::mayRun(const Node* target) const {
    // A timer or update without a target belongs to no tree, so neither a stopped node nor the
    // frozen root holds it back.
    if (!target) return true;
    if (!target->isRunning()) return false;
    return !frozen_ || rootOf(target) != frozen_;
}

bool Scheduler::scheduleOnce(Node* target, const std::string& key, float delay, std::function<void(float)> fn) {
    // The pending timer keeps its own delay, elapsed time and call-back. Dead entries don't count,
    // so a cancelled or fired key can be scheduled again at once, even during a tick.
    if (isPending(target, key)) return false;
    if (!fn) {
        log("scheduleOnce(%s): no call-back given", key.c_str());
        return false;
    }
    // A negative delay becomes 0, and so does NaN, because std::max keeps its first argument when
    // the comparison fails. order_ settles the order of timers that are equally overdue.
    timers_.push_back(Timer{target, key, std::max(0.0, double(delay)), 0.0, std::move(fn), order_++, false});
    return true;
}

void Scheduler::cancel(Node* target, const std::string& key) {
    for (Timer& t : timers_)
        if (!t.dead && t.target == target && t.key == key) {
            t.dead = true;
            if (!ticking_) t.fn = nullptr;
        }
    // During a tick entries are only marked dead: tick() holds indices into timers_, and erasing
    // here would shift them. It compacts at its end.
    if (!ticking_) compact();
}

void Scheduler::cancelAll(Node* target) {
    bool any = false;
    for (Timer& t : timers_)
        if (!t.dead && t.target == target) t.dead = any = true;
    for (Update& u : updates_)
        if (!u.dead && u.target == target) u.dead = any = true;
    if (any && !ticking_) compact();
}

bool Scheduler::isPending(const Node* target, const std::string& key) const {
    for (const Timer& t : timers_)
        if (!t.dead && t.target == target && t.key == key) return true;
    return false;
}

void Scheduler::scheduleUpdate(Node* target, std::function<void(float)> fn) {
    // The old update goes first, so an empty function simply removes it, and a target never has
    // two live updates.
    cancelUpdate(target);
    if (fn) updates_.push_back(Update{target, std::move(fn), false});
}

void Scheduler::cancelUpdate(Node* target) {
    for (Update& u : updates_)
        if (!u.dead && u.target == target) u.dead = true;
    if (!ticking_) compact();
}

bool Scheduler::hasUpdate(const Node* target) const {
    for (const Update& u : updates_)
        if (!u.dead && u.target == target) return true;
    return false;
}

size_t Scheduler::pendingCount() const {
    size_t n = 0;
    for (const Timer& t : timers_) n += t.dead ? 0 : 1;
    return n;
}

void Scheduler::compact() {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.dead; }),
                  timers_.end());
    updates_.erase(std::remove_if(updates_.begin(), updates_.end(), [](const Update& u) { return u.dead; }),
                   updates_.end());
}

void Scheduler::tick(float dt) {
    ENG_CHECK(!ticking_);
    ticking_ = true;
    // For timers a negative frame time counts as zero, so elapsed never runs backwards. The
    // per-frame updates below still receive dt as it came.
    double step = std::max(0.0, double(dt));

    // Advance every timer that existed before this tick; those added by call-backs wait.
    size_t count = timers_.size();
    due_.clear();
    for (size_t i = 0; i < count; ++i) {
        Timer& t = timers_[i];
        if (t.dead || !mayRun(t.target)) continue;
        t.elapsed += step;
        // With a delay of 0.5, an elapsed time of 0.499995 is already due, since the limit is
        // 0.49999. Without the slack, rounding in the summed frame times could cost one more
        // frame.
        if (t.elapsed >= t.delay - kDueSlack) due_.push_back(i);
    }
    // Fire in order of due time (earliest overdue first), then of scheduling.
    std::sort(due_.begin(), due_.end(), [this](size_t a, size_t b) {
        const Timer& x = timers_[a];
        const Timer& y = timers_[b];
        // Compares how far each timer is past its delay. After a step that brings both to 0.13 s,
        // a timer of 0.10 is 0.03 over and fires before one of 0.12, which is only 0.01 over.
        double ox = x.elapsed - x.delay, oy = y.elapsed - y.delay;
        if (ox != oy) return ox > oy;
        return x.order < y.order;
    });
    for (size_t idx : due_) {
        // A call-back may add timers (the vector may grow) or cancel ones that are due.
        if (timers_[idx].dead || !mayRun(timers_[idx].target)) continue;
        // The entry dies before its call-back runs, so isPending() is already false and the
        // call-back may schedule the same key again. Function and elapsed time are taken out
        // first, because a growing vector would move the entry during the call.
        timers_[idx].dead = true;
        std::function<void(float)> fn = std::move(timers_[idx].fn);
        float elapsed = float(timers_[idx].elapsed);
        fn(elapsed);
    }

    // Counted after the timers have fired: an update scheduled by a timer's call-back runs in this
    // same tick, while one scheduled by another update waits for the next.
    size_t updates = updates_.size();
    for (size_t i = 0; i < updates; ++i) {
        if (updates_[i].dead || !mayRun(updates_[i].target)) continue;
        std::function<void(float)> fn = updates_[i].fn;  // the update may cancel itself
        fn(dt);
    }

    ticking_ = false;
    compact();
}

// --- ActionManager --------------------------------------------------------------------

ActionManager::~ActionManager() {
    std::vector<Entry> left;
    // The list is emptied before anything is released, so code that a release sets off finds no
    // entries here. The actions are released without stop().
    left.swap(entries_);
    for (Entry& e : left)
        if (!e.dead) e.action->release();
}

void ActionManager::add(Action* a, Node* target) {
    ENG_CHECK(a != nullptr && target != nullptr);
    for (const Entry& e : entries_)
        if (!e.dead && e.action == a) {
            log("runAction: this action is already running");
            return;
        }
    a->retain();
    // The entry is listed before start() runs, so a start() that reaches back into the manager
    // finds the action already registered, and adding it again is refused.
    entries_.push_back(Entry{a, target, false});
    a->start(target);
}

void ActionManager::remove(Action* a) {
    for (Entry& e : entries_)
        if (!e.dead && e.action == a) {
            // Marked dead before stop() and release(), so a nested removal of the same action
            // passes over this entry and can't release it twice.
            e.dead = true;
            if (a->target()) a->stop();
            a->release();
            break;
        }
    if (!ticking_) compact();
}

void ActionManager::removeAll(Node* target) {
    bool any = false;
    // Goes by index and copies the action pointer out, because stop() or release() may lead to new
    // entries and so move the vector's storage.
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead || entries_[i].target != target) continue;
        entries_[i].dead = any = true;
        Action* a = entries_[i].action;
        if (a->target()) a->stop();
        a->release();
    }
    if (any && !ticking_) compact();
}

int ActionManager::countFor(const Node* target) const {
    int n = 0;
    for (const Entry& e : entries_) n += (!e.dead && e.target == target) ? 1 : 0;
    return n;
}

size_t ActionManager::size() const {
    size_t n = 0;
    for (const Entry& e : entries_) n += e.dead ? 0 : 1;
    return n;
}

void ActionManager::compact() {
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                   entries_.end());
}

void ActionManager::tick(float dt) {
    ENG_CHECK(!ticking_);
    ticking_ = true;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
        if (entries_[i].dead) continue;
        Node* target = entries_[i].target;
        // A skipped action gets no step at all, so it later goes on from where it stood instead of
        // jumping over the time it was held.
        if (!target->isRunning() || (frozen_ && rootOf(target) == frozen_)) continue;
        Action* a = entries_[i].action;
        a->retain();  // a call-back may stop this action or destroy its node
        a->step(dt);
        // If the step removed this very action, remove() has already stopped it and given up the
        // manager's reference. The dead flag keeps that from happening a second time.
        if (!entries_[i].dead && a->isDone()) {
            entries_[i].dead = true;
            if (a->target()) a->stop();
            a->release();
        }
        // Gives back the reference taken before the step. This may destroy the action, so nothing
        // may use it afterwards.
        a->release();
    }
    ticking_ = false;
    compact();
}

}  // namespace eng
