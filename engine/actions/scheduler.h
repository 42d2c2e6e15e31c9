// Once-timers keyed by target and name, and the manager that steps running actions.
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
    // pending, scheduling it again changes nothing. Returns false in that case.
    bool scheduleOnce(Node* target, const std::string& key, float delay, std::function<void(float)> fn);
    void cancel(Node* target, const std::string& key);
    void cancelAll(Node* target);
    bool isPending(const Node* target, const std::string& key) const;
    // Advances time; runs the timers that fall due, in order of their due time. Timers of a
    // target that is not running do not advance.
    void tick(float dt);
    size_t pendingCount() const { return timers_.size(); }

private:
    struct Timer {
        Node* target;
        std::string key;
        float remaining;
        float elapsed;
        std::function<void(float)> fn;
        unsigned long long order;
        bool dead;
    };
    std::vector<Timer> timers_;
    unsigned long long order_ = 0;
    bool ticking_ = false;
};

class ActionManager {
public:
    void add(Action* a, Node* target);  // retains the action and starts it
    void remove(Action* a);
    void removeAll(Node* target);
    int countFor(const Node* target) const;
    // Steps every action of every running target; finished actions are stopped and released.
    void tick(float dt);

private:
    struct Entry { Action* action; Node* target; bool dead; };
    std::vector<Entry> entries_;
    bool ticking_ = false;
};

}  // namespace eng
