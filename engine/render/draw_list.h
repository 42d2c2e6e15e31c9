// What a frame draws: textured quads in design units, in drawing order.
#pragma once
#include <atomic>
#include <cstring>
#include <memory>
#include <span>
#include <type_traits>

#include "engine/core/geometry.h"
#include "engine/render/blend.h"

namespace eng {

class Texture;

// Made as `Quad()`, value-initialised, so that its padding is zero too: quads are copied and
// compared as bytes.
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

// The quads are kept in storage of the list's own, copied in as bytes: a quad is plain bytes
// (`Quad` has default values, which a library's vector takes as a reason to copy a range of
// them one by one, not as one block). It keeps its room when cleared, so that a warm frame
// allocates nothing.
class DrawList {
public:
    DrawList() = default;
    DrawList(const DrawList& o) : copies_(o.copies_), stamp_(o.stamp_) { put(o.data_, o.size_); }
    DrawList& operator=(const DrawList& o) {
        if (this != &o) {
            size_ = 0;
            put(o.data_, o.size_);
            copies_ = o.copies_;
            stamp_ = o.stamp_;
        }
        return *this;
    }
    ~DrawList() {
        if (data_) std::allocator<Quad>().deallocate(data_, capacity_);
    }

    void add(const Quad& q) {
        if (size_ == capacity_) return addGrowing(q);
        // Inline, even where the compiler would call the library for so many bytes (the
        // browser's build), as the frame adds hundreds.
#if defined(__clang__)
        __builtin_memcpy_inline(static_cast<void*>(data_ + size_), &q, sizeof(Quad));
#else
        std::memcpy(static_cast<void*>(data_ + size_), &q, sizeof(Quad));
#endif
        ++size_;
    }
    // Appends the quads [begin, end) of another list (a part of the frame before, drawn again).
    void append(const DrawList& from, size_t begin, size_t end) {
        put(from.data_ + begin, end - begin);
        ++copies_;
    }
    // How many appends this drawing made (the frame's copies from the frame before).
    size_t copies() const { return copies_; }
    std::span<const Quad> quads() const { return {data_, size_}; }
    // Empties the list for a new drawing; each drawing has a stamp of its own.
    void clear() {
        size_ = 0;
        copies_ = 0;
        stamp_ = nextStamp();
    }
    size_t size() const { return size_; }
    // Names the drawing under way: no two drawings of any lists share one.
    unsigned long long stamp() const { return stamp_; }

private:
    static_assert(std::is_trivially_copyable_v<Quad> && std::is_trivially_destructible_v<Quad>,
                  "a quad is copied into the list as bytes, and left without being destroyed");
    static unsigned long long nextStamp() {
        static std::atomic<unsigned long long> last{0};
        return ++last;
    }
    void put(const Quad* first, size_t n) {
        if (n > capacity_ - size_) grow(size_ + n);
        if (n) std::memcpy(static_cast<void*>(data_ + size_), first, n * sizeof(Quad));
        size_ += n;
    }
    // (Out of line, so that the add the frame makes for every quad stays a few instructions.)
    void addGrowing(const Quad& q);
    void grow(size_t atLeast);

    Quad* data_ = nullptr;
    size_t size_ = 0, capacity_ = 0;
    size_t copies_ = 0;
    unsigned long long stamp_ = nextStamp();
};

}  // namespace eng
