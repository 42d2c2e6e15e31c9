// The node that draws a node tree offscreen into a picture, saves it as PNG, and gives a
// texture that a sprite shows upright.
#pragma once
#include <string>

#include "engine/core/ref.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"

namespace eng {

class Texture;

class RenderTarget : public Node {
public:
    // A target of width x height pixels covering the same design units.
    static RenderTarget* create(int width, int height);
    bool init(int width, int height);

    // Draws `root` and its visible subtree, in world (scene) coordinates, over transparent
    // black. False when the renderer failed; the previous picture is then kept.
    bool capture(Node* root);
    // Has the renderer make ready what a capture of this size needs (its offscreen target,
    // a first read), so that the first capture costs no more than later ones. Cheap enough
    // for any frame; false when the renderer failed (a capture may still work).
    bool warmUp();
    const Image& picture() const { return picture_; }
    // The picture as a texture, upright (no flip needed).
    Texture* texture();
    // Saves the picture as PNG with alpha to `path` (absolute, or relative to the data folder)
    // through a temporary file and a rename, on the picture writer's worker thread when there
    // is one; that writer also keeps a dated copy in its gallery, where the platform has one.
    // A failed save leaves any previous file whole and logs one line.
    void saveToFile(const std::string& path);
    const char* kind() const override { return "render_target"; }

private:
    using Node::init;
    int width_ = 0, height_ = 0;
    Image picture_;
    RefPtr<Texture> texture_;
};

}  // namespace eng
