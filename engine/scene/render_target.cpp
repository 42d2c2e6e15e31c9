// The render target: an offscreen capture of a node tree.
#include "engine/scene/render_target.h"

#include <vector>

#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture_reading.h"
#include "engine/render/picture_writer.h"
#include "engine/render/texture.h"

namespace eng {

// --- RenderTarget ---------------------------------------------------------------------

RenderTarget* RenderTarget::create(int width, int height) { return makeAutoreleased<RenderTarget>(width, height); }

// Sizes from 1 to 8192 on each side are accepted: 8192x8192 passes, while 0 or 8193 is refused.
// The members are set after the check, so a refused size never reaches them.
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
    // The product starts at the root's parent, because visit() is left to apply the root's own
    // opacity. A parent at 128 under a scene at 255 gives about 0.502.
    float opacity = 1.0f;
    if (Node* p = root->parent()) {
        world = p->nodeToWorld();
        for (Node* a = p; a; a = a->parent()) opacity *= float(a->opacity()) / 255.0f;
    }
    DrawList list;
    root->visit(list, world, opacity);
    RenderDevice* device = context().textures->device();
    const Size size{float(width_), float(height_)};
    if (makeTarget()) {
        // A PictureWriter may share this reading from an earlier saveToFile(), so its pixels must
        // be fetched before the new drawing overwrites the target.
        if (reading_) reading_->finish();  // nothing draws into a target being read
        if (!device->drawInto(target_->handle(), width_, height_, list, size)) {
            log("RenderTarget: the renderer could not draw the capture");
            return false;
        }
        reading_ = std::make_shared<PictureReading>(target_.get());
        return true;
    }
    // The image is drawn into a local first, so a failure leaves picture_ and texture_ as they
    // were.
    Image out;
    if (!device->renderToImage(list, size, width_, height_, out) || out.empty()) {
        log("RenderTarget: the renderer could not draw the capture");
        return false;
    }
    picture_ = std::move(out);
    // The old texture shows the previous picture; dropping it makes texture() build a new one when
    // next asked.
    texture_.reset();
    return true;
}

// A failed attempt is remembered in noTarget_, so later calls go straight to the read-back path
// instead of trying again.
bool RenderTarget::makeTarget() {
    if (!target_ && !noTarget_) {
        target_ = Texture::createTarget(width_, height_);
        noTarget_ = !target_;
    }
    return bool(target_);
}

bool RenderTarget::warmUp() {
    if (!hasContext() || !context().textures || !context().textures->device()) return false;
    RenderDevice* device = context().textures->device();
    if (!makeTarget()) return device->prepareRenderToImage(width_, height_);
    // Drawing the empty list below would wipe that capture.
    if (reading_) return true;  // a capture is in the target already
    // One row at four bytes a pixel: a width of 512 needs 2048 bytes.
    std::vector<uint8_t> row(size_t(width_) * 4);
    return device->drawInto(target_->handle(), width_, height_, DrawList(), {float(width_), float(height_)}) &&
           device->readRows(target_->handle(), width_, 0, 1, row.data());
}

// The next capture() may replace the picture behind this reference, so copy it to keep it longer.
const Image& RenderTarget::picture() {
    if (!reading_) return picture_;
    reading_->finish();
    return reading_->picture();
}

// With a target, each capture redraws the same texture, so a sprite already showing it changes
// too. Otherwise the texture is built from picture_ on first request, and is null before a
// capture.
Texture* RenderTarget::texture() {
    if (reading_) return target_.get();
    if (!texture_ && !picture_.empty()) texture_ = Texture::create(picture_, "");
    return texture_.get();
}

void RenderTarget::saveToFile(const std::string& path) {
    if (!reading_ && picture_.empty()) {
        log("Could not save picture \"%s\": nothing was captured", path.c_str());
        return;
    }
    // With a data folder of "/data", "shots/a.png" becomes "/data/shots/a.png"; with none it
    // becomes "./shots/a.png".
    std::string full = path;
    if (full.empty() || full[0] != '/') {
        std::string dir = hasContext() ? context().dataDir : std::string();
        full = (dir.empty() ? std::string(".") : dir) + "/" + path;
    }
    PictureWriter* writer = hasContext() ? context().pictures : nullptr;
    // Sharing the reading avoids picture(), which would wait here for the whole read-back.
    if (writer && reading_) {
        writer->save(reading_, full);
        return;
    }
    const Image& pic = picture();
    // This reason is logged when the picture comes back empty; savePng() is handed the string to
    // report its own.
    std::string why = "the renderer could not give it back";
    if (!pic.empty() && writer) writer->save(pic, full);
    else if (pic.empty() || !savePng(pic, full, why)) problem("Could not save picture \"%s\": %s", full.c_str(), why.c_str());
}

}  // namespace eng
