// The scene-graph node: transforms, z-ordered children, lifecycle, actions and timers.
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/action.h"
#include "engine/actions/scheduler.h"
#include "engine/core/check.h"
#include "engine/core/context.h"
#include "engine/input/input.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/scene/stage.h"

namespace eng {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

Node* Node::create() {
    auto* n = new Node();
    n->autorelease();
    return n;
}

Node::Node() = default;

Node::~Node() {
    // Whatever still refers to this node by pointer goes first.
    if (Stage* s = Stage::active()) {
        s->scheduler().cancelAll(this);
        s->actions().removeAll(this);
    }
    // A listener left registered for a node that is gone would be asked about the next touch.
    if (hasContext() && context().input) context().input->removeListenersOf(this);
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->release();
    }
}

// --- children -------------------------------------------------------------------------

void Node::addChild(Node* child, int z) {
    if (!child) {
        log("addChild: no child given (a node that could not be made?)");
        return;
    }
    ENG_CHECK(child != this);
    if (child->parent_) {
        log("addChild: the node already has a parent; left where it is");
        return;
    }
    child->retain();
    child->parent_ = this;
    // What it drew elsewhere, or before it was taken out, is not copied here.
    child->drawStale_ = true;
    child->kids_.clear();
    child->z_ = z;
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenSorted_ = false;
    changed();
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int z, int tag) {
    if (child) child->setTag(tag);
    addChild(child, z);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    ENG_CHECK(it != children_.end());
    if (child->running_) child->onExit();
    if (cleanup) child->cleanupRecursive();
    // onExit may have moved things around: look again before erasing.
    it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    unlist(child);
    changed();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<Node*> old;
    old.swap(children_);
    for (Node* c : changedKids_) c->listed_ = false;
    changedKids_.clear();
    changed();
    for (Node* c : old) {
        if (c->running_) c->onExit();
        if (cleanup) c->cleanupRecursive();
        c->parent_ = nullptr;
        c->release();
    }
}

void Node::setZOrder(int z) {
    if (z_ == z) return;
    z_ = z;
    if (parent_) {
        parent_->childrenSorted_ = false;
        parent_->changed();
    }
}

void Node::sortChildren() {
    if (childrenSorted_) return;
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->z_ != b->z_) return a->z_ < b->z_;
        return a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

const std::vector<Node*>& Node::children() {
    sortChildren();
    return children_;
}

Node* Node::childByTag(int tag) const {
    for (Node* c : children_)
        if (c->tag_ == tag) return c;
    return nullptr;
}

void Node::cleanupRecursive() {
    stopAllActions();
    unscheduleAll();
    for (Node* c : children_) c->cleanupRecursive();
}

// --- space ----------------------------------------------------------------------------

void Node::updateNodeToParent() const {
    float rad = rotation_ * kDegToRad;
    float cs = rotation_ == 0 ? 1.0f : std::cos(rad);
    float sn = rotation_ == 0 ? 0.0f : std::sin(rad);
    // Clockwise rotation with Y up, applied after the scale.
    Affine m;
    m.a = cs * scaleX_;
    m.b = -sn * scaleX_;
    m.c = sn * scaleY_;
    m.d = cs * scaleY_;
    Vec2 ap{anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    // The anchor is the pivot; normally it sits on the position, for layers the position names
    // the bottom-left corner of the unscaled content.
    Vec2 pivot = ignoreAnchor_ ? position_ + ap : position_;
    m.tx = pivot.x - (m.a * ap.x + m.c * ap.y);
    m.ty = pivot.y - (m.b * ap.x + m.d * ap.y);
    local_ = m;
    localStale_ = false;
}

Affine Node::nodeToWorld() const {
    Affine m = nodeToParent();
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParent() * m;
    return m;
}

Affine Node::worldToNode() const { return nodeToWorld().inverse(); }

Rect Node::boundingBox() const {
    if (scaleX_ == 0 || scaleY_ == 0) return Rect(position_.x, position_.y, 0, 0);
    return nodeToParent().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- actions and timers ---------------------------------------------------------------

Action* Node::runAction(Action* a) {
    if (!a) {
        log("runAction: no action given (one that could not be made?)");
        return nullptr;
    }
    Stage* s = Stage::active();
    if (!s) {
        log("runAction: no stage is running; the action is dropped");
        return a;
    }
    s->actions().add(a, this);
    return a;
}

void Node::stopAction(Action* a) {
    if (!a) return;
    if (Stage* s = Stage::active()) s->actions().remove(a);
}

void Node::stopAllActions() {
    if (Stage* s = Stage::active()) s->actions().removeAll(this);
}

int Node::runningActionCount() const {
    Stage* s = Stage::active();
    return s ? s->actions().countFor(this) : 0;
}

void Node::scheduleOnce(const std::string& key, float delay, std::function<void(float)> fn) {
    Stage* s = Stage::active();
    if (!s) {
        log("scheduleOnce(%s): no stage is running; the timer is dropped", key.c_str());
        return;
    }
    s->scheduler().scheduleOnce(this, key, delay, std::move(fn));
}

void Node::unschedule(const std::string& key) {
    if (Stage* s = Stage::active()) s->scheduler().cancel(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    Stage* s = Stage::active();
    return s && s->scheduler().isPending(this, key);
}

void Node::unscheduleAll() {
    if (Stage* s = Stage::active()) s->scheduler().cancelAll(this);
}

void Node::scheduleUpdate(std::function<void(float)> fn) {
    Stage* s = Stage::active();
    if (!s) {
        log("scheduleUpdate: no stage is running; the update is dropped");
        return;
    }
    s->scheduler().scheduleUpdate(this, std::move(fn));
}

void Node::unscheduleUpdate() {
    if (Stage* s = Stage::active()) s->scheduler().cancelUpdate(this);
}

// --- lifecycle ------------------------------------------------------------------------

void Node::onEnter() {
    running_ = true;
    // A child's onEnter may add or remove siblings: walk a copy, holding each child.
    std::vector<Node*> now = children_;
    for (Node* c : now) c->retain();
    for (Node* c : now)
        if (c->parent_ == this && !c->running_) c->onEnter();
    for (Node* c : now) c->release();
}

void Node::onExit() {
    std::vector<Node*> now = children_;
    for (Node* c : now) c->retain();
    for (Node* c : now)
        if (c->parent_ == this && c->running_) c->onExit();
    for (Node* c : now) c->release();
    running_ = false;
}

// --- drawing --------------------------------------------------------------------------

void Node::draw(DrawList&, const Affine&, float) {}

namespace {
bool same(const Affine& x, const Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}
// At most this many changed children are walked on their own; more walk the node whole.
constexpr size_t kFewChanged = 16;
}  // namespace

void Node::unlist(Node* child) {
    if (!child->listed_) return;
    child->listed_ = false;
    changedKids_.erase(std::remove(changedKids_.begin(), changedKids_.end(), child), changedKids_.end());
}

void Node::visit(DrawList& out, const Affine& parentWorld, float parentOpacity, const DrawList* previous) {
    if (!previous) {
        // Captures and shots: a plain drawing, which leaves the stage's records alone.
        if (!visible_) return;
        const Affine world = parentWorld * nodeToParent();
        const float opacity = parentOpacity * (float(opacity_) / 255.0f);
        sortChildren();
        size_t i = 0, n = children_.size();
        for (; i < n && children_[i]->z_ < 0; ++i) children_[i]->visit(out, world, opacity, nullptr);
        draw(out, world, opacity);
        for (; i < n; ++i) children_[i]->visit(out, world, opacity, nullptr);
        return;
    }
    const bool was = drawn_.stamp == previous->stamp() && drawn_.opacity == parentOpacity && same(drawn_.world, parentWorld);
    const size_t begin = out.size();
    walk(out, parentWorld, parentOpacity, *previous, was ? &drawn_.span : nullptr);
    drawn_ = {visible_ ? out.stamp() : 0, {begin, out.size()}, parentWorld, parentOpacity};
}

void Node::walk(DrawList& out, const Affine& parentWorld, float parentOpacity, const DrawList& previous, const Span* was) {
    if (!visible_) return;
    if (was && !drawStale_) {
        if (changedKids_.empty()) {
            out.append(previous, was->begin, was->end);
            return;
        }
        if (walkChanged(out, parentWorld, parentOpacity, previous, *was)) return;
    }
    walkAll(out, parentWorld, parentOpacity, previous, was);
}

// Still children whose quads lie one after another in the frame before are copied as one
// range: a layer of a hundred still items costs one copy, not a hundred.
struct Node::CopyRun {
    DrawList& out;
    const DrawList& previous;
    size_t begin = 0, end = 0;  // the range of `previous` waiting to be copied
    void add(Span s) {
        if (s.begin != end || end == begin) {
            flush();
            begin = s.begin;
        }
        end = s.end;
    }
    void flush() {
        if (end > begin) out.append(previous, begin, end);
        begin = end = 0;
    }
};

// The whole node: its own quads drawn again, each child copied when it is still and was
// drawn under the same transform and opacity, else walked.
void Node::walkAll(DrawList& out, const Affine& parentWorld, float parentOpacity, const DrawList& previous, const Span* was) {
    const size_t begin = out.size();
    const Affine world = parentWorld * nodeToParent();
    const float opacity = parentOpacity * (float(opacity_) / 255.0f);
    // The children's places in `previous`, when they were drawn there under what they get now.
    const bool kidsWere = was && kidsOpacity_ == opacity && same(kidsWorld_, world);
    sortChildren();
    // The last drawing's records, read while this one's are made (both keep their room).
    std::vector<Kid>& before = kidsBefore_;
    before.swap(kids_);
    kids_.clear();
    size_t look = 0;  // into `before`: the order is mostly the same as last time
    const auto lastPlace = [&](Node* child) -> const Kid* {
        if (!kidsWere) return nullptr;
        for (size_t k = 0; k < before.size(); ++k) {
            const Kid& kid = before[(look + k) % before.size()];
            if (kid.node == child) {
                look = (look + k + 1) % before.size();
                return &kid;
            }
        }
        return nullptr;
    };
    CopyRun run{out, previous};
    const auto visitChild = [&](Node* child) {
        const bool stillBelow = !child->listed_;
        child->listed_ = false;
        const size_t at = out.size() + (run.end - run.begin);
        child->kidAt_ = kids_.size();
        if (!child->visible_) {  // draws nothing, and leaves no gap in a run
            kids_.push_back({child, {at - begin, at - begin}, false});
            return;
        }
        const Kid* last = lastPlace(child);
        if (last && !last->shown) last = nullptr;
        Span place;
        if (last) place = {was->begin + last->span.begin, was->begin + last->span.end};
        if (last && stillBelow && !child->drawStale_) {
            run.add(place);
            kids_.push_back({child, {at - begin, at - begin + (place.end - place.begin)}, true});
            return;
        }
        run.flush();
        child->walk(out, world, opacity, previous, last ? &place : nullptr);
        kids_.push_back({child, {at - begin, out.size() - begin}, true});
    };
    size_t i = 0, n = children_.size();
    // Children below z-order 0 draw under their parent, the rest above it.
    for (; i < n && children_[i]->z_ < 0; ++i) visitChild(children_[i]);
    run.flush();
    draw(out, world, opacity);
    for (; i < n; ++i) visitChild(children_[i]);
    run.flush();
    changedKids_.clear();
    kidsWorld_ = world;
    kidsOpacity_ = opacity;
    drawStale_ = false;
}

// Only the listed children, the rest of the node copied around them; false (nothing done)
// when a listed child is not where the last drawing had it, or too many are listed.
bool Node::walkChanged(DrawList& out, const Affine& parentWorld, float parentOpacity, const DrawList& previous,
                       const Span& was) {
    size_t order[kFewChanged] = {};
    const size_t n = changedKids_.size();
    if (n > kFewChanged) return false;
    for (size_t c = 0; c < n; ++c) {
        // Where this node's last walk put the child, unless another parent's walk took it since.
        const size_t k = changedKids_[c]->kidAt_;
        if (k >= kids_.size() || kids_[k].node != changedKids_[c]) return false;
        order[c] = k;
    }
    std::sort(order, order + n);
    for (Node* child : changedKids_) child->listed_ = false;
    changedKids_.clear();
    const Affine world = parentWorld * nodeToParent();
    const float opacity = parentOpacity * (float(opacity_) / 255.0f);
    const size_t begin = out.size();
    size_t copied = 0;  // of the node's quads in `previous`, counted from its first
    long long shift = 0;  // where the children after the last walked one moved to
    size_t next = 0;
    for (size_t k = order[0]; k < kids_.size(); ++k) {
        Kid& kid = kids_[k];
        if (next < n && order[next] == k) {
            ++next;
            if (kid.span.begin > copied) out.append(previous, was.begin + copied, was.begin + kid.span.begin);
            const Span place{was.begin + kid.span.begin, was.begin + kid.span.end};
            copied = kid.span.end;
            kid.span.begin = out.size() - begin;
            kid.node->walk(out, world, opacity, previous, kid.shown ? &place : nullptr);
            kid.span.end = out.size() - begin;
            kid.shown = kid.node->visible_;
            shift = (long long)kid.span.end - (long long)copied;
        } else if (shift != 0) {
            kid.span.begin = size_t((long long)kid.span.begin + shift);
            kid.span.end = size_t((long long)kid.span.end + shift);
        } else if (next == n) {
            break;
        }
    }
    if (was.begin + copied < was.end) out.append(previous, was.begin + copied, was.end);
    return true;
}

void Node::describe(DumpWriter&) const {}

}  // namespace eng
