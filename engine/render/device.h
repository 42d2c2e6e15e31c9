// The renderer a backend supplies: decodes images, holds textures and draws draw lists,
// either to its window or into an offscreen picture.
#pragma once
#include <cstdint>
#include <string>

#include "engine/core/geometry.h"
#include "engine/render/image.h"

namespace eng {

class DrawList;

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    // Decodes PNG (or any format the backend reads) into `out`. Safe to call from worker
    // threads. False when the bytes are not a picture.
    virtual bool decode(const std::string& bytes, Image& out) = 0;
    // Uploads a picture; returns an opaque handle (nullptr on failure). Main thread only.
    virtual void* upload(const Image& img) = 0;
    virtual void destroy(void* handle) = 0;
    // Draws `list` over a transparent (0,0,0,0) picture of w x h pixels that covers `design`
    // (exact fit) and reads it back into `out`. False on failure.
    virtual bool renderToImage(const DrawList& list, Size design, int w, int h, Image& out) = 0;
    // Makes ready what a renderToImage of w x h pixels needs (its offscreen target, a first
    // read), so that the first one costs no more than later ones. Cheap; false on failure.
    virtual bool prepareRenderToImage(int w, int h) { return w > 0 && h > 0; }
    // A picture that captures are drawn into and that quads can show straight away, without
    // its pixels coming back to the processor: w x h pixels of colour premultiplied by alpha.
    // nullptr when the renderer has none (captures then go through renderToImage) or cannot
    // make it (one log line). Main thread; destroy() frees it.
    virtual void* createTarget(int /*w*/, int /*h*/) { return nullptr; }
    // Draws `list` into a target of w x h pixels, cleared to (0,0,0,0) first, covering `design`
    // (exact fit). False (one log line) when it cannot draw there; the target is then as it was.
    virtual bool drawInto(void* /*target*/, int /*w*/, int /*h*/, const DrawList& /*list*/, Size /*design*/) {
        return false;
    }
    // Reads `count` rows of a target w pixels wide, from row `first` (0: the top row), into
    // `out` (count * w * 4 bytes) as straight-alpha RGBA. False (one log line) on failure.
    virtual bool readRows(void* /*target*/, int /*w*/, int /*first*/, int /*count*/, uint8_t* /*out*/) {
        return false;
    }
    // Draws `list` to the device's own output (the window; nothing headless) and shows it.
    virtual void present(const DrawList& list, Size design) = 0;
    // Draw calls issued by the last present or renderToImage (for the stats overlay).
    virtual int lastDrawCalls() const { return 0; }
};

}  // namespace eng
