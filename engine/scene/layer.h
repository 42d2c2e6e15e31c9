// Layers: full-window nodes positioned by their bottom-left corner that scale and rotate
// about their centre; colour layers fill their rectangle with one colour.
#pragma once
#include "engine/input/keys.h"
#include "engine/scene/node.h"

namespace eng {

class KeyListener;

class Layer : public Node {
public:
    static Layer* create();
    // Content size = visible size, anchor (0.5, 0.5), position = bottom-left corner.
    bool init() override;
    const char* kind() const override { return "layer"; }

    // Key events: while enabled and the layer is running, onKeyReleased gets every key release
    // that the input dispatcher lets through. Each change is traced ("keys on", "keys off").
    void setKeysEnabled(bool on);
    bool keysEnabled() const { return keysEnabled_; }
    virtual void onKeyReleased(KeyCode) {}

    void onEnter() override;
    void onExit() override;

protected:
    ~Layer() override;

private:
    bool keysEnabled_ = false;
    KeyListener* keyListener_ = nullptr;
};

class ColorLayer : public Layer {
public:
    static ColorLayer* create(Color c, float width, float height);
    bool init(Color c, float width, float height);
    void draw(DrawList& out, const Affine& world, float opacity) override;
    const char* kind() const override { return "color_layer"; }
    // The fill colour; its alpha multiplies with the node's opacity.
    void setFill(Color c) {
        fill_ = c;
        changed();
    }
    Color fill() const { return fill_; }

private:
    using Layer::init;
    Color fill_;
};

}  // namespace eng
