// The SDL renderer device: SDL_image decoding, static textures, and batched
// SDL_RenderGeometry drawing of draw lists to a window or an offscreen picture.
#include "engine/backends/sdl/render_device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace eng {

namespace {

unsigned char toByte(float v) {
    if (!(v > 0)) return 0;
    if (v >= 1) return 255;
    return static_cast<unsigned char>(v * 255.0f + 0.5f);
}

// SDL keeps a thread's error text in storage it frees only for threads it started itself.
// The texture cache decodes on threads of its own, so each one frees that storage as it ends.
struct SdlThreadStorage {
    ~SdlThreadStorage() { SDL_TLSCleanup(); }
};
thread_local SdlThreadStorage sdlThreadStorage;

// A surface's pixels as straight-alpha RGBA, top row first; false when SDL cannot convert it.
// Pixels of a plain format (no palette, no colour key) go straight into the picture, one
// pass; the others through a converted copy.
bool copySurface(SDL_Surface* from, Image& out) {
    if (!SDL_ISPIXELFORMAT_INDEXED(from->format->format) && !SDL_HasColorKey(from) && from->w > 0 && from->h > 0) {
        out.rgba.resize(size_t(from->w) * from->h * 4);
        SDL_LockSurface(from);
        bool converted = SDL_ConvertPixels(from->w, from->h, from->format->format, from->pixels, from->pitch,
                                           SDL_PIXELFORMAT_RGBA32, out.rgba.data(), from->w * 4) == 0;
        SDL_UnlockSurface(from);
        if (converted) {
            out.width = from->w;
            out.height = from->h;
            return true;
        }
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(from, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(size_t(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.rgba[size_t(y) * rgba->w * 4],
                    static_cast<const unsigned char*>(rgba->pixels) + size_t(y) * rgba->pitch, size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

// Blending over transparent black leaves premultiplied colour: straight alpha, in R, G, B, A
// order, from ARGB8888 pixels (which lie in memory as B, G, R, A), in one pass.
void toStraightRgba(uint8_t* p, size_t bytes) {
    static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "ARGB8888 read as B, G, R, A bytes");
    for (size_t i = 0; i < bytes; i += 4) {
        unsigned b = p[i], g = p[i + 1], r = p[i + 2], a = p[i + 3];
        if (a == 0) {
            p[i] = p[i + 1] = p[i + 2] = 0;
            continue;
        }
        if (a != 255) {
            r = std::min(255u, (r * 255u + a / 2) / a);
            g = std::min(255u, (g * 255u + a / 2) / a);
            b = std::min(255u, (b * 255u + a / 2) / a);
        }
        p[i] = uint8_t(r);
        p[i + 1] = uint8_t(g);
        p[i + 2] = uint8_t(b);
    }
}

// True when the quad's corners make an upright rectangle (edges along the axes, not
// mirrored): what a fill or a copy covers.
bool isUprightBox(const Quad& q) {
    const Vec2* c = q.corners;
    return c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x && c[1].x > c[0].x &&
           c[3].y > c[0].y;
}

// An upright box whose texture coordinates run along its edges: what SDL_RenderCopy draws.
bool isUprightRectangle(const Quad& q) {
    return isUprightBox(q) && q.uv[0].y == q.uv[1].y && q.uv[1].x == q.uv[2].x && q.uv[2].y == q.uv[3].y &&
           q.uv[3].x == q.uv[0].x;
}

// The box's pixels, Y down (the top edge is corner 3's). Each edge is rounded to the nearest
// pixel boundary, so that the box covers the pixels whose centres it holds, as triangles and
// the GPU do (SDL's software copies would cut the fractions off instead).
SDL_FRect pixelBox(const Quad& q, float sx, float sy, float designHeight) {
    float x0 = std::round(q.corners[0].x * sx), x1 = std::round(q.corners[1].x * sx);
    float y0 = std::round((designHeight - q.corners[3].y) * sy), y1 = std::round((designHeight - q.corners[0].y) * sy);
    return {x0, y0, x1 - x0, y1 - y0};
}

void copyRectangle(SDL_Renderer* renderer, const Quad& q, SDL_Texture* t, float sx, float sy, float designHeight,
                   SDL_BlendMode mode, bool plain) {
    int tw = 0, th = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
    float u0 = std::min(q.uv[0].x, q.uv[1].x), u1 = std::max(q.uv[0].x, q.uv[1].x);
    float v0 = std::min(q.uv[0].y, q.uv[3].y), v1 = std::max(q.uv[0].y, q.uv[3].y);
    int flip = (q.uv[0].x > q.uv[1].x ? SDL_FLIP_HORIZONTAL : 0) | (q.uv[3].y > q.uv[0].y ? SDL_FLIP_VERTICAL : 0);
    SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround(v0 * th)), int(std::lround((u1 - u0) * tw)),
                 int(std::lround((v1 - v0) * th))};
    SDL_FRect dst = pixelBox(q, sx, sy, designHeight);
    if (plain)
        dst = {q.corners[0].x * sx, (designHeight - q.corners[3].y) * sy, (q.corners[1].x - q.corners[0].x) * sx,
               (q.corners[3].y - q.corners[0].y) * sy};
    SDL_SetTextureBlendMode(t, mode);
    SDL_SetTextureColorMod(t, toByte(q.color.r), toByte(q.color.g), toByte(q.color.b));
    SDL_SetTextureAlphaMod(t, toByte(q.color.a));
    if (flip) SDL_RenderCopyExF(renderer, t, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    else SDL_RenderCopyF(renderer, t, &src, &dst);
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
}

constexpr int kMaxPictureSide = 16384;

// Drawn the plain way, pictures of at least this many pixels are copied in software.
constexpr int kPlainCopyArea = 128 * 128;

// The format and size a PNG or JPEG picture declares, read from its header before any decoder
// runs: a few bytes that claim a huge picture, or a format no packaged picture uses, must not
// make a decoder take gigabytes. nullptr for anything else (or a header cut short, or a PNG
// chunk that runs past the end).
const char* declaredPicture(const std::string& b, int& w, int& h) {
    auto at = [&](size_t i) { return unsigned(uint8_t(b[i])); };
    auto be16 = [&](size_t i) { return int(at(i) << 8 | at(i + 1)); };
    auto be32 = [&](size_t i) { return (uint32_t(at(i)) << 24) | (at(i + 1) << 16) | (at(i + 2) << 8) | at(i + 3); };
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) == 0 && b.compare(12, 4, "IHDR") == 0) {
        // Every chunk must end inside the bytes: the PNG reader is fed zeros past their end,
        // so one chunk claiming two gigabytes keeps it inflating nothing for many seconds.
        for (size_t i = 8; i + 8 <= b.size();) {
            const uint64_t end = i + 12 + uint64_t(be32(i));
            if (end > b.size()) return nullptr;
            if (b.compare(i + 4, 4, "IEND") == 0) break;
            i = size_t(end);
        }
        uint32_t pw = be32(16), ph = be32(20);
        w = pw > uint32_t(INT_MAX) ? INT_MAX : int(pw);
        h = ph > uint32_t(INT_MAX) ? INT_MAX : int(ph);
        return "PNG";
    }
    if (b.size() < 4 || at(0) != 0xFF || at(1) != 0xD8) return nullptr;
    for (size_t i = 2; i + 4 <= b.size();) {  // the markers up to the frame header
        if (at(i) != 0xFF) return nullptr;
        const unsigned m = at(i + 1);
        if (m == 0xFF) { ++i; continue; }                             // fill byte
        if (m == 0x01 || (m >= 0xD0 && m <= 0xD8)) { i += 2; continue; }  // markers without a length
        if (m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC) {
            if (i + 9 > b.size()) return nullptr;
            h = be16(i + 5);
            w = be16(i + 7);
            return "JPG";
        }
        i += 2 + size_t(be16(i + 2));
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::forRenderer(SDL_Renderer* renderer) {
    if (!renderer) {
        log("Renderer device: no SDL renderer to draw with");
        return nullptr;
    }
    std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
    d->renderer_ = renderer;
    d->setUp();
    // A window's output follows the window; the software surface keeps its size.
    SDL_AddEventWatch(forgetOutputSize, d.get());
    d->watching_ = true;
    return d;
}

int SdlRenderDevice::forgetOutputSize(void* device, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT || e->type == SDL_RENDER_TARGETS_RESET || e->type == SDL_RENDER_DEVICE_RESET)
        static_cast<SdlRenderDevice*>(device)->outputKnown_ = false;
    return 0;
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createSoftware(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
        log("Renderer device: bad offscreen size %dx%d", width, height);
        return nullptr;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        log("Renderer device: no offscreen surface (%s)", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (!r) {
        log("Renderer device: no software renderer (%s)", SDL_GetError());
        SDL_FreeSurface(s);
        return nullptr;
    }
    std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
    d->renderer_ = r;
    d->surface_ = s;
    d->ownsRenderer_ = true;
    d->setUp();
    return d;
}

void SdlRenderDevice::setUp() {
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // A window may fall back to SDL's software renderer as well: ask the renderer.
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // Premultiplied quads want ONE, ONE_MINUS_SRC_ALPHA; only some renderers take it.
    SDL_BlendMode pm = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                  SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                  SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (SDL_Texture* probe = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1)) {
        if (SDL_SetTextureBlendMode(probe, pm) == 0) premultipliedMode_ = int(pm);
        SDL_DestroyTexture(probe);
    }
}

SdlRenderDevice::~SdlRenderDevice() {
    if (watching_) SDL_DelEventWatch(forgetOutputSize, this);
    if (target_) SDL_DestroyTexture(target_);
    if (ownsRenderer_ && renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

bool SdlRenderDevice::decode(const std::string& bytes, Image& out) {
    if (bytes.empty() || bytes.size() > size_t(INT_MAX)) return false;
    int w = 0, h = 0;
    const char* type = declaredPicture(bytes, w, h);
    if (!type || w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) return false;
    (void)&sdlThreadStorage;  // this thread frees SDL's storage when it ends
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return false;
    // That format's own reader: SDL_image's general one goes by what the bytes look like.
    SDL_Surface* loaded = type[0] == 'P' ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    if (!loaded) return false;
    bool ok = false;
    if (loaded->w > 0 && loaded->h > 0 && loaded->w <= kMaxPictureSide && loaded->h <= kMaxPictureSide) {
        ok = copySurface(loaded, out);
    }
    SDL_FreeSurface(loaded);
    return ok;
}

void* SdlRenderDevice::upload(const Image& img) {
    if (img.empty() || img.rgba.size() < size_t(img.width) * img.height * 4) {
        log("Renderer device: cannot upload an empty picture");
        return nullptr;
    }
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
    if (!t) {
        log("Renderer device: no texture of %dx%d (%s)", img.width, img.height, SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (recordUploads_) uploads_.push_back(Size(float(img.width), float(img.height)));
    return t;
}

void SdlRenderDevice::destroy(void* handle) {
    if (handle) SDL_DestroyTexture(static_cast<SDL_Texture*>(handle));
}

void SdlRenderDevice::drawList(const DrawList& list, Size design, int w, int h) {
    // The scratch vertices use the device's own type so that its header needs no SDL.
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "vertex layout");
    static_assert(offsetof(Vertex, r) == offsetof(SDL_Vertex, color), "vertex colour");
    static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord), "vertex uv");
    drawCalls_ = 0;
    if (design.width <= 0 || design.height <= 0) return;
    const float sx = float(w) / design.width, sy = float(h) / design.height;

    auto sdlBlend = [&](BlendMode b) {
        switch (b) {
            case BlendMode::Additive: return SDL_BLENDMODE_ADD;
            case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
            case BlendMode::Premultiplied:
                return premultipliedMode_ ? SDL_BlendMode(premultipliedMode_) : SDL_BLENDMODE_BLEND;
            case BlendMode::Alpha: break;
        }
        return SDL_BLENDMODE_BLEND;
    };

    SDL_Texture* batchTexture = nullptr;
    SDL_BlendMode batchMode = SDL_BLENDMODE_BLEND;
    vertices_.clear();
    indices_.clear();
    auto flush = [&]() {
        if (indices_.empty()) return;
        if (batchTexture) SDL_SetTextureBlendMode(batchTexture, batchMode);
        else SDL_SetRenderDrawBlendMode(renderer_, batchMode);
        SDL_RenderGeometry(renderer_, batchTexture, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
                           int(vertices_.size()), indices_.data(), int(indices_.size()));
        ++drawCalls_;
        vertices_.clear();
        indices_.clear();
    };

    for (const Quad& q : list.quads()) {
        if (!plain_ && isOutside(q, design)) continue;
        SDL_Texture* t = nullptr;
        ColorF c = q.color;
        if (q.texture) {
            t = static_cast<SDL_Texture*>(q.texture->handle());
            if (!t) continue;  // a texture that never uploaded draws nothing
            if (q.texture->isOneColour() && !plain_) {
                // Sampling a picture of one colour gives that colour: fill with it instead.
                ColorF k = q.texture->colour();
                c = {c.r * k.r, c.g * k.g, c.b * k.b, c.a * k.a};
                t = nullptr;
            }
        }
        // An opaque colour fill needs no blending (full-window backgrounds cost less so).
        SDL_BlendMode mode = !t && q.blend == BlendMode::Alpha && c.a >= 1 ? SDL_BLENDMODE_NONE : sdlBlend(q.blend);
        // SDL's software triangles shear large textured quads along their diagonal and sample
        // small ones slowly; that renderer copies and fills upright rectangles exactly, so they
        // are copied or filled. Turned quads, and every quad on a GPU, are batched triangles.
        // (Only software asks.)
        const bool copy = software_ && (plain_ ? t && q.texture->width() * q.texture->height() >= kPlainCopyArea &&
                                                     isUprightRectangle(q)
                                               : t ? isUprightRectangle(q) : isUprightBox(q));
        if (copy) {
            flush();
            if (t) {
                Quad tinted = q;
                tinted.color = c;
                copyRectangle(renderer_, tinted, t, sx, sy, design.height, mode, plain_);
            } else {
                SDL_FRect box = pixelBox(q, sx, sy, design.height);
                SDL_SetRenderDrawBlendMode(renderer_, mode);
                SDL_SetRenderDrawColor(renderer_, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a));
                SDL_RenderFillRectF(renderer_, &box);
            }
            ++drawCalls_;
            continue;
        }
        if (!indices_.empty() && (t != batchTexture || mode != batchMode)) flush();
        batchTexture = t;
        batchMode = mode;
        const int base = int(vertices_.size());
        const unsigned char r = toByte(c.r), g = toByte(c.g), b = toByte(c.b), a = toByte(c.a);
        for (int k = 0; k < 4; ++k)
            vertices_.push_back({q.corners[k].x * sx, (design.height - q.corners[k].y) * sy, r, g, b, a,
                                 q.uv[k].x, q.uv[k].y});
        const int idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
        indices_.insert(indices_.end(), idx, idx + 6);
    }
    flush();
}

bool SdlRenderDevice::useTarget(int w, int h, SDL_Texture*& previous) {
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        log("Renderer device: bad picture size %dx%d", w, h);
        return false;
    }
    if (!SDL_RenderTargetSupported(renderer_)) {
        log("Renderer device: this renderer cannot draw offscreen");
        return false;
    }
    if (!target_ || targetW_ != w || targetH_ != h) {
        if (target_) SDL_DestroyTexture(target_);
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        targetW_ = target_ ? w : 0;
        targetH_ = target_ ? h : 0;
        if (!target_) {
            log("Renderer device: no offscreen target of %dx%d (%s)", w, h, SDL_GetError());
            return false;
        }
    }
    return clearTarget(target_, previous);
}

bool SdlRenderDevice::clearTarget(SDL_Texture* target, SDL_Texture*& previous) {
    previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target) != 0) {
        log("Renderer device: cannot draw offscreen (%s)", SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    return true;
}

void* SdlRenderDevice::createTarget(int w, int h) {
    if (w <= 0 || h <= 0 || w > kMaxPictureSide || h > kMaxPictureSide) {
        log("Renderer device: bad picture size %dx%d", w, h);
        return nullptr;
    }
    if (!SDL_RenderTargetSupported(renderer_)) return nullptr;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) {
        log("Renderer device: no offscreen target of %dx%d (%s)", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, premultipliedMode_ ? SDL_BlendMode(premultipliedMode_) : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (recordUploads_) targets_.push_back(Size(float(w), float(h)));
    return t;
}

bool SdlRenderDevice::drawInto(void* target, int w, int h, const DrawList& list, Size design) {
    SDL_Texture* previous = nullptr;
    if (!target || !clearTarget(static_cast<SDL_Texture*>(target), previous)) return false;
    drawList(list, design, w, h);
    SDL_SetRenderTarget(renderer_, previous);
    return true;
}

bool SdlRenderDevice::readRows(void* target, int w, int first, int count, uint8_t* out) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (!target || SDL_SetRenderTarget(renderer_, static_cast<SDL_Texture*>(target)) != 0) {
        log("Renderer device: cannot read the picture back (%s)", SDL_GetError());
        return false;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(static_cast<SDL_Texture*>(target), nullptr, nullptr, &tw, &th);
    if (w != tw || first < 0 || count <= 0 || first + count > th) {
        SDL_SetRenderTarget(renderer_, previous);
        log("Renderer device: no rows %d to %d in a picture of %dx%d", first, first + count, tw, th);
        return false;
    }
    SDL_Rect band{0, first, w, count};
    bool ok = SDL_RenderReadPixels(renderer_, &band, SDL_PIXELFORMAT_ARGB8888, out, w * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    if (!ok) {
        log("Renderer device: cannot read the picture back (%s)", SDL_GetError());
        return false;
    }
    toStraightRgba(out, size_t(w) * count * 4);
    return true;
}

bool SdlRenderDevice::prepareRenderToImage(int w, int h) {
    SDL_Texture* previous = nullptr;
    if (!useTarget(w, h, previous)) return false;
    uint32_t pixel = 0;
    SDL_Rect one{0, 0, 1, 1};
    bool ok = SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    return ok;
}

bool SdlRenderDevice::renderToImage(const DrawList& list, Size design, int w, int h, Image& out) {
    SDL_Texture* previous = nullptr;
    if (!useTarget(w, h, previous)) return false;
    drawList(list, design, w, h);

    // Read straight into the caller's picture, in the target's own format so that SDL has
    // nothing to convert: a caller that reuses the picture pays no allocation.
    out.width = w;
    out.height = h;
    out.rgba.resize(size_t(w) * h * 4);
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, out.rgba.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    if (!ok) {
        log("Renderer device: cannot read the picture back (%s)", SDL_GetError());
        out = Image{};
        return false;
    }
    toStraightRgba(out.rgba.data(), out.rgba.size());
    return true;
}

void SdlRenderDevice::present(const DrawList& list, Size design) {
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!outputKnown_.exchange(true)) {
        if (SDL_GetRendererOutputSize(renderer_, &outputW_, &outputH_) != 0) outputW_ = outputH_ = 0;
    }
    const int w = outputW_, h = outputH_;
    if (w <= 0 || h <= 0) {
        outputKnown_ = false;  // asked again next time
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bars_.r, bars_.g, bars_.b, 255);
    SDL_RenderClear(renderer_);  // the whole output, bars and all
    if (keepShape_) {
        Rect area = fitInside(design, Size(float(w), float(h)));
        SDL_Rect vp{int(std::lround(area.origin.x)), int(std::lround(area.origin.y)), int(std::lround(area.size.width)),
                    int(std::lround(area.size.height))};
        SDL_RenderSetViewport(renderer_, &vp);
        drawList(list, design, vp.w, vp.h);
        SDL_RenderSetViewport(renderer_, nullptr);
    } else {
        drawList(list, design, w, h);
    }
    SDL_RenderPresent(renderer_);
    if (!blendsWarm_) warmBlendModes(design);
}

namespace {
// A white picture of w x h pixels with no alpha, sampled as the device's pictures are (nullptr
// when SDL cannot make it).
SDL_Texture* clearPicture(SDL_Renderer* renderer, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    const std::vector<uint32_t> white(size_t(w) * h, 0x00ffffffu);
    SDL_UpdateTexture(t, nullptr, white.data(), w * 4);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// One quad over the current target's first pixel, of colour `c`: `picture` drawn with `mode`,
// or a fill where it is null.
void drawCorner(SDL_Renderer* renderer, SDL_Texture* picture, SDL_BlendMode mode, SDL_Color c) {
    const SDL_Vertex corners[4] = {{{0, 0}, c, {0, 0}}, {{1, 0}, c, {1, 0}}, {{1, 1}, c, {1, 1}}, {{0, 1}, c, {0, 1}}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    if (picture) SDL_SetTextureBlendMode(picture, mode);
    else SDL_SetRenderDrawBlendMode(renderer, mode);
    SDL_RenderGeometry(renderer, picture, corners, 4, idx, 6);
}

// Each leaves what is under it as it was: no alpha for the blends that weigh by it, white to
// multiply by, nothing to add where the picture counts as premultiplied.
constexpr SDL_Color kClear{255, 255, 255, 0}, kNone{0, 0, 0, 0};
}  // namespace

void SdlRenderDevice::warmBlendModes(Size design) {
    blendsWarm_ = true;
    warmShowingTargets(design);
    warmCaptures();
    SDL_Texture* pixel = clearPicture(renderer_, 1, 1);
    if (!pixel) return;
    const std::pair<SDL_BlendMode, SDL_Color> modes[] = {
        {SDL_BLENDMODE_BLEND, kClear},
        {SDL_BLENDMODE_ADD, kClear},
        {SDL_BLENDMODE_MOD, kClear},
        {premultipliedMode_ ? SDL_BlendMode(premultipliedMode_) : SDL_BLENDMODE_BLEND, kNone},
    };
    for (const auto& [mode, c] : modes) {
        drawCorner(renderer_, pixel, mode, c);
        // And as a fill of that colour (a picture of one colour is drawn so): its own drawing.
        drawCorner(renderer_, nullptr, mode, c);
    }
    SDL_RenderFlush(renderer_);  // made ready now, not in the next frame
    SDL_DestroyTexture(pixel);
}

void SdlRenderDevice::warmCaptures() {
    if (software_ || !SDL_RenderTargetSupported(renderer_)) return;
    SDL_Texture* target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 1, 1);
    if (!target) return;
    // A capture draws its pictures with alpha blending (a burst's too), and pictures of one
    // colour as fills, opaque ones without blending; a picture of each kind of side, across
    // and down: 2 for a power of two, 3 for any other.
    std::vector<SDL_Texture*> pictures;
    for (auto [w, h] : {std::pair{2, 2}, {2, 3}, {3, 2}, {3, 3}})
        if (SDL_Texture* t = clearPicture(renderer_, w, h)) pictures.push_back(t);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (SDL_SetRenderTarget(renderer_, target) == 0) {
        for (SDL_Texture* picture : pictures) drawCorner(renderer_, picture, SDL_BLENDMODE_BLEND, kClear);
        drawCorner(renderer_, nullptr, SDL_BLENDMODE_BLEND, kClear);
        drawCorner(renderer_, nullptr, SDL_BLENDMODE_NONE, kClear);
        SDL_SetRenderTarget(renderer_, previous);
    }
    SDL_RenderFlush(renderer_);
    for (SDL_Texture* t : pictures) SDL_DestroyTexture(t);
    SDL_DestroyTexture(target);
}

void SdlRenderDevice::warmShowingTargets(Size design) {
    if (!premultipliedMode_ || software_) return;
    // The driver (llvmpipe) builds its drawing of a picture for the picture's format and for
    // whether each of its sides is a power of two: a picture of the targets' format with sides
    // of the design space's kind (2 for a power of two, 3 for any other), drawn without colour
    // or alpha (it leaves the output as it was), makes ready the one a capture of the screen is
    // shown with. A capture of another shape builds its own when first shown.
    auto side = [](float v) {
        const int n = int(v);
        return n > 0 && (n & (n - 1)) == 0 ? 2 : 3;
    };
    const int w = side(design.width), h = side(design.height);
    SDL_Texture* picture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!picture) return;
    const uint32_t clear[9] = {};
    SDL_UpdateTexture(picture, nullptr, clear, w * 4);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeLinear);
    drawCorner(renderer_, picture, SDL_BlendMode(premultipliedMode_), kNone);
    SDL_RenderFlush(renderer_);
    SDL_DestroyTexture(picture);
}

void SdlRenderDevice::keepDesignShape(bool keep, Color bars) {
    keepShape_ = keep;
    bars_ = bars;
}

bool SdlRenderDevice::readSurface(Image& out) const {
    return surface_ && copySurface(surface_, out);
}

}  // namespace eng
