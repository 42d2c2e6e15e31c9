// The node that draws a node tree offscreen into a picture, saves it as PNG, and gives a
// texture that a sprite shows upright.
#pragma once
#include <memory>
#include <string>

#include "engine/core/ref.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"

namespace eng {

class PictureReading;
class Texture;

class RenderTarget : public Node {
public:
    // A target of width x height pixels covering the same design units.
    static RenderTarget* create(int width, int height);
    bool init(int width, int height);

    // Draws `root` and its visible subtree, in world (scene) coordinates, over transparent
    // black. False when the renderer failed; the previous picture is then kept. Where the
    // renderer has targets (Texture::createTarget) the picture is drawn into one of this
    // node's own and stays there: texture() shows it at once, and its pixels come back only
    // when asked for (picture(), or a band a frame for saveToFile). The capture before, if it
    // is still being read back, is read whole first.
    bool capture(Node* root);
    // Has the renderer make ready what a capture of this size needs (its target, a first
    // read), so that the first capture costs no more than later ones. Cheap enough for any
    // frame; false when the renderer failed (a capture may still work).
    bool warmUp();
    // The picture, straight alpha, top row first; read back whole now if it is still in the
    // renderer.
    const Image& picture();
    // The picture as a texture, upright (no flip needed). A target's holds premultiplied
    // colour, and sprites show it so.
    Texture* texture();
    // Saves the picture as PNG with alpha to `path` (absolute, or relative to the data folder)
    // through a temporary file and a rename, on the picture writer's worker thread when there
    // is one; that writer also keeps a dated copy in its gallery, where the platform has one,
    // and reads a picture still in the renderer back over the next frames first. A failed
    // save leaves any previous file whole and logs one line.
    void saveToFile(const std::string& path);
    const char* kind() const override { return "render_target"; }

private:
    using Node::init;
    // Makes target_ on first use; false when the renderer has none.
    bool makeTarget();
    int width_ = 0, height_ = 0;
    Image picture_;             // read back whole (renderers without targets)
    RefPtr<Texture> texture_;   // picture_ as a texture
    RefPtr<Texture> target_;    // what the renderer draws the captures into, where it can
    bool noTarget_ = false;     // the renderer has none: captures are read back at once
    std::shared_ptr<PictureReading> reading_;  // the last capture in target_, being read back
};

}  // namespace eng
