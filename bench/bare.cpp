// The bare SDL program of the benchmarks: recorded frames, pictures read with SDL_image,
// drawn with plain SDL calls.
#include "bench/bare.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <sstream>

namespace bare {

namespace {

// Clamping comes first because converting a float outside Uint8's range is undefined; the added
// 0.5 rounds to nearest, so 0.5 gives 128 and 1.2 gives 255.
Uint8 byte(float v) { return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The picture's pixels as RGBA, and whether they are all one colour.
Picture fromSurface(SDL_Renderer* r, SDL_Surface* loaded) {
    // A null or unconvertible surface gives the default Picture, with no texture and no colour.
    // The conversion makes a new surface, freed below; `loaded` stays the caller's to free.
    Picture p;
    SDL_Surface* s = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (!s) return p;
    const Uint8* first = static_cast<const Uint8*>(s->pixels);
    p.oneColour = true;
    // Compares each pixel's four bytes with the first pixel's and stops at the first difference.
    // Rows are found by pitch, since a row may be padded beyond w * 4 bytes.
    for (int y = 0; y < s->h && p.oneColour; ++y) {
        const Uint8* row = first + size_t(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            if (std::memcmp(row + x * 4, first, 4) != 0) {
                p.oneColour = false;
                break;
            }
    }
    if (p.oneColour) p.colour = {first[0], first[1], first[2], first[3]};
    // borrow() passes no renderer: it needs the colour alone and takes the texture from the
    // engine.
    if (r) {
        p.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, s->w, s->h);
        if (p.texture) {
            SDL_UpdateTexture(p.texture, nullptr, s->pixels, s->pitch);
            SDL_SetTextureBlendMode(p.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(p.texture, SDL_ScaleModeLinear);
        }
    }
    SDL_FreeSurface(s);
    return p;
}

SDL_BlendMode blendOf(eng::BlendMode b) {
    switch (b) {
        case eng::BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case eng::BlendMode::Multiply: return SDL_BLENDMODE_MOD;
        default: return SDL_BLENDMODE_BLEND;
    }
}

}  // namespace

Frame record(const eng::DrawList& list) {
    Frame f;
    f.reserve(list.size());
    for (const eng::Quad& q : list.quads())
        f.push_back({q, q.texture != nullptr, q.texture ? q.texture->file() : "", eng::RefPtr<eng::Texture>(q.texture)});
    return f;
}

std::vector<std::string> filesOf(const Frame& frame) {
    std::vector<std::string> files;
    // Fills and captured pictures have an empty name and are left out; searching the result itself
    // keeps the order of first use.
    for (const RecordedQuad& q : frame)
        if (!q.file.empty() && std::find(files.begin(), files.end(), q.file) == files.end()) files.push_back(q.file);
    return files;
}

// A line: blend, colour, corners, texture coordinates, then the file to the end of the line
// ("-" for a fill, "*" for a captured picture).
std::string frameText(const Frame& frame) {
    std::ostringstream out;
    // Nine significant digits bring a float back exactly when the text is read; the stream's
    // default of six would shift corners.
    out.precision(9);
    for (const RecordedQuad& rq : frame) {
        const eng::Quad& q = rq.quad;
        out << int(q.blend) << ' ' << q.color.r << ' ' << q.color.g << ' ' << q.color.b << ' ' << q.color.a;
        for (const eng::Vec2& k : q.corners) out << ' ' << k.x << ' ' << k.y;
        for (const eng::Vec2& t : q.uv) out << ' ' << t.x << ' ' << t.y;
        out << ' ' << (!rq.textured ? "-" : rq.file.empty() ? "*" : rq.file.c_str()) << '\n';
    }
    return out.str();
}

// Reads the fields in the order frameText() writes them, so the two must change together. The
// texture stays null: textured quads from here need load(), as borrow() refuses them.
Frame frameFromText(const std::string& text) {
    Frame frame;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        RecordedQuad rq;
        eng::Quad& q = rq.quad;
        int blend = 0;
        l >> blend >> q.color.r >> q.color.g >> q.color.b >> q.color.a;
        for (eng::Vec2& k : q.corners) l >> k.x >> k.y;
        for (eng::Vec2& t : q.uv) l >> t.x >> t.y;
        std::string file;
        // Skips the separating space, then takes the rest of the line, so a file name may contain
        // spaces.
        std::getline(l >> std::ws, file);
        // A blank line, or a number that fails to parse, leaves the stream failed and the name
        // empty; that line is dropped.
        if (!l && file.empty()) continue;
        q.blend = eng::BlendMode(blend);
        rq.textured = file != "-";
        rq.file = file == "-" || file == "*" ? "" : file;
        frame.push_back(rq);
    }
    return frame;
}

Pictures::Pictures(SDL_Renderer* r, std::string folder) : r_(r), folder_(std::move(folder)) {}

// Only loaded_ owns textures; colours_ has none and borrowed ones are the engine's. This must run
// before SDL_DestroyRenderer, which frees the renderer's textures itself.
Pictures::~Pictures() {
    for (auto& [file, p] : loaded_)
        if (p.texture) SDL_DestroyTexture(p.texture);
}

// A file that cannot be read is kept too, as a Picture without texture, so it is tried once and
// returns false from then on.
bool Pictures::load(const std::string& file, Picture& out) {
    auto it = loaded_.find(file);
    if (it == loaded_.end()) {
        SDL_Surface* s = IMG_Load((folder_ + "/" + file).c_str());
        it = loaded_.emplace(file, fromSurface(r_, s)).first;
        if (s) SDL_FreeSurface(s);
    }
    out = it->second;
    return out.texture != nullptr;
}

bool Pictures::borrow(const RecordedQuad& q, Picture& out) {
    const eng::Texture* t = q.texture.get();
    if (!t || !t->handle()) return false;
    // Clears what an earlier quad left in `out`; otherwise a captured picture could inherit its
    // oneColour and be drawn as a fill.
    out = Picture{};
    if (!q.file.empty()) {
        auto it = colours_.find(q.file);
        if (it == colours_.end()) {
            SDL_Surface* s = IMG_Load((folder_ + "/" + q.file).c_str());
            it = colours_.emplace(q.file, fromSurface(nullptr, s)).first;
            if (s) SDL_FreeSurface(s);
        }
        out = it->second;
    }
    out.texture = static_cast<SDL_Texture*>(t->handle());
    return true;
}

Drawer::Drawer(SDL_Renderer* r, eng::Size design) : r_(r), design_(design) {
    SDL_RendererInfo info{};
    // If the query fails, software_ stays false and every quad takes the triangle path.
    software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

void Drawer::flush() {
    if (indices_.empty()) return;
    // SDL_RenderGeometry takes its blend mode from the texture, or from the renderer's draw state
    // when there is none.
    if (batchTexture_) SDL_SetTextureBlendMode(batchTexture_, batchMode_);
    else SDL_SetRenderDrawBlendMode(r_, batchMode_);
    SDL_RenderGeometry(r_, batchTexture_, vertices_.data(), int(vertices_.size()), indices_.data(), int(indices_.size()));
    vertices_.clear();
    indices_.clear();
}

void Drawer::present(const Frame& frame, const PictureOf& pictureOf) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    const float sx = float(w) / design_.width, sy = float(h) / design_.height;
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
    SDL_RenderClear(r_);
    for (const RecordedQuad& rq : frame) {
        const eng::Quad& q = rq.quad;
        // A quad that covers no pixel is not handed to the renderer: a program that knows
        // where it draws leaves out the parked panels and spent particles, as the device does.
        if (eng::isOutside(q, design_)) continue;
        Picture p;
        if (rq.textured && !pictureOf(rq, p)) continue;
        SDL_Color c{byte(q.color.r), byte(q.color.g), byte(q.color.b), byte(q.color.a)};
        SDL_Texture* t = p.texture;
        // A tinted picture of one colour equals a fill of tint times colour: 200 * 128 / 255 gives
        // 100. Without a texture it can also share a batch with plain fills.
        if (p.oneColour) {
            c = {Uint8(c.r * p.colour.r / 255), Uint8(c.g * p.colour.g / 255), Uint8(c.b * p.colour.b / 255),
                 Uint8(c.a * p.colour.a / 255)};
            t = nullptr;
        }
        SDL_BlendMode mode = blendOf(q.blend);
        // Blending an opaque fill gives the fill itself, so overwriting shows the same pixels
        // without reading the target.
        if (!t && mode == SDL_BLENDMODE_BLEND && c.a == 255) mode = SDL_BLENDMODE_NONE;

        const eng::Vec2* k = q.corners;
        const eng::Vec2* uv = q.uv;
        // Corners run bottom left, bottom right, top right, top left, with y upwards. The
        // comparisons are exact, so a slightly turned or mirrored quad goes to the triangles.
        bool upright = k[0].y == k[1].y && k[1].x == k[2].x && k[2].y == k[3].y && k[3].x == k[0].x &&
                       k[1].x > k[0].x && k[3].y > k[0].y;
        bool alongEdges = uv[0].y == uv[1].y && uv[1].x == uv[2].x && uv[2].y == uv[3].y && uv[3].x == uv[0].x;
        if (software_ && upright && (!t || alongEdges)) {
            // Batched quads come earlier in the frame and must reach the target before this direct
            // draw, or the overlap would be wrong.
            flush();
            // Both edges are rounded, not the width, so neighbours sharing an edge meet without
            // gap or overlap: 100.4 to 200.6 becomes 100 to 201. The y axis is turned over, as
            // SDL's grows downwards.
            float x0 = std::round(k[0].x * sx), x1 = std::round(k[1].x * sx);
            float y0 = std::round((design_.height - k[3].y) * sy), y1 = std::round((design_.height - k[0].y) * sy);
            SDL_FRect box{x0, y0, x1 - x0, y1 - y0};
            if (!t) {
                SDL_SetRenderDrawBlendMode(r_, mode);
                SDL_SetRenderDrawColor(r_, c.r, c.g, c.b, c.a);
                SDL_RenderFillRectF(r_, &box);
                continue;
            }
            int tw = 0, th = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
            // The source box needs a positive size, so it takes the smaller and larger
            // coordinates, and `flip` carries the direction: u from 0.5 to 0.25 on a 256-pixel
            // texture reads x 64, width 64, flipped.
            float u0 = std::min(uv[0].x, uv[1].x), u1 = std::max(uv[0].x, uv[1].x);
            float v0 = std::min(uv[0].y, uv[3].y), v1 = std::max(uv[0].y, uv[3].y);
            SDL_Rect src{int(std::lround(u0 * tw)), int(std::lround(v0 * th)), int(std::lround((u1 - u0) * tw)),
                         int(std::lround((v1 - v0) * th))};
            int flip = (uv[0].x > uv[1].x ? SDL_FLIP_HORIZONTAL : 0) | (uv[3].y > uv[0].y ? SDL_FLIP_VERTICAL : 0);
            SDL_SetTextureBlendMode(t, mode);
            SDL_SetTextureColorMod(t, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t, c.a);
            if (flip) SDL_RenderCopyExF(r_, t, &src, &box, 0, nullptr, SDL_RendererFlip(flip));
            else SDL_RenderCopyF(r_, t, &src, &box);
            // The tint stays on the texture, which may be the engine's own, so it is put back to
            // neutral.
            SDL_SetTextureColorMod(t, 255, 255, 255);
            SDL_SetTextureAlphaMod(t, 255);
            continue;
        }
        // Colour is stored per vertex, so only a new texture or blend mode ends a run; quads are
        // never reordered to make runs longer.
        if (!indices_.empty() && (t != batchTexture_ || mode != batchMode_)) flush();
        batchTexture_ = t;
        batchMode_ = mode;
        int base = int(vertices_.size());
        for (int i = 0; i < 4; ++i) vertices_.push_back({{k[i].x * sx, (design_.height - k[i].y) * sy}, c, {uv[i].x, uv[i].y}});
        // Two triangles share the diagonal from corner 0 to 2; for a second quad base is 4, giving
        // 4, 5, 6, 4, 6, 7.
        for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    }
    // The last run has no following quad to flush it.
    flush();
    SDL_RenderPresent(r_);
}

}  // namespace bare
