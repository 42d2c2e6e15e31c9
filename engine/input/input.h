// The one app-wide input dispatcher and its touch and key listeners.
//
// Touches arrive in design units. While the dispatcher is off, no touch and no key reaches
// anything, and a touch that ends during the pause produces no touch-ended. Listeners are
// attached to nodes and asked in reverse drawing order (the topmost node first); a listener
// that returns true from onBegan claims the touch and gets its moves and its end; a claim by
// a swallowing listener ends the asking.
#pragma once
#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/input/keys.h"

namespace eng {

class Node;
class Scene;

struct Touch {
    int id = 0;
    Vec2 location;       // design units, Y up
    Vec2 startLocation;  // where it began
};

class TouchListener {
public:
    std::function<bool(const Touch&)> onBegan;
    std::function<void(const Touch&)> onMoved;
    std::function<void(const Touch&)> onEnded;
    // Optional: the touch this listener holds was dropped without an end (the dispatcher was
    // switched off, or the listener removed). Screens leave it empty.
    std::function<void(const Touch&)> onCancelled;
    // Asked only while its node is running, visible up the tree, and in the running scene.
    Node* node = nullptr;
    bool enabled = true;
    // A swallowing listener that claims a touch keeps it from every listener below (menus do).
    // One that does not swallow (a screen's) claims it for itself and the rest are asked too.
    bool swallows = false;
};

class KeyListener {
public:
    std::function<void(KeyCode)> onReleased;
    Node* node = nullptr;
    bool enabled = true;
};

class InputDispatcher {
public:
    // App-wide switch; survives scene changes. Switching off drops every held touch (its
    // listener gets onCancelled, never onEnded) and discards queued events. Each change is
    // traced ("input off", "input on").
    void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }

    // The listener object is owned by the caller; remove it before freeing it. Adding one that
    // is already registered changes nothing.
    void addTouchListener(TouchListener* l, Node* node);
    void removeTouchListener(TouchListener* l);
    void addKeyListener(KeyListener* l, Node* node);
    void removeKeyListener(KeyListener* l);
    // Forgets every listener attached to `node` (a node that is being destroyed).
    void removeListenersOf(const Node* node);

    // Queue raw events (backends call these from their event pumps, in design units).
    void touchBegan(int id, Vec2 p);
    void touchMoved(int id, Vec2 p);
    void touchEnded(int id, Vec2 p);
    void keyReleased(KeyCode k);

    // Delivers the queued events to the listeners of `scene` (the stage calls this first in
    // every frame). When `stopWhen` turns true after an event (the scene is being replaced),
    // the events left wait for the next frame.
    void deliver(Scene* scene, const std::function<bool()>& stopWhen = nullptr);
    size_t queuedCount() const { return queue_.size(); }
    size_t heldTouchCount() const { return claims_.size(); }
    size_t listenerCount() const { return touch_.size() + keys_.size(); }

private:
    struct Event { enum Kind { Began, Moved, Ended, Key } kind; int id; Vec2 p; KeyCode key; };
    struct Claim { int id; TouchListener* listener; Vec2 start; };
    void dispatchBegan(Scene* scene, int id, Vec2 p);
    void collect(Node* node);
    bool registered(const TouchListener* l) const;
    std::vector<TouchListener*> order_;  // reused by dispatchBegan
    std::vector<Claim> held_;            // reused by deliver
    bool enabled_ = true;
    std::vector<TouchListener*> touch_;
    std::vector<KeyListener*> keys_;
    std::vector<Event> queue_;
    std::vector<Claim> claims_;
};

}  // namespace eng
