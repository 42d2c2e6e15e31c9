// The picture writer: PNG files encoded and written on a worker thread (or in slices between
// frames), and the gallery's dated copies.
#include "engine/render/picture_writer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/render/picture_reading.h"

namespace eng {

namespace {

// Rows a slice encodes at the least (about 3 KB of pixels each at the design width).
constexpr int kSliceRows = 32;

struct Job {
    Image image;
    std::string path;
    bool galleryCopy = false;
};

}  // namespace

struct PictureWriter::Impl {
    std::mutex m;
    std::condition_variable work, idle, room;
    std::deque<Job> queue;
    std::vector<std::string> messages;  // for the main thread's log
    std::vector<std::string> kept;      // gallery copies written, for the main thread
    bool busy = false;
    bool stopping = false;
    std::atomic<int> writes{0}, failures{0}, replaced{0};
    std::thread thread;
    std::unique_ptr<PngEncoder> encoder;  // in slices: the front job's, under way
    std::function<void()> allWritten;

    // Writes an encoded job; false (and why) when it could not.
    static bool store(const Job& job, const std::string& png, std::string& why) {
        if (png.empty()) {
            why = "the picture could not be encoded";
            return false;
        }
        return writeFileAtomically(job.path, png, &why);
    }
    // What became of a job (under the lock, where there is a worker).
    void record(const Job& job, bool ok, const std::string& why) {
        if (ok) {
            ++writes;
            if (job.galleryCopy) kept.push_back(job.path);
        } else {
            ++failures;
            messages.push_back("Could not save picture \"" + job.path + "\": " + why);
        }
    }

    void run() {
        std::unique_lock<std::mutex> lock(m);
        for (;;) {
            work.wait(lock, [this] { return stopping || !queue.empty(); });
            if (queue.empty()) return;  // stopping, and every queued picture written
            Job job = std::move(queue.front());
            queue.pop_front();
            busy = true;
            room.notify_all();
            lock.unlock();
            std::string why;
            bool ok = store(job, encodePng(job.image), why);
            job.image = Image();  // its buffer freed before the queue counts as written
            lock.lock();
            record(job, ok, why);
            if (queue.empty() && allWritten) {
                lock.unlock();
                allWritten();
                lock.lock();
            }
            busy = false;
            idle.notify_all();
        }
    }

    // In slices: the next band of the front picture; true when that finished it.
    bool band() {
        if (!encoder) encoder = std::make_unique<PngEncoder>(queue.front().image);
        if (!encoder->step(kSliceRows)) return false;
        std::string why;
        bool ok = store(queue.front(), encoder->take(), why);
        record(queue.front(), ok, why);
        encoder.reset();
        queue.pop_front();
        if (queue.empty() && allWritten) allWritten();
        return true;
    }
    // In slices: bands of the queue until `seconds` have gone (0: one band, < 0: all).
    void slice(double seconds) {
        if (queue.empty()) return;  // most frames: no clock to read (a call into the page)
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        while (!queue.empty()) {
            band();
            if (seconds >= 0 && std::chrono::duration<double>(Clock::now() - start).count() >= seconds) return;
        }
    }
};

PictureWriter::PictureWriter() : impl_(new Impl()) {}

PictureWriter::~PictureWriter() {
    readBack(true);
    if (sliced_) {
        impl_->slice(-1);
    } else if (impl_->thread.joinable()) {
        {
            std::lock_guard<std::mutex> lock(impl_->m);
            impl_->stopping = true;
        }
        impl_->work.notify_all();
        impl_->thread.join();
    }
    delete impl_;
}

void PictureWriter::keepCopiesIn(Gallery g) {
    gallery_ = std::move(g);
    named_.clear();
}

void PictureWriter::onAllWritten(std::function<void()> done) {
    std::lock_guard<std::mutex> lock(impl_->m);
    impl_->allWritten = std::move(done);
}

void PictureWriter::workInSlices(double seconds) {
    if (impl_->thread.joinable()) {
        log("PictureWriter: the worker thread is already running; slices are not taken up");
        return;
    }
    sliced_ = true;
    sliceSeconds_ = seconds < 0 ? 0 : seconds;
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
        queue(img, copy, true);
        log("Picture kept in %s", copy.c_str());
    }
    write(img, path);
}

void PictureWriter::write(Image img, const std::string& path) {
    for (size_t i = 0; i < reading_.size(); ++i)
        if (reading_[i].path == path) {  // an older picture still being read back
            reading_.erase(reading_.begin() + long(i));
            ++impl_->replaced;
            break;
        }
    queue(std::move(img), path, false);
}

void PictureWriter::save(std::shared_ptr<PictureReading> reading, const std::string& path) {
    if (!reading) return;
    if (reading->done() && !reading->picture().empty()) {
        save(reading->picture(), path);
        return;
    }
    if (!gallery_.dir.empty()) {
        std::string copy = galleryName();
        reading_.push_back({reading, copy, true, true});
        log("Picture kept in %s", copy.c_str());
    }
    for (Reading& r : reading_) {
        if (r.path != path) continue;
        r = {reading, path, false, true};  // only the newest of a file is written
        ++impl_->replaced;
        return;
    }
    reading_.push_back({reading, path, false, true});
}

void PictureWriter::readBack(bool all) {
    std::set<PictureReading*> stepped;  // one band a poll, however many files wait for it
    for (Reading& r : reading_) {
        if (all) {
            r.picture->finish();
        } else if (r.fresh) {
            r.fresh = false;
            stepped.insert(r.picture.get());
        } else if (stepped.insert(r.picture.get()).second) {
            r.picture->step();
        }
    }
    for (size_t i = 0; i < reading_.size();) {
        Reading& r = reading_[i];
        if (!r.picture->done()) {
            ++i;
            continue;
        }
        if (!r.picture->picture().empty()) {
            queue(r.picture->picture(), r.path, r.galleryCopy);
        } else {
            std::lock_guard<std::mutex> lock(impl_->m);
            ++impl_->failures;
            impl_->messages.push_back("Could not save picture \"" + r.path + "\": the renderer could not give it back");
        }
        reading_.erase(reading_.begin() + long(i));
    }
}

void PictureWriter::queue(Image img, const std::string& path, bool galleryCopy) {
    {
        std::unique_lock<std::mutex> lock(impl_->m);
        auto& q = impl_->queue;
        // In slices the front picture may be under way: its image is the encoder's.
        for (auto job = q.begin() + (sliced_ && impl_->encoder ? 1 : 0); job != q.end(); ++job) {
            if (job->path != path) continue;
            job->image = std::move(img);
            ++impl_->replaced;
            return;  // the worker is already told
        }
        if (sliced_) {
            auto waiting = [&] { return q.size() - (impl_->encoder ? 1 : 0); };
            while (waiting() >= kMaxWaiting) impl_->band();
        } else {
            impl_->room.wait(lock, [&] { return q.size() < kMaxWaiting; });
        }
        q.push_back(Job{std::move(img), path, galleryCopy});
    }
    if (sliced_) return;
    if (!impl_->thread.joinable()) impl_->thread = std::thread([i = impl_] { i->run(); });
    impl_->work.notify_one();
}

void PictureWriter::flush() {
    readBack(true);
    if (sliced_) {
        impl_->slice(-1);
    } else {
        std::unique_lock<std::mutex> lock(impl_->m);
        impl_->idle.wait(lock, [this] { return impl_->queue.empty() && !impl_->busy; });
    }
    report();
}

void PictureWriter::poll() {
    readBack(false);
    if (sliced_) impl_->slice(sliceSeconds_);
    report();
}

void PictureWriter::report() {
    std::vector<std::string> lines, kept;
    {
        std::lock_guard<std::mutex> lock(impl_->m);
        lines.swap(impl_->messages);
        kept.swap(impl_->kept);
    }
    for (const std::string& l : lines) problem("%s", l.c_str());
    if (kept_)
        for (const std::string& k : kept) kept_(k);
}

int PictureWriter::pending() const {
    std::lock_guard<std::mutex> lock(impl_->m);
    return int(reading_.size() + impl_->queue.size()) + (impl_->busy ? 1 : 0);
}

int PictureWriter::failures() const { return impl_->failures.load(); }
int PictureWriter::writes() const { return impl_->writes.load(); }
int PictureWriter::replaced() const { return impl_->replaced.load(); }

}  // namespace eng
