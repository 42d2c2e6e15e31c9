// The render target: an offscreen capture of a node tree.
#include "engine/scene/render_target.h"

#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture.h"

namespace eng {

// --- RenderTarget ---------------------------------------------------------------------

RenderTarget* RenderTarget::create(int width, int height) { return makeAutoreleased<RenderTarget>(width, height); }

bool RenderTarget::init(int width, int height) {
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        log("RenderTarget: bad size %dx%d", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    setContentSize({float(width), float(height)});
    setAnchor({0.5f, 0.5f});
    return true;
}

bool RenderTarget::capture(Node* root) {
    if (!root) {
        log("RenderTarget: nothing to capture");
        return false;
    }
    if (!hasContext() || !context().textures || !context().textures->device()) {
        log("RenderTarget: no renderer to capture with");
        return false;
    }
    // The root draws where it stands in its scene.
    Affine world = Affine::identity();
    float opacity = 1.0f;
    if (Node* p = root->parent()) {
        world = p->nodeToWorld();
        for (Node* a = p; a; a = a->parent()) opacity *= float(a->opacity()) / 255.0f;
    }
    DrawList list;
    root->visit(list, world, opacity);
    Image out;
    if (!context().textures->device()->renderToImage(list, Size(float(width_), float(height_)), width_, height_, out) ||
        out.empty()) {
        log("RenderTarget: the renderer could not draw the capture");
        return false;
    }
    picture_ = std::move(out);
    texture_.reset();
    return true;
}

bool RenderTarget::warmUp() {
    if (!hasContext() || !context().textures || !context().textures->device()) return false;
    return context().textures->device()->prepareRenderToImage(width_, height_);
}

Texture* RenderTarget::texture() {
    if (!texture_ && !picture_.empty()) texture_ = Texture::create(picture_, "");
    return texture_.get();
}

void RenderTarget::saveToFile(const std::string& path) {
    if (picture_.empty()) {
        log("Could not save picture \"%s\": nothing was captured", path.c_str());
        return;
    }
    std::string full = path;
    if (full.empty() || full[0] != '/') {
        std::string dir = hasContext() ? context().dataDir : std::string();
        full = (dir.empty() ? std::string(".") : dir) + "/" + path;
    }
    if (hasContext() && context().pictures) {
        context().pictures->save(picture_, full);
        return;
    }
    std::string why;
    if (!savePng(picture_, full, why)) problem("Could not save picture \"%s\": %s", full.c_str(), why.c_str());
}

}  // namespace eng
