// The bare SDL program the benchmarks measure the game against: frames recorded from the
// game's own draw lists, drawn again with plain SDL calls the best way the renderer allows,
// with pictures it reads and decodes itself. No engine code draws here.
//
// The best way: on SDL's software renderer an upright picture is a copy and a picture of one
// colour a fill (that renderer copies and fills exactly, and its triangles are slower); a
// turned quad, and every quad on a GPU, goes into one batch of triangles per run of one
// texture and blend.
#pragma once
#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace bare {

// One quad of a recorded frame, with the packaged file of its picture ("" for a colour fill
// or a captured picture). The engine's texture is held, so that its handle stays valid while
// the recording lives; a recording that outlives its game lets go of them (the file stays).
struct RecordedQuad {
    eng::Quad quad;
    bool textured = false;
    std::string file;
    eng::RefPtr<eng::Texture> texture;
};
using Frame = std::vector<RecordedQuad>;

Frame record(const eng::DrawList& list);
// The files a frame shows, each once, in order of first use.
std::vector<std::string> filesOf(const Frame& frame);
// A frame as text, one quad a line, for a bare program in another process; and back (a
// captured picture comes back as a textured quad without a file, which it cannot draw).
std::string frameText(const Frame& frame);
Frame frameFromText(const std::string& text);

// A picture as the bare program holds it: its texture, and whether it is of one colour (a
// bare program knows its pictures).
struct Picture {
    SDL_Texture* texture = nullptr;
    bool oneColour = false;
    SDL_Color colour{255, 255, 255, 255};
};

// The pictures of one renderer.
class Pictures {
public:
    // `folder`: where load() reads the packaged files.
    Pictures(SDL_Renderer* r, std::string folder);
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    // Read, decoded with SDL_image and uploaded once; false when it cannot be.
    bool load(const std::string& file, Picture& out);
    // The engine's own texture of the quad (on the same renderer), its colour checked once
    // per file; captured pictures are never of one colour.
    bool borrow(const RecordedQuad& q, Picture& out);
    int loaded() const { return int(loaded_.size()); }

private:
    SDL_Renderer* r_;
    std::string folder_;
    std::map<std::string, Picture> loaded_;    // uploaded here
    std::map<std::string, Picture> colours_;   // files of borrowed textures, without texture
};

class Drawer {
public:
    // Draws with `r`; its output covers the design space (exact fit).
    explicit Drawer(SDL_Renderer* r, eng::Size design = {768, 1024});
    bool software() const { return software_; }
    // The picture of a textured quad; false skips the quad (a picture that never loaded).
    using PictureOf = std::function<bool(const RecordedQuad&, Picture&)>;
    // Clears to black, draws `frame` with the pictures `pictureOf` gives, and shows it.
    void present(const Frame& frame, const PictureOf& pictureOf);

private:
    void flush();
    SDL_Renderer* r_;
    eng::Size design_;
    bool software_ = false;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    SDL_Texture* batchTexture_ = nullptr;
    SDL_BlendMode batchMode_ = SDL_BLENDMODE_BLEND;
};

}  // namespace bare
