// Layers (full-window, key events) and colour layers.
#include "engine/scene/layer.h"

#include "engine/core/context.h"
#include "engine/core/trace.h"
#include "engine/input/input.h"
#include "engine/render/draw_list.h"
#include "engine/scene/stage.h"

namespace eng {

// Gives layers their window size and centre pivot, passes key releases to them, and draws colour
// layers as one untextured quad. The key listener is made on the first enabling and owned by the
// layer until its destructor. Registration follows two conditions, keys enabled and layer running,
// so setKeysEnabled, onEnter and onExit each keep it in step.
Layer* Layer::create() { return makeAutoreleased<Layer>(); }

bool Layer::init() {
    Size visible{768, 1024};
    if (hasContext() && context().stage) visible = context().stage->visibleSize();
    setContentSize(visible);
    setAnchor({0.5f, 0.5f});
    // The pivot becomes the position plus half the size: at position (0, 0), size 768 by 1024 and
    // scale 0.5, the bottom-left corner lands at (192, 256).
    setPositionIgnoresAnchor(true);
    return true;
}

Layer::~Layer() {
    if (keyListener_) {
        // Unregister before the delete, so the input is not left with a pointer to a freed
        // listener.
        if (hasContext() && context().input) context().input->removeKeyListener(keyListener_);
        delete keyListener_;
    }
}

void Layer::setKeysEnabled(bool on) {
    if (on != keysEnabled_) trace("keys %s", on ? "on" : "off");
    keysEnabled_ = on;
    if (on && !keyListener_) {
        keyListener_ = new KeyListener();
        keyListener_->onReleased = [this](KeyCode k) {
            // The handler may replace the scene or remove this layer: keep it until the frame ends.
            retain();
            autorelease();
            onKeyReleased(k);
        };
    }
    if (!keyListener_ || !hasContext() || !context().input) return;
    // A layer that is not running yet is registered later, by onEnter.
    if (on && isRunning())
        context().input->addKeyListener(keyListener_, this);
    else if (!on)
        context().input->removeKeyListener(keyListener_);
}

void Layer::onEnter() {
    Node::onEnter();
    if (keysEnabled_ && keyListener_ && hasContext() && context().input)
        context().input->addKeyListener(keyListener_, this);
}

void Layer::onExit() {
    if (keyListener_ && hasContext() && context().input) context().input->removeKeyListener(keyListener_);
    Node::onExit();
}

ColorLayer* ColorLayer::create(Color c, float width, float height) {
    return makeAutoreleased<ColorLayer>(c, width, height);
}

bool ColorLayer::init(Color c, float width, float height) {
    if (!Layer::init()) return false;
    // Replaces the visible size set by Layer::init; the centre anchor stays.
    setContentSize({width, height});
    fill_ = c;
    return true;
}

void ColorLayer::draw(DrawList& out, const Affine& world, float opacity) {
    Size s = contentSize();
    // A fill alpha of 128 at opacity 0.5 gives about 0.25.
    float alpha = float(fill_.a) / 255.0f * opacity;
    if (alpha <= 0 || s.width <= 0 || s.height <= 0) return;
    Quad q = Quad();
    q.texture = nullptr;
    q.corners[0] = world.apply({0, 0});
    q.corners[1] = world.apply({s.width, 0});
    q.corners[2] = world.apply({s.width, s.height});
    q.corners[3] = world.apply({0, s.height});
    // V runs opposite to Y: the bottom corners get 1, the top ones 0.
    q.uv[0] = {0, 1};
    q.uv[1] = {1, 1};
    q.uv[2] = {1, 0};
    q.uv[3] = {0, 0};
    q.color = {fill_.r / 255.0f, fill_.g / 255.0f, fill_.b / 255.0f, alpha};
    q.blend = BlendMode::Alpha;
    out.add(q);
}

}  // namespace eng
