// What a frame draws: textured quads in design units, in drawing order.
#pragma once
#include <atomic>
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

// True when every corner lies beyond one edge of the design space: the quad covers no pixel
// of the output (no pixel centre lies on that side of the edge). The screens park their
// hidden panels there, and spent particles go there.
inline bool isOutside(const Quad& q, Size design) {
    const Vec2* c = q.corners;
    const auto all = [c](auto beyond) { return beyond(c[0]) && beyond(c[1]) && beyond(c[2]) && beyond(c[3]); };
    return all([](Vec2 p) { return p.x <= 0; }) || all([&](Vec2 p) { return p.x >= design.width; }) ||
           all([](Vec2 p) { return p.y <= 0; }) || all([&](Vec2 p) { return p.y >= design.height; });
}

class DrawList {
public:
    void add(const Quad& q) { quads_.push_back(q); }
    // Appends the quads [begin, end) of another list (a part of the frame before, drawn again).
    // (From plain pointers, which a library may copy as one block, a quad being plain bytes.)
    void append(const DrawList& from, size_t begin, size_t end) {
        const Quad* first = from.quads_.data();
        quads_.insert(quads_.end(), first + begin, first + end);
        ++copies_;
    }
    // How many appends this drawing made (the frame's copies from the frame before).
    size_t copies() const { return copies_; }
    const std::vector<Quad>& quads() const { return quads_; }
    // Empties the list for a new drawing; each drawing has a stamp of its own.
    void clear() {
        quads_.clear();
        copies_ = 0;
        stamp_ = nextStamp();
    }
    size_t size() const { return quads_.size(); }
    // Names the drawing under way: no two drawings of any lists share one.
    unsigned long long stamp() const { return stamp_; }

private:
    static unsigned long long nextStamp() {
        static std::atomic<unsigned long long> last{0};
        return ++last;
    }
    std::vector<Quad> quads_;
    size_t copies_ = 0;
    unsigned long long stamp_ = nextStamp();
};

}  // namespace eng
