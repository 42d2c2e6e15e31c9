// What a frame draws: textured quads in design units, in drawing order.
#pragma once
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/blend.h"

namespace eng {

class Texture;

struct Quad {
    Texture* texture = nullptr;  // nullptr: a flat colour fill
    Vec2 corners[4];             // bottom-left, bottom-right, top-right, top-left (design units)
    Vec2 uv[4];                  // texture coordinates, 0..1, v = 0 at the image's top row
    ColorF color;                // tint and opacity, 0..1
    BlendMode blend = BlendMode::Alpha;
};

class DrawList {
public:
    void add(const Quad& q) { quads_.push_back(q); }
    const std::vector<Quad>& quads() const { return quads_; }
    void clear() { quads_.clear(); }
    size_t size() const { return quads_.size(); }

private:
    std::vector<Quad> quads_;
};

}  // namespace eng
