// Textures and the texture cache.
//
// The cache loads an image once by file name. Textures that no node uses are released,
// least recently used first, once the cache passes its memory budget (checked at the end of
// every frame). The budget counts the pictures made into textures (captures) as well, while
// they live.
#pragma once
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/render/image.h"

namespace eng {

class RenderDevice;
class TextureCache;

class Texture : public Ref {
public:
    // A texture made from a picture in memory (render-target pictures), counted by the
    // installed context's cache while it lives; nullptr on failure.
    static Texture* create(const Image& img, const std::string& file = "");
    // A picture of w x h pixels that the renderer draws captures into and shows as it is
    // (RenderDevice::createTarget), counted like a picture made into a texture; nullptr when
    // the renderer has none.
    static Texture* createTarget(int w, int h);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& file() const { return file_; }
    void* handle() const { return handle_; }
    size_t bytes() const { return size_t(width_) * height_ * 4; }
    // A packaged picture of one colour throughout (a plain backdrop stretched over the
    // screen): a renderer may fill its quads with that colour instead of sampling it.
    bool isOneColour() const { return oneColour_; }
    // That colour, straight alpha, 0..1 (white when the picture is not of one colour).
    ColorF colour() const { return colour_; }
    // A target's colours are premultiplied by alpha: sprites show it with that blend.
    bool premultiplied() const { return premultiplied_; }

protected:
    ~Texture() override;

private:
    friend class TextureCache;
    Texture() = default;
    // A texture of the installed context's renderer around `handle`, counted as a picture.
    static Texture* adopt(void* handle, int w, int h, const std::string& file);
    int width_ = 0, height_ = 0;
    std::string file_;
    void* handle_ = nullptr;
    RenderDevice* device_ = nullptr;
    TextureCache* countedBy_ = nullptr;  // a picture's cache, until one of them goes
    bool oneColour_ = false;
    bool premultiplied_ = false;
    ColorF colour_;
};

class TextureCache {
public:
    explicit TextureCache(RenderDevice* device);
    ~TextureCache();
    RenderDevice* device() const { return device_; }

    // The texture of a packaged image, loaded on first use. nullptr (and one log line naming
    // the file) when it is missing or corrupt; a failed file is not retried every frame.
    Texture* get(const std::string& file);
    // Decodes the named files ahead, on one decoder thread (or in slices, below), so that
    // later get() calls are instant. The decoder takes up what a frame queues once that frame
    // is drawn (its finishPreloads), so that the frame that asked is drawn without it. A get()
    // of a file still queued decodes it at once. Files already loaded, failed or queued are
    // skipped. A file that fails ahead is named in the log by its first get(), not before.
    void preload(const std::vector<std::string>& files);
    // Starts the decoder before the first preload (which otherwise does): the runtime does as
    // it takes its renderer, at launch, since starting a thread takes the frame that does it
    // up to a tenth of a millisecond. Nothing without a renderer or packaged files, or when
    // already started.
    void startDecoder();
    // Finishes preloads that are decoded (uploads on the calling, main thread); with `wait`,
    // decodes the queue itself, beside the decoder, and waits for every file first. Uploads
    // decoded pictures of at most `maxBytes` together, or one larger picture alone, the first
    // asked for first: the rest stay decoded for the next call, so that a frame uploads a
    // slice. The decoder frees the pixels uploaded, handed to it by the next call.
    // Returns how many textures it added. In slices, it first decodes the next slice of the
    // queue itself.
    int finishPreloads(bool wait = false, size_t maxBytes = SIZE_MAX);
    // No worker threads: preloads are decoded by finishPreloads, about `seconds` of work a
    // call (at least one file; 0: exactly one). For a platform without threads; set before
    // the first preload. get() of a file still queued decodes it at once.
    void workInSlices(double seconds);
    // Says of a file whether it is still on its way (a browser's package not yet in).
    using OnItsWay = std::function<bool(const std::string& file)>;
    // In slices, paused preloads stay queued (a browser pauses them while the files they
    // name are still downloading); finishPreloads(true) still does them all. With
    // `onItsWay`, only the files it names are held: the others are decoded in their slices.
    void pausePreloads(bool paused, OnItsWay onItsWay = nullptr);
    // Preloads queued or decoded but not yet uploaded.
    size_t pendingPreloads() const;
    // Queued preloads the pause holds: all of them, or with `onItsWay` those it names; none
    // when not paused.
    size_t heldPreloads() const;

    void setBudget(size_t bytes) { budget_ = bytes; }
    size_t budget() const { return budget_; }
    // The bytes of the cache's textures and of the live pictures made into textures.
    size_t bytesHeld() const;
    size_t pictureBytes() const { return pictureBytes_; }
    size_t textureCount() const { return byName_.size(); }
    // Releases unused textures, least recently used first, until under budget. The stage calls
    // it at the end of every frame, and the runtime after uploading preloads: when nothing
    // holds a texture it got but has not kept yet.
    void trim();
    void clear();

    // Files that failed to load (each was logged once).
    size_t failedCount() const { return failed_.size(); }
    bool isPreloading(const std::string& file) const;

private:
    struct Entry {
        Texture* texture;
        std::list<std::string>::iterator lruPos;
    };
    struct Workers;
    friend class Texture;
    // Whether a decoded picture is all one colour (and which), found beside its decode.
    struct Shade {
        bool one = false;
        uint8_t rgba[4] = {};
    };
    // Makes the texture of a read (and perhaps decoded) file. A failure goes into failed_; its
    // log line is written now, or with `ahead` (a preload) kept for the first get() of the file.
    // `shade` is the decoded picture's, when its decoder looked (nullptr: looked at here).
    Texture* finishOne(const std::string& file, const std::string* bytes, Image* decoded, bool decodedOk,
                       bool ahead = false, const Shade* shade = nullptr);
    void fail(const std::string& file, std::string line, bool isProblem, bool ahead);
    void insert(const std::string& file, Texture* t);
    RenderDevice* device_;
    std::unordered_map<std::string, Entry> byName_;
    std::list<std::string> lru_;  // most recent at the back
    std::unordered_set<std::string> failed_;
    // Preloads that failed, with the line that names them: written when the game first asks
    // for the file, not when it was only read ahead.
    std::map<std::string, std::pair<std::string, bool>> untold_;
    size_t budget_ = 256u << 20;
    size_t held_ = 0;
    std::set<Texture*> pictures_;  // live textures made from pictures, counted here
    size_t pictureBytes_ = 0;
    Workers* workers_ = nullptr;
    bool sliced_ = false, paused_ = false;
    OnItsWay onItsWay_;
    double sliceSeconds_ = 0;
};

}  // namespace eng
