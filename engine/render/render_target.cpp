// The render target (offscreen capture of a node tree) and the picture writer that saves
// PNG files off the frame loop.
#include "engine/render/render_target.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/context.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/device.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace eng {

// --- RenderTarget ---------------------------------------------------------------------

RenderTarget* RenderTarget::create(int width, int height) { return makeAutoreleased<RenderTarget>(width, height); }

// Each side must be from 1 to 8192 pixels. The node's content size is the same as the pixel size,
// so one unit of the node is one pixel of the capture.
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

// Draws into a local image and replaces `picture_` only on success, so a failed capture leaves the
// earlier picture and its texture as they were.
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
    // The ancestors are not visited, so their opacity is multiplied in here: two parents at 128
    // give about 0.25. The root's own is not part of this product.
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
    // The texture shows the earlier capture; dropping it makes texture() upload the new picture
    // when next asked.
    texture_.reset();
    return true;
}

// Uploads on first use, so a capture that is only saved to a file costs no upload here. Null when
// nothing has been captured or the upload fails; after a failed upload the next call tries again.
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
    // A path without a leading slash is taken from the data folder, or from the current folder
    // when there is none: "a.png" becomes "./a.png".
    if (full.empty() || full[0] != '/') {
        std::string dir = hasContext() ? context().dataDir : std::string();
        full = (dir.empty() ? std::string(".") : dir) + "/" + path;
    }
    if (hasContext() && context().pictures) {
        // The writer gets a copy of its own, so this target can capture again while the file is
        // still being written. Without a writer, the encoding below holds up the caller.
        context().pictures->write(picture_, full);
        return;
    }
    std::string png = encodePng(picture_);
    if (png.empty() || !writeFileAtomically(full, png)) log("Could not save picture \"%s\"", full.c_str());
}

// --- PictureWriter --------------------------------------------------------------------

struct PictureWriter::Impl {
    // Guards the queue, the messages and both flags. The counters are atomic so that they can be
    // read without it.
    std::mutex m;
    std::condition_variable work, idle;
    std::deque<std::pair<Image, std::string>> queue;
    std::vector<std::string> messages;  // for the main thread's log
    // A job leaves the queue before it is written, so an empty queue alone does not mean that the
    // work is done; flush() checks this flag too.
    bool busy = false;
    bool stopping = false;
    std::atomic<int> writes{0}, failures{0};
    std::thread thread;

    void run() {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            work.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;  // stopping, and every queued picture written
            auto job = std::move(queue.front());
            queue.pop_front();
            busy = true;
            // Encoding and writing run unlocked, so that write() and poll() need not wait for a
            // whole picture.
            lock.unlock();
            std::string png = encodePng(job.first);
            bool ok = !png.empty() && writeFileAtomically(job.second, png);
            lock.lock();
            // Cleared under the same lock that records the result, so once flush() sees the worker
            // idle, the last failure's message is already there for poll().
            busy = false;
            if (ok) {
                ++writes;
            } else {
                ++failures;
                messages.push_back("Could not save picture \"" + job.second + "\"");
            }
            idle.notify_all();
        }
    }
};

PictureWriter::PictureWriter() : impl_(new Impl()) {
    // Started once `impl_` is complete; the thread holds the Impl pointer, not the writer.
    impl_->thread = std::thread([i = impl_] { i->run(); });
}

PictureWriter::~PictureWriter() {
    {
        std::lock_guard<std::mutex> lock(impl_->m);
        // Set under the lock: otherwise the worker could test the flag, miss the notification and
        // then sleep for good, and join() would never return. `impl_` is deleted only after the
        // join, since run() uses it until it returns.
        impl_->stopping = true;
    }
    impl_->work.notify_all();
    impl_->thread.join();
    delete impl_;
}

void PictureWriter::write(Image img, const std::string& path) {
    {
        std::lock_guard<std::mutex> lock(impl_->m);
        impl_->queue.emplace_back(std::move(img), path);
    }
    // Notified after the lock is released, so the woken worker does not at once block on it.
    impl_->work.notify_one();
}

void PictureWriter::flush() {
    {
        std::unique_lock<std::mutex> lock(impl_->m);
        impl_->idle.wait(lock, [this] { return impl_->queue.empty() && !impl_->busy; });
    }
    poll();
}

void PictureWriter::poll() {
    std::vector<std::string> lines;
    {
        std::lock_guard<std::mutex> lock(impl_->m);
        // Swapped out so that the logging happens without the lock, and each message is logged
        // once.
        lines.swap(impl_->messages);
    }
    for (const std::string& l : lines) log("%s", l.c_str());
}

int PictureWriter::failures() const { return impl_->failures.load(); }
int PictureWriter::writes() const { return impl_->writes.load(); }

}  // namespace eng
