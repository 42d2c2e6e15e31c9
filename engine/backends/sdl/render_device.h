// The SDL renderer device: decodes pictures with SDL_image and draws draw lists with
// SDL_RenderGeometry (copies and fills where the renderer is SDL's software one), on a
// window's renderer or in software on an offscreen surface.
#pragma once
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "engine/render/device.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;

namespace eng {

class SdlRenderDevice : public RenderDevice {
public:
    // Draws with a window's renderer; the renderer stays the caller's (it must outlive the
    // device). nullptr (one log line) when `renderer` is null.
    static std::unique_ptr<SdlRenderDevice> forRenderer(SDL_Renderer* renderer);
    // A software renderer on its own offscreen surface of width x height pixels; needs no
    // video driver. nullptr (one log line) when SDL cannot make it.
    static std::unique_ptr<SdlRenderDevice> createSoftware(int width = 768, int height = 1024);
    ~SdlRenderDevice() override;

    // A PNG or JPEG picture to straight-alpha RGBA. Thread-safe. False for other formats and
    // for pictures whose header declares more than 16384 pixels a side (refused before any
    // decoding, so that a few broken bytes never make the decoder take gigabytes).
    bool decode(const std::string& bytes, Image& out) override;
    // A static texture that blends (main thread). nullptr and one log line on failure.
    void* upload(const Image& img) override;
    void destroy(void* handle) override;
    // Draws into a w x h target cleared to (0,0,0,0) and reads it back, straight alpha, top
    // row first. False (one log line) when the target cannot be made or read.
    bool renderToImage(const DrawList& list, Size design, int w, int h, Image& out) override;
    // Makes the offscreen target of w x h, clears it and reads one pixel back.
    bool prepareRenderToImage(int w, int h) override;
    // A target texture of its own (shown with the premultiplied blend where the renderer has
    // it); nullptr where the renderer cannot draw offscreen.
    void* createTarget(int w, int h) override;
    bool drawInto(void* target, int w, int h, const DrawList& list, Size design) override;
    // Reading a band waits only for drawing into that target still under way.
    bool readRows(void* target, int w, int first, int count, uint8_t* out) override;
    // Clears the output to black, draws `list` over the whole output and shows it. In software
    // the output is the offscreen surface (see readSurface).
    void present(const DrawList& list, Size design) override;
    // With `keep`, present() draws the design space in its own shape instead, as large as the
    // output allows and centred (fitInside), and clears the rest, the bars, to `bars`.
    void keepDesignShape(bool keep, Color bars = Color(0, 0, 0));
    int lastDrawCalls() const override { return drawCalls_; }
    // A record of the pictures upload() makes into textures, for a benchmark to repeat them:
    // kept while `on` (off at the start), it starts empty. takeUploads gives their sizes in
    // pixels, in the order they went up, since it was last taken (a frame loop takes it once a
    // frame: a frame uploads before and after its present), and starts it afresh. takeTargets
    // does the same for the offscreen targets createTarget makes.
    void recordUploads(bool on) {
        recordUploads_ = on;
        uploads_.clear();
        targets_.clear();
    }
    std::vector<Size> takeUploads() { return std::exchange(uploads_, {}); }
    std::vector<Size> takeTargets() { return std::exchange(targets_, {}); }

    // Copies the software surface (what the last present drew) into `out`; false for a
    // window device.
    bool readSurface(Image& out) const;
    // True when the renderer takes the custom blend mode that premultiplied quads use; when
    // it does not, they are drawn with plain alpha blending.
    bool supportsPremultiplied() const { return premultipliedMode_ != 0; }
    // True on SDL's software renderer (offscreen, or a window's fallback), which copies and
    // fills upright quads instead of drawing them as triangles.
    bool software() const { return software_; }
    // Drawn the plain way, every quad is submitted (none left out for lying wholly outside the
    // design space), every picture is sampled (none filled for being of one colour) and
    // software copies only large upright pictures, at their exact edges, drawing the rest as
    // triangles, as before the shortcuts: what they are held against. Off at the start.
    void setPlainDrawing(bool on) { plain_ = on; }
    SDL_Renderer* renderer() const { return renderer_; }
    // The output's size in pixels as present() last found it (0 x 0 before the first). It is
    // asked of SDL again only after the window's size or the renderer's device has changed.
    Size outputSize() const { return Size(float(outputW_), float(outputH_)); }

private:
    SdlRenderDevice() = default;
    void setUp();
    // Sets the offscreen target of w x h (made or remade as needed) as the renderer's; the
    // previous target is returned through `previous`. False (one log line) on failure.
    bool useTarget(int w, int h, SDL_Texture*& previous);
    // Sets `target` as the renderer's and clears it to (0,0,0,0); the previous target is
    // returned through `previous`. False (one log line) when it cannot.
    bool clearTarget(SDL_Texture* target, SDL_Texture*& previous);
    // Draws the list over an output of w x h pixels covering `design`.
    void drawList(const DrawList& list, Size design, int w, int h);
    // Once, after the first frame is shown: one invisible pixel drawn with each blending a
    // picture can ask for, so that the renderer has made each of them ready (OpenGL on
    // llvmpipe builds one the first time it is used, up to 20 ms) before a frame needs it,
    // such as the first burst of a tap; each as a fill too (the photo popup's first frame
    // built its translucent backdrop's, some 7 ms), the drawing of a capture (warmCaptures)
    // and the showing of one (warmShowingTargets).
    void warmBlendModes(Size design);
    // On a GPU: each kind of quad a capture draws, drawn into a pixel of the offscreen targets'
    // format (thrown away after), for which the driver builds drawings of its own: a picture
    // of each kind of side (a power of two or not, across and down) and the fills, so that the
    // first capture (a photo) costs what later ones do rather than a millisecond or two more.
    void warmCaptures();
    // On a GPU: a picture of the offscreen targets' format drawn with the premultiplied
    // blending, as a capture of the `design` space is shown (a photo), so that the driver has
    // that drawing ready before the first photo's frame.
    void warmShowingTargets(Size design);

    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // software only (owned)
    bool ownsRenderer_ = false;
    SDL_Texture* target_ = nullptr;   // reused offscreen target of targetW_ x targetH_
    int targetW_ = 0, targetH_ = 0;
    int premultipliedMode_ = 0;       // SDL_BlendMode value, 0 when unsupported
    bool software_ = false;           // from the renderer's own info
    bool plain_ = false;              // see setPlainDrawing
    int drawCalls_ = 0;
    bool recordUploads_ = false;      // see recordUploads
    std::vector<Size> uploads_;
    std::vector<Size> targets_;
    bool keepShape_ = false;
    Color bars_{0, 0, 0};
    int outputW_ = 0, outputH_ = 0;
    // False once a window event or a device reset may have changed the output (set by an SDL
    // event watch, on whichever thread sends the event).
    std::atomic<bool> outputKnown_{false};
    bool watching_ = false;
    bool blendsWarm_ = false;         // see warmBlendModes()
    static int forgetOutputSize(void* device, SDL_Event* e);
    struct Vertex { float x, y; unsigned char r, g, b, a; float u, v; };
    std::vector<Vertex> vertices_;    // scratch, reused between frames
    std::vector<int> indices_;
};

}  // namespace eng
