// A node that shows a texture (or a rectangle of one), anchored at its centre by default.
#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/render/blend.h"
#include "engine/scene/node.h"

namespace eng {

class Texture;

class Sprite : public Node {
public:
    // Loads `file` through the texture cache. A missing or corrupt file gives nullptr and one
    // log line naming the file.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* t);
    bool init(Texture* t);

    // Replaces the image; the content size becomes the new image's size. A file that cannot
    // be loaded leaves the sprite as it was (one log line) and returns false.
    bool setTexture(const std::string& file);
    void setTexture(Texture* t);
    Texture* texture() const { return texture_.get(); }
    // The file name the current image came from ("" for a render-target picture).
    const std::string& file() const;

    void setFlippedY(bool f) {
        flippedY_ = f;
        changed();
    }
    bool flippedY() const { return flippedY_; }
    void setBlend(BlendMode b) {
        blend_ = b;
        changed();
    }
    BlendMode blend() const { return blend_; }

    void draw(DrawList& out, const Affine& world, float opacity) override;
    const char* kind() const override { return "sprite"; }
    void describe(DumpWriter& w) const override;

protected:
    Sprite();

private:
    using Node::init;
    RefPtr<Texture> texture_;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace eng
