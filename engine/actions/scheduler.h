// Once-timers keyed by target and name, per-frame updates, and the manager that steps running
// actions.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

class Node;
class Action;

class Scheduler {
public:
    // Calls fn(elapsed) once, `delay` seconds of running time after now. While (target, key) is
    // pending, scheduling it again changes nothing. Returns false in that case. A delay of 0
    // fires at the next tick; a timer scheduled while ticking waits for the next tick.
    bool scheduleOnce(Node* target, const std::string& key, float delay, std::function<void(float)> fn);
    void cancel(Node* target, const std::string& key);
    // Cancels the target's timers and its per-frame update.
    void cancelAll(Node* target);
    bool isPending(const Node* target, const std::string& key) const;
    // Calls fn(dt) on every tick while the target runs (one per target; replaces an older one).
    void scheduleUpdate(Node* target, std::function<void(float)> fn);
    void cancelUpdate(Node* target);
    bool hasUpdate(const Node* target) const;
    // Advances time; runs the timers that fall due, in order of their due time, then the
    // per-frame updates. Timers of a target that is not running do not advance.
    void tick(float dt);
    size_t pendingCount() const;
    // Targets under this root (a scene about to be replaced) neither advance nor fire.
    void setFrozenRoot(const Node* root) { frozen_ = root; }

private:
    struct Timer {
        Node* target;
        std::string key;
        double delay;
        double elapsed;
        std::function<void(float)> fn;
        unsigned long long order;
        bool dead;
    };
    struct Update {
        Node* target;
        std::function<void(float)> fn;
        bool dead;
    };
    bool mayRun(const Node* target) const;
    void compact();
    std::vector<Timer> timers_;
    std::vector<Update> updates_;
    std::vector<size_t> due_;  // reused by tick
    unsigned long long order_ = 0;
    bool ticking_ = false;
    const Node* frozen_ = nullptr;
};

class ActionManager {
public:
    ~ActionManager();
    // Retains the action and starts it on `target`. An action that is already running is
    // refused (logged).
    void add(Action* a, Node* target);
    // Stops and releases the action; unknown actions are ignored.
    void remove(Action* a);
    void removeAll(Node* target);
    int countFor(const Node* target) const;
    // Steps every action of every running target; finished actions are stopped and released.
    // Actions added while ticking start stepping on the next tick.
    void tick(float dt);
    size_t size() const;
    void setFrozenRoot(const Node* root) { frozen_ = root; }

private:
    struct Entry { Action* action; Node* target; bool dead; };
    void compact();
    std::vector<Entry> entries_;
    bool ticking_ = false;
    const Node* frozen_ = nullptr;
};

}  // namespace eng
