// The app-wide input dispatcher: touches go to the topmost listener that claims them, keys to
// every key listener of the running scene; nothing passes while it is switched off.
#include "engine/input/input.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace eng {

namespace {
const Node* rootOf(const Node* n) {
    while (n->parent()) n = n->parent();
    return n;
}
}  // namespace

void InputDispatcher::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    trace("input %s", on ? "on" : "off");
    if (on) return;
    queue_.clear();
    // A touch that ends during the pause must produce no touch-ended.
    std::vector<Claim> dropped;
    dropped.swap(claims_);
    for (const Claim& c : dropped)
        if (registered(c.listener) && c.listener->onCancelled)
            c.listener->onCancelled(Touch{c.id, c.start, c.start});
}

bool InputDispatcher::registered(const TouchListener* l) const {
    return std::find(touch_.begin(), touch_.end(), l) != touch_.end();
}

void InputDispatcher::addTouchListener(TouchListener* l, Node* node) {
    if (!l) return;
    l->node = node;
    if (!registered(l)) touch_.push_back(l);
}

void InputDispatcher::removeTouchListener(TouchListener* l) {
    touch_.erase(std::remove(touch_.begin(), touch_.end(), l), touch_.end());
    claims_.erase(std::remove_if(claims_.begin(), claims_.end(), [l](const Claim& c) { return c.listener == l; }),
                  claims_.end());
    // dispatchBegan may be walking order_: blank the entry rather than shift the rest.
    std::replace(order_.begin(), order_.end(), l, static_cast<TouchListener*>(nullptr));
}

void InputDispatcher::addKeyListener(KeyListener* l, Node* node) {
    if (!l) return;
    l->node = node;
    if (std::find(keys_.begin(), keys_.end(), l) == keys_.end()) keys_.push_back(l);
}

void InputDispatcher::removeKeyListener(KeyListener* l) { keys_.erase(std::remove(keys_.begin(), keys_.end(), l), keys_.end()); }

void InputDispatcher::removeListenersOf(const Node* node) {
    std::vector<TouchListener*> gone;
    for (TouchListener* l : touch_)
        if (l->node == node) gone.push_back(l);
    for (TouchListener* l : gone) removeTouchListener(l);
    keys_.erase(std::remove_if(keys_.begin(), keys_.end(), [node](const KeyListener* k) { return k->node == node; }),
                keys_.end());
}

void InputDispatcher::touchBegan(int id, Vec2 p) {
    if (enabled_) queue_.push_back(Event{Event::Began, id, p, KeyCode::Unknown});
}
void InputDispatcher::touchMoved(int id, Vec2 p) {
    if (enabled_) queue_.push_back(Event{Event::Moved, id, p, KeyCode::Unknown});
}
void InputDispatcher::touchEnded(int id, Vec2 p) {
    if (enabled_) queue_.push_back(Event{Event::Ended, id, p, KeyCode::Unknown});
}
void InputDispatcher::keyReleased(KeyCode k) {
    if (enabled_) queue_.push_back(Event{Event::Key, 0, {}, k});
}

// Appends the touch listeners of a visible subtree, topmost first: the reverse of the drawing
// order, so a node's own listeners come after those of the children drawn above it.
void InputDispatcher::collect(Node* node) {
    if (!node->isVisible()) return;
    const std::vector<Node*>& kids = node->children();
    size_t i = kids.size();
    for (; i > 0 && kids[i - 1]->zOrder() >= 0; --i) collect(kids[i - 1]);
    for (TouchListener* l : touch_)
        if (l->node == node) order_.push_back(l);
    for (; i > 0; --i) collect(kids[i - 1]);
}

void InputDispatcher::dispatchBegan(Scene* scene, int id, Vec2 p) {
    // A new touch with the id of one still held replaces it.
    claims_.erase(std::remove_if(claims_.begin(), claims_.end(), [id](const Claim& c) { return c.id == id; }),
                  claims_.end());
    order_.clear();
    if (touch_.empty()) return;
    collect(scene);
    Touch t{id, p, p};
    // Handlers may add and remove listeners: removed ones are blanked in order_.
    for (size_t i = 0; i < order_.size(); ++i) {
        TouchListener* l = order_[i];
        if (!l || !l->enabled || !l->onBegan || !l->node || !l->node->isRunning()) continue;
        bool swallows = l->swallows;
        bool claimed = l->onBegan(t);
        if (!enabled_) return;  // the handler switched input off: the touch is dropped
        if (!claimed) continue;
        if (registered(l)) claims_.push_back(Claim{id, l, p});
        if (swallows) return;
    }
}

void InputDispatcher::deliver(Scene* scene, const std::function<bool()>& stopWhen) {
    if (queue_.empty()) return;
    if (!enabled_ || !scene) {
        queue_.clear();
        return;
    }
    std::vector<Event> events;
    events.swap(queue_);
    size_t i = 0;
    for (; i < events.size(); ++i) {
        if (!enabled_) break;  // switched off by a handler: nothing more gets through
        const Event& e = events[i];
        if (e.kind == Event::Began) {
            dispatchBegan(scene, e.id, e.p);
        } else if (e.kind == Event::Moved || e.kind == Event::Ended) {
            // Every listener that claimed this touch hears it, topmost first.
            held_.clear();
            for (const Claim& c : claims_)
                if (c.id == e.id) held_.push_back(c);
            if (e.kind == Event::Ended)
                claims_.erase(std::remove_if(claims_.begin(), claims_.end(), [&](const Claim& c) { return c.id == e.id; }),
                              claims_.end());
            for (const Claim& c : held_) {
                if (!enabled_) break;
                // A listener removed meanwhile, or whose node left the running scene, hears nothing more.
                bool gone = !registered(c.listener) || !c.listener->node || !c.listener->node->isRunning() ||
                            rootOf(c.listener->node) != scene;
                if (gone) {
                    claims_.erase(std::remove_if(claims_.begin(), claims_.end(),
                                                 [&](const Claim& k) { return k.id == e.id && k.listener == c.listener; }),
                                  claims_.end());
                    continue;
                }
                // Still held? (an earlier handler may have dropped it by switching input off)
                if (e.kind == Event::Moved &&
                    std::none_of(claims_.begin(), claims_.end(),
                                 [&](const Claim& k) { return k.id == e.id && k.listener == c.listener; }))
                    continue;
                Touch t{e.id, e.p, c.start};
                if (e.kind == Event::Moved) {
                    if (c.listener->onMoved) c.listener->onMoved(t);
                } else if (c.listener->onEnded) {
                    c.listener->onEnded(t);
                }
            }
        } else {
            std::vector<KeyListener*> now;
            for (KeyListener* k : keys_)
                if (k->enabled && k->onReleased && k->node && k->node->isRunning() && rootOf(k->node) == scene)
                    now.push_back(k);
            for (KeyListener* k : now) {
                if (!enabled_) break;
                if (std::find(keys_.begin(), keys_.end(), k) == keys_.end()) continue;
                k->onReleased(e.key);
            }
        }
        if (stopWhen && stopWhen()) {
            ++i;
            break;
        }
    }
    // Events left over wait for the next frame (unless input went off meanwhile).
    if (i < events.size() && enabled_) {
        events.erase(events.begin(), events.begin() + long(i));
        events.insert(events.end(), queue_.begin(), queue_.end());
        queue_.swap(events);
    }
}

}  // namespace eng
