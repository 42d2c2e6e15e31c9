// Sprites: a texture (or render-target picture) drawn as one quad, centred by default.
#include "engine/scene/sprite.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"
#include "engine/scene/dump.h"

namespace eng {

namespace {
Texture* loadTexture(const std::string& file) {
    if (!hasContext() || !context().textures) {
        log("Image \"%s\" cannot be loaded: no texture cache", file.c_str());
        return nullptr;
    }
    return context().textures->get(file);  // logs a missing or corrupt file once
}
}  // namespace

// The anchor is set in the constructor, so it holds before init() gives the sprite a size.
Sprite::Sprite() { setAnchor({0.5f, 0.5f}); }

Sprite* Sprite::create(const std::string& file) {
    Texture* t = loadTexture(file);
    if (!t) return nullptr;
    return createWithTexture(t);
}

// The new sprite belongs to the release pool on return. Something must hold it before the pool is
// drained, which Stage::step() does at the end of a frame.
Sprite* Sprite::createWithTexture(Texture* t) {
    if (!t) {
        log("Sprite: no texture given");
        return nullptr;
    }
    auto* s = new Sprite();
    if (!s->init(t)) {
        s->release();
        return nullptr;
    }
    s->autorelease();
    return s;
}

// A null texture is accepted here: the sprite then draws nothing until setTexture() gives it an
// image.
bool Sprite::init(Texture* t) {
    if (!Node::init()) return false;
    if (t) setTexture(t);
    return true;
}

bool Sprite::setTexture(const std::string& file) {
    Texture* t = loadTexture(file);
    if (!t) return false;
    setTexture(t);
    return true;
}

// The sprite takes the texture's pixel size as its content size, replacing any size set before.
// Null empties both.
void Sprite::setTexture(Texture* t) {
    texture_ = t;
    changed();
    setContentSize(t ? Size(float(t->width()), float(t->height())) : Size());
}

// The static string gives the returned reference something lasting to point at when there is no
// texture.
const std::string& Sprite::file() const {
    static const std::string none;
    return texture_ ? texture_->file() : none;
}

void Sprite::draw(DrawList& out, const Affine& world, float opacity) {
    if (!texture_ || opacity <= 0) return;
    Size s = contentSize();
    Quad q = Quad();
    q.texture = texture_.get();
    // Corners run from the local origin along the bottom edge, then back along the top. A 100x50
    // sprite uses (0,0), (100,0), (100,50), (0,50), and the uv entries below must keep that order.
    q.corners[0] = world.apply({0, 0});
    q.corners[1] = world.apply({s.width, 0});
    q.corners[2] = world.apply({s.width, s.height});
    q.corners[3] = world.apply({0, s.height});
    // v = 0 is the image's top row, which belongs at the top of the quad.
    float top = flippedY_ ? 1.0f : 0.0f, bottom = flippedY_ ? 0.0f : 1.0f;
    q.uv[0] = {0, bottom};
    q.uv[1] = {1, bottom};
    q.uv[2] = {1, top};
    q.uv[3] = {0, top};
    Color c = color();
    q.color = {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, opacity};
    q.blend = blend_;
    if (blend_ == BlendMode::Alpha && texture_->premultiplied()) {
        // A capture's picture holds premultiplied colour: fading it scales its colour too.
        q.blend = BlendMode::Premultiplied;
        // White at opacity 0.5 becomes (0.5, 0.5, 0.5, 0.5). Scaling alpha alone would leave the
        // colour too bright for its coverage. Only Alpha is switched this way; another blend mode
        // chosen by the caller is kept.
        q.color = {q.color.r * opacity, q.color.g * opacity, q.color.b * opacity, opacity};
    }
    out.add(q);
}

void Sprite::describe(DumpWriter& w) const { w.field("file", file()); }

}  // namespace eng
