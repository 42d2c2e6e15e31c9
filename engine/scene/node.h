// The scene-graph node: transform, z-ordered children, actions and once-timers.
//
// Coordinates are design units, origin bottom left, Y up. Rotation is in degrees, positive
// clockwise. A node owns (retains) its children. Actions and timers run only while the node
// is part of the running scene; they are cancelled when the node is removed with cleanup or
// destroyed, so they never fire for a node that is gone.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace eng {

class Action;
class DrawList;
class DumpWriter;

class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }

    // --- transform -------------------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; moved(); }
    void setPosition(float x, float y) { position_ = {x, y}; moved(); }
    Vec2 position() const { return position_; }
    // Anchor in fractions of the content size; (0.5, 0.5) for sprites, (0, 0) for plain nodes.
    void setAnchor(Vec2 a) { anchor_ = a; moved(); }
    Vec2 anchor() const { return anchor_; }
    // When true (layers), the position names the bottom-left corner while scale and
    // rotation still turn about the anchor.
    void setPositionIgnoresAnchor(bool v) { ignoreAnchor_ = v; moved(); }
    bool positionIgnoresAnchor() const { return ignoreAnchor_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; moved(); }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; moved(); }
    void setScaleX(float s) { scaleX_ = s; moved(); }
    void setScaleY(float s) { scaleY_ = s; moved(); }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Uniform scale; meaningful when both axes agree (returns X).
    float scale() const { return scaleX_; }
    void setRotation(float degrees) { rotation_ = degrees; moved(); }
    float rotation() const { return rotation_; }
    void setContentSize(Size s) { contentSize_ = s; moved(); }
    Size contentSize() const { return contentSize_; }

    // --- appearance ------------------------------------------------------------------
    // 0..255; multiplies down the tree.
    void setOpacity(uint8_t o) {
        if (o != opacity_) changed();
        opacity_ = o;
    }
    uint8_t opacity() const { return opacity_; }
    void setColor(Color c) {  // tint; alpha ignored (use opacity)
        color_ = c;
        changed();
    }
    Color color() const { return color_; }
    // A hidden node hides its whole subtree (and takes no touches).
    void setVisible(bool v) {
        if (v != visible_) changed();
        visible_ = v;
    }
    bool isVisible() const { return visible_; }
    void setTag(int t) { tag_ = t; }
    int tag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& name() const { return name_; }

    // --- children --------------------------------------------------------------------
    // Retains the child. Children draw in z-order, then in order of addition.
    void addChild(Node* child, int z = 0);
    void addChild(Node* child, int z, int tag);
    // Releases the child; with cleanup its actions and timers (and its subtree's) are cancelled.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void setZOrder(int z);
    int zOrder() const { return z_; }
    Node* parent() const { return parent_; }
    // Children in drawing order (z-order, then addition).
    const std::vector<Node*>& children();
    Node* childByTag(int tag) const;

    // --- space -----------------------------------------------------------------------
    // Kept from the last call until the position, anchor, scale, rotation or size changes:
    // a still node's transform is not worked out again every frame.
    const Affine& nodeToParent() const {
        if (localStale_) updateNodeToParent();
        return local_;
    }
    Affine nodeToWorld() const;   // to the scene (screen design units)
    Affine worldToNode() const;
    Vec2 toNodeSpace(Vec2 world) const { return worldToNode().apply(world); }
    Vec2 toWorldSpace(Vec2 local) const { return nodeToWorld().apply(local); }
    // Content rectangle through nodeToParent, made axis-aligned; a node of scale 0 has an
    // empty box at its position.
    Rect boundingBox() const;

    // --- actions ---------------------------------------------------------------------
    // Starts the action on this node (retained until it ends); returns it.
    Action* runAction(Action* a);
    void stopAction(Action* a);
    void stopAllActions();
    int runningActionCount() const;

    // --- once-timers -----------------------------------------------------------------
    // Calls fn(elapsed) once after `delay` seconds of frame-loop time. Keyed by (this, key):
    // while that key is pending, scheduling it again changes nothing.
    void scheduleOnce(const std::string& key, float delay, std::function<void(float)> fn);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAll();
    // Calls fn(dt) every frame, after the timers, while the node is running; one per node
    // (a second call replaces the first). Cancelled with the node's timers.
    void scheduleUpdate(std::function<void(float)> fn);
    void unscheduleUpdate();

    // --- lifecycle -------------------------------------------------------------------
    // True while the node is in the running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops the actions, timers and per-frame updates of this node and its whole subtree (the
    // stage does this to a scene it has replaced, so nothing of it can come back to life).
    void cleanup() { cleanupRecursive(); }

    // --- drawing and inspection ------------------------------------------------------
    // Appends this node's own quads (not its children's) in world space.
    virtual void draw(DrawList& out, const Affine& world, float opacity);
    // Visits the subtree in drawing order and calls draw for each visible node.
    void visit(DrawList& out, const Affine& parentWorld, float parentOpacity) { visit(out, parentWorld, parentOpacity, nullptr); }
    // The same, for the stage's frames: `previous` is the frame before, drawn the same way.
    // A subtree in which nothing changed since it went into `previous`, under the same
    // transform and opacity, is not walked again: its quads are copied from there. A node
    // whose own drawing is unchanged walks again only the children that changed: the still
    // ones are not even looked at.
    void visit(DrawList& out, const Affine& parentWorld, float parentOpacity, const DrawList* previous);
    // The kind shown in dumps ("node", "sprite", "layer", ...).
    virtual const char* kind() const { return "node"; }
    // Extra dump fields (file names); default none.
    virtual void describe(DumpWriter& w) const;

protected:
    Node();
    ~Node() override;
    // Something this node draws has changed: it draws anew, and every node above it walks
    // again the child on the way to it (each node lists its changed children).
    void changed() {
        drawStale_ = true;
        for (Node* n = this; n->parent_ && !n->listed_; n = n->parent_) {
            n->listed_ = true;
            n->parent_->changedKids_.push_back(n);
        }
    }

private:
    void moved() {
        localStale_ = true;
        changed();
    }
    void updateNodeToParent() const;
    void sortChildren();
    // Stops the actions and timers of this node and its whole subtree.
    void cleanupRecursive();
    // Where a subtree's quads lie in a list, from `begin` to `end`.
    struct Span {
        size_t begin = 0, end = 0;
    };
    struct CopyRun;
    // The stage's drawing of the subtree; `was`: where it lies in `previous`, drawn under the
    // same transform and opacity (nullptr: nowhere).
    void walk(DrawList& out, const Affine& parentWorld, float parentOpacity, const DrawList& previous, const Span* was);
    void walkAll(DrawList& out, const Affine& parentWorld, float parentOpacity, const DrawList& previous, const Span* was);
    bool walkChanged(DrawList& out, const Affine& parentWorld, float parentOpacity, const DrawList& previous,
                     const Span& was);
    void unlist(Node* child);

    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Size contentSize_;
    mutable Affine local_;
    mutable bool localStale_ = true;
    uint8_t opacity_ = 255;
    Color color_;
    bool visible_ = true;
    int tag_ = -1;
    std::string name_;
    int z_ = 0;
    unsigned arrival_ = 0;  // order of addition among siblings
    unsigned nextArrival_ = 0;
    bool childrenSorted_ = true;
    bool running_ = false;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    // The root's last stage drawing: where its quads went and under what. (A child's place
    // is kept by its parent, in kids_.)
    struct Drawn {
        unsigned long long stamp = 0;  // of that drawing (DrawList::stamp); 0: none
        Span span;
        Affine world;
        float opacity = 0;
    } drawn_;
    // The children as the last stage drawing took them, in drawing order: each one's quads,
    // counted from this node's first; and the transform and opacity they were drawn under.
    struct Kid {
        Node* node;
        Span span;
        bool shown;  // drawn then (a hidden child's record says nothing of its children)
    };
    std::vector<Kid> kids_, kidsBefore_;
    Affine kidsWorld_;
    float kidsOpacity_ = 0;
    std::vector<Node*> changedKids_;  // changed since then, or with changes below them
    bool listed_ = false;             // in the parent's changedKids_
    size_t kidAt_ = 0;                // where the parent's kids_ last had this node
    bool drawStale_ = true;           // its own drawing, transform or children changed since then
};

}  // namespace eng
