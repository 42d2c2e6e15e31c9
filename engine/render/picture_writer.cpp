// The picture writer: PNG files encoded and written on a worker thread, and the gallery's
// dated copies.
#include "engine/render/picture_writer.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace eng {

struct PictureWriter::Impl {
    std::mutex m;
    std::condition_variable work, idle, room;
    std::deque<std::pair<Image, std::string>> queue;
    std::vector<std::string> messages;  // for the main thread's log
    bool busy = false;
    bool stopping = false;
    std::atomic<int> writes{0}, failures{0}, replaced{0};
    std::thread thread;

    void run() {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            work.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;  // stopping, and every queued picture written
            auto job = std::move(queue.front());
            queue.pop_front();
            busy = true;
            room.notify_all();
            lock.unlock();
            std::string why;
            bool ok = savePng(job.first, job.second, why);
            lock.lock();
            busy = false;
            if (ok) {
                ++writes;
            } else {
                ++failures;
                messages.push_back("Could not save picture \"" + job.second + "\": " + why);
            }
            idle.notify_all();
        }
    }
};

PictureWriter::PictureWriter() : impl_(new Impl()) {
    impl_->thread = std::thread([i = impl_] { i->run(); });
}

PictureWriter::~PictureWriter() {
    {
        std::lock_guard<std::mutex> lock(impl_->m);
        impl_->stopping = true;
    }
    impl_->work.notify_all();
    impl_->thread.join();
    delete impl_;
}

void PictureWriter::keepCopiesIn(Gallery g) {
    gallery_ = std::move(g);
    named_.clear();
}

std::string PictureWriter::galleryName() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(gallery_.dir, ec);
    std::time_t now = gallery_.now ? gallery_.now() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H.%M.%S", &local);
    std::string base = gallery_.dir + "/" + gallery_.title + " " + stamp;
    std::string path = base + ".png";
    // A name given out earlier may still be in the queue, not yet on disk.
    for (int n = 2; named_.count(path) || fs::exists(path, ec); ++n) path = base + " (" + std::to_string(n) + ").png";
    named_.insert(path);
    return path;
}

void PictureWriter::save(const Image& img, const std::string& path) {
    if (!gallery_.dir.empty()) {
        std::string copy = galleryName();
        write(img, copy);
        log("Picture kept in %s", copy.c_str());
    }
    write(img, path);
}

void PictureWriter::write(Image img, const std::string& path) {
    {
        std::unique_lock<std::mutex> lock(impl_->m);
        auto& q = impl_->queue;
        for (auto& job : q) {
            if (job.second != path) continue;
            job.first = std::move(img);
            ++impl_->replaced;
            return;  // the worker is already told
        }
        impl_->room.wait(lock, [&] { return q.size() < kMaxWaiting; });
        q.emplace_back(std::move(img), path);
    }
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
        lines.swap(impl_->messages);
    }
    for (const std::string& l : lines) problem("%s", l.c_str());
}

int PictureWriter::failures() const { return impl_->failures.load(); }
int PictureWriter::writes() const { return impl_->writes.load(); }
int PictureWriter::replaced() const { return impl_->replaced.load(); }

}  // namespace eng
