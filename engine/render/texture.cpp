// Textures and the texture cache: load once by name, decode ahead on worker threads (or in
// slices between frames), and let go of unused textures, least recently used first, once
// over budget.
#include "engine/render/texture.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/device.h"

namespace eng {

bool isOneColour(const Image& img, uint8_t rgba[4]) {
    if (img.empty() || img.rgba.size() < size_t(img.width) * img.height * 4) return false;
    const uint8_t* p = img.rgba.data();
    const size_t n = size_t(img.width) * img.height * 4;
    for (size_t i = 4; i < n; i += 4)
        if (std::memcmp(p, p + i, 4) != 0) return false;  // most pictures differ within a row
    std::memcpy(rgba, p, 4);
    return true;
}

// --- Texture --------------------------------------------------------------------------

Texture* Texture::create(const Image& img, const std::string& file) {
    if (img.empty() || img.rgba.size() < size_t(img.width) * img.height * 4) {
        log("Texture: empty or short picture%s%s", file.empty() ? "" : " for ", file.c_str());
        return nullptr;
    }
    if (!hasContext() || !context().textures || !context().textures->device()) {
        log("Texture: no renderer to upload a picture to");
        return nullptr;
    }
    void* handle = context().textures->device()->upload(img);
    if (!handle) {
        log("Texture: the renderer could not take a %dx%d picture", img.width, img.height);
        return nullptr;
    }
    return adopt(handle, img.width, img.height, file);
}

Texture* Texture::createTarget(int w, int h) {
    if (!hasContext() || !context().textures || !context().textures->device()) return nullptr;
    void* handle = context().textures->device()->createTarget(w, h);
    if (!handle) return nullptr;
    Texture* t = adopt(handle, w, h, "");
    t->premultiplied_ = true;
    return t;
}

Texture* Texture::adopt(void* handle, int w, int h, const std::string& file) {
    TextureCache* cache = context().textures;
    auto* t = new Texture();
    t->width_ = w;
    t->height_ = h;
    t->file_ = file;
    t->handle_ = handle;
    t->device_ = cache->device();
    t->countedBy_ = cache;
    cache->pictures_.insert(t);
    cache->pictureBytes_ += t->bytes();
    t->autorelease();
    return t;
}

Texture::~Texture() {
    if (countedBy_) {
        countedBy_->pictures_.erase(this);
        countedBy_->pictureBytes_ -= bytes();
    }
    if (device_ && handle_) device_->destroy(handle_);
}

// --- the decoder thread for preloads --------------------------------------------------

// One decoder beside the frame loop. A software renderer draws each frame on threads of its
// own, and every decoder more takes a processor from them: with four, the strip's frame that
// asked for an activity's images drew three to five times as long. One decoder keeps ahead of
// the uploads' slices, and a frame that needs a picture still queued decodes it itself.
constexpr unsigned kDecoders = 1;

struct TextureCache::Workers {
    struct Job {
        std::string file;
        bool finished = false;
        bool found = false;
        bool decoded = false;
        std::string bytes;
        Image image;
        Shade shade;  // looked at by the decoder: the frame that uploads reads the pixels once
    };
    std::mutex m;
    std::condition_variable work, done;
    std::deque<Job*> queue;
    bool started = false;  // the queue is open to the decoder (from the end of a frame on)
    // Queued or finished, not yet taken: changed by the main thread only (read under `m`).
    std::unordered_map<std::string, Job*> jobs;
    std::deque<Job*> asked;     // the same, in the order they were asked for (main thread only)
    size_t finished = 0;        // of those, the ones decoded (or failed)
    std::vector<Job*> spent;    // uploaded: their pixels for the decoder to free
    // Uploaded by the last finishPreloads, handed over as spent by the next one, under the
    // lock it takes anyway (main thread only).
    std::vector<Job*> uploaded;
    unsigned idle = 0;  // decoders waiting for work: only they need waking
    std::vector<std::thread> threads;
    bool stopping = false;
    RenderDevice* device = nullptr;
    const FileLookup* files = nullptr;

    // Decodes a job just taken off the queue, by whichever thread took it. Once the queue is
    // empty, what a later frame queues waits for that frame's end.
    void take(Job* j, std::unique_lock<std::mutex>& lock) {
        if (queue.empty()) started = false;
        decode(j, lock);
    }
    // Reads and decodes a job taken off the queue; `lock` is released meanwhile.
    void decode(Job* j, std::unique_lock<std::mutex>& lock) {
        lock.unlock();
        std::optional<std::string> bytes = files ? files->read(j->file) : std::nullopt;
        Image img;
        bool ok = bytes && device->decode(*bytes, img) && !img.empty();
        Shade shade;
        if (ok) shade.one = isOneColour(img, shade.rgba);
        lock.lock();
        j->found = bool(bytes);
        j->decoded = ok;
        if (ok) {
            j->image = std::move(img);
            j->shade = shade;
        }
        j->finished = true;
        ++finished;
        done.notify_all();
    }
    // Hands the pictures the last call uploaded to the decoder to free, waking it only when it
    // waits (a busy one finds them before its next file). Under `m`.
    void handOverUploaded() {
        if (uploaded.empty()) return;
        if (threads.empty()) {
            for (Job* j : uploaded) delete j;
        } else {
            spent.insert(spent.end(), uploaded.begin(), uploaded.end());
            if (idle > 0) work.notify_one();
        }
        uploaded.clear();
    }
    // Takes finished `j` out of the jobs (a get() that needs it now). Under `m`.
    void takeOut(Job* j) {
        asked.erase(std::find(asked.begin(), asked.end(), j));
        jobs.erase(j->file);
        --finished;
    }
    void run() {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            ++idle;
            work.wait(lock, [this] { return stopping || !spent.empty() || (started && !queue.empty()); });
            --idle;
            if (stopping) return;
            if (!spent.empty()) {
                // The pixels of pictures the frame uploaded: handing a large one's pages back
                // to the system takes up to 2 ms, which a frame would otherwise pay.
                std::vector<Job*> free = std::move(spent);
                spent.clear();
                lock.unlock();
                for (Job* j : free) delete j;
                lock.lock();
                continue;
            }
            Job* j = queue.front();
            queue.pop_front();
            take(j, lock);
        }
    }
    // Without threads: decodes queued jobs, the oldest first, until `seconds` have gone
    // (at least one; < 0: all of them). Jobs `held` names stay queued.
    void slice(double seconds, const OnItsWay& held = nullptr) {
        using Clock = std::chrono::steady_clock;
        std::unique_lock<std::mutex> lock(m);
        if (queue.empty()) return;  // most frames: no clock to read (a call into the page)
        const auto start = Clock::now();
        for (size_t i = 0; i < queue.size();) {
            Job* j = queue[i];
            if (held && held(j->file)) {
                ++i;
                continue;
            }
            queue.erase(queue.begin() + i);
            take(j, lock);
            if (seconds >= 0 && std::chrono::duration<double>(Clock::now() - start).count() >= seconds) return;
        }
    }
    // Decodes `j` now, on the calling thread, if it is still queued.
    void decodeNow(Job* j, std::unique_lock<std::mutex>& lock) {
        auto it = std::find(queue.begin(), queue.end(), j);
        if (it == queue.end()) return;
        queue.erase(it);
        take(j, lock);
    }
    ~Workers() {
        {
            std::lock_guard<std::mutex> lock(m);
            stopping = true;
        }
        work.notify_all();
        for (std::thread& t : threads) t.join();
        for (auto& kv : jobs) delete kv.second;
        for (Job* j : spent) delete j;
        for (Job* j : uploaded) delete j;
    }
};

// --- TextureCache ---------------------------------------------------------------------

TextureCache::TextureCache(RenderDevice* device) : device_(device) {}

TextureCache::~TextureCache() {
    delete workers_;
    clear();
    for (Texture* t : pictures_) t->countedBy_ = nullptr;
}

size_t TextureCache::bytesHeld() const { return held_ + pictureBytes_; }

void TextureCache::insert(const std::string& file, Texture* t) {
    lru_.push_back(file);
    byName_[file] = Entry{t, std::prev(lru_.end())};
    held_ += t->bytes();
}

namespace {
void say(const std::string& line, bool isProblem) {
    if (isProblem) problem("%s", line.c_str());
    else log("%s", line.c_str());
}
}  // namespace

void TextureCache::fail(const std::string& file, std::string line, bool isProblem, bool ahead) {
    failed_.insert(file);
    if (ahead) untold_[file] = {std::move(line), isProblem};
    else say(line, isProblem);
}

Texture* TextureCache::finishOne(const std::string& file, const std::string* bytes, Image* decoded, bool decodedOk,
                                 bool ahead, const Shade* shade) {
    if (!bytes) {
        fail(file, "Image \"" + file + "\" not found", true, ahead);
        return nullptr;
    }
    Image local;
    if (!decoded) {
        decodedOk = device_ && device_->decode(*bytes, local) && !local.empty();
        decoded = &local;
    }
    if (!decodedOk) {
        fail(file, "Image \"" + file + "\" is corrupt or not a picture", true, ahead);
        return nullptr;
    }
    void* handle = device_->upload(*decoded);
    if (!handle) {
        fail(file, "Image \"" + file + "\" could not be uploaded (" + std::to_string(decoded->width) + "x" +
                       std::to_string(decoded->height) + ")", false, ahead);
        return nullptr;
    }
    auto* t = new Texture();  // the cache's reference
    t->width_ = decoded->width;
    t->height_ = decoded->height;
    t->file_ = file;
    t->handle_ = handle;
    t->device_ = device_;
    Shade looked;
    if (!shade) {
        looked.one = isOneColour(*decoded, looked.rgba);
        shade = &looked;
    }
    if (shade->one) {
        const uint8_t* c = shade->rgba;
        t->oneColour_ = true;
        t->colour_ = {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f, c[3] / 255.0f};
    }
    insert(file, t);
    return t;
}

Texture* TextureCache::get(const std::string& file) {
    auto it = byName_.find(file);
    if (it != byName_.end()) {
        lru_.splice(lru_.end(), lru_, it->second.lruPos);  // now the most recent
        return it->second.texture;
    }
    if (failed_.count(file)) {
        if (auto u = untold_.find(file); u != untold_.end()) {  // a preload's failure, first asked for now
            say(u->second.first, u->second.second);
            untold_.erase(u);
        }
        return nullptr;
    }
    if (!device_) {
        log("Image \"%s\" cannot be loaded: no renderer", file.c_str());
        failed_.insert(file);
        return nullptr;
    }
    if (workers_) {
        std::unique_lock<std::mutex> lock(workers_->m);
        auto job = workers_->jobs.find(file);
        if (job != workers_->jobs.end()) {
            Workers::Job* j = job->second;
            workers_->decodeNow(j, lock);  // not behind the queue ahead of it
            workers_->done.wait(lock, [j] { return j->finished; });
            workers_->takeOut(j);
            lock.unlock();
            std::string none;
            Texture* t = finishOne(file, j->found ? &none : nullptr, &j->image, j->decoded, false, &j->shade);
            delete j;
            return t;
        }
    }
    if (!hasContext() || !context().files) {
        log("Image \"%s\" cannot be loaded: no packaged files", file.c_str());
        failed_.insert(file);
        return nullptr;
    }
    std::optional<std::string> bytes = context().files->read(file);
    return finishOne(file, bytes ? &*bytes : nullptr, nullptr, false);
}

bool TextureCache::isPreloading(const std::string& file) const {
    if (!workers_) return false;
    std::lock_guard<std::mutex> lock(workers_->m);
    return workers_->jobs.count(file) > 0;
}

void TextureCache::startDecoder() {
    if (workers_ || !device_ || !hasContext() || !context().files) return;
    workers_ = new Workers();
    workers_->device = device_;
    workers_->files = context().files;
    for (unsigned i = 0; i < (sliced_ ? 0 : kDecoders); ++i)
        workers_->threads.emplace_back([w = workers_] { w->run(); });
}

void TextureCache::preload(const std::vector<std::string>& files) {
    startDecoder();
    if (!workers_) return;
    // The jobs are made here, beside a decoder that may be busy with an earlier batch; the
    // queue takes the whole batch under one short lock.
    std::vector<Workers::Job*> batch;
    batch.reserve(files.size());
    for (const std::string& f : files) {
        if (f.empty() || byName_.count(f) || failed_.count(f)) continue;
        auto [it, isNew] = workers_->jobs.try_emplace(f, nullptr);
        if (!isNew) continue;
        it->second = new Workers::Job();
        it->second->file = f;
        batch.push_back(it->second);
    }
    if (batch.empty()) return;
    workers_->asked.insert(workers_->asked.end(), batch.begin(), batch.end());
    std::lock_guard<std::mutex> lock(workers_->m);
    workers_->queue.insert(workers_->queue.end(), batch.begin(), batch.end());
}

void TextureCache::workInSlices(double seconds) {
    if (workers_ && !workers_->threads.empty()) {
        log("TextureCache: the preload workers are already running; slices are not taken up");
        return;
    }
    sliced_ = true;
    sliceSeconds_ = seconds < 0 ? 0 : seconds;
}

size_t TextureCache::pendingPreloads() const {
    if (!workers_) return 0;
    std::lock_guard<std::mutex> lock(workers_->m);
    return workers_->jobs.size();
}

void TextureCache::pausePreloads(bool paused, OnItsWay onItsWay) {
    paused_ = paused;
    onItsWay_ = paused ? std::move(onItsWay) : nullptr;
}

size_t TextureCache::heldPreloads() const {
    if (!workers_ || !sliced_ || !paused_) return 0;
    std::lock_guard<std::mutex> lock(workers_->m);
    if (!onItsWay_) return workers_->queue.size();
    return size_t(std::count_if(workers_->queue.begin(), workers_->queue.end(),
                                [this](const Workers::Job* j) { return onItsWay_(j->file); }));
}

int TextureCache::finishPreloads(bool wait, size_t maxBytes) {
    if (!workers_) return 0;
    Workers& w = *workers_;
    std::vector<Workers::Job*> ready;
    {
        // One lock a frame, unless the call decodes a slice itself.
        std::unique_lock<std::mutex> lock(w.m);
        // The frame is drawn: the decoder may take up what it queued.
        if (!sliced_ && !w.queue.empty() && !w.started) {
            w.started = true;
            w.work.notify_all();
        }
        w.handOverUploaded();
        if (sliced_ || wait) {
            lock.unlock();
            // A call that waits decodes the queue itself, beside the decoder.
            if (wait) w.slice(-1);
            else if (!paused_) w.slice(sliceSeconds_);
            else if (onItsWay_) w.slice(sliceSeconds_, onItsWay_);
            lock.lock();
        }
        if (wait) w.done.wait(lock, [&w] { return w.finished == w.jobs.size(); });
        // The slice: decoded pictures that fit in maxBytes together, or a larger one alone,
        // the first asked for first. The walk ends past the last one decoded.
        size_t bytes = 0, seen = 0;
        for (auto it = w.asked.begin(); it != w.asked.end() && seen < w.finished && (ready.empty() || bytes < maxBytes);) {
            Workers::Job* j = *it;
            if (!j->finished) {
                ++it;
                continue;
            }
            ++seen;
            const size_t size = j->image.rgba.size();
            if (!ready.empty() && size > maxBytes - bytes) {
                ++it;
                continue;
            }
            bytes += size;
            ready.push_back(j);
            w.jobs.erase(j->file);
            it = w.asked.erase(it);
        }
        w.finished -= ready.size();
    }
    int added = 0;
    std::string none;
    for (Workers::Job* j : ready) {
        if (!byName_.count(j->file) && !failed_.count(j->file))
            added += finishOne(j->file, j->found ? &none : nullptr, &j->image, j->decoded, true, &j->shade) ? 1 : 0;
    }
    w.uploaded = std::move(ready);  // freed once the next call hands them over
    return added;
}

void TextureCache::trim() {
    for (auto it = lru_.begin(); it != lru_.end() && bytesHeld() > budget_;) {
        auto e = byName_.find(*it);
        Texture* t = e->second.texture;
        if (t->referenceCount() > 1) {  // a node (or an animation) still shows it
            ++it;
            continue;
        }
        held_ -= t->bytes();
        byName_.erase(e);
        it = lru_.erase(it);
        t->release();
    }
}

void TextureCache::clear() {
    for (auto& kv : byName_) kv.second.texture->release();
    byName_.clear();
    lru_.clear();
    held_ = 0;
    failed_.clear();
    untold_.clear();
}

}  // namespace eng
