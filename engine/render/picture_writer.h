// Writes PNG pictures off the frame loop, and keeps a dated copy of every saved picture in a
// gallery folder where the platform has one (the desktop's pictures folder).
#pragma once
#include <ctime>
#include <functional>
#include <set>
#include <string>

#include "engine/render/image.h"

namespace eng {

class PictureWriter {
public:
    // The gallery: every picture given to save() is also kept there as
    // "<title> YYYY-MM-DD HH.MM.SS.png" (local time), with " (2)", " (3)", ... when that name
    // is taken, so that a new picture never replaces an earlier one.
    struct Gallery {
        std::string dir;    // created when missing; "" keeps no copies
        std::string title;  // the first words of every name
        std::function<std::time_t()> now;  // the wall clock; null: std::time
    };

    // Starts the worker thread.
    PictureWriter();
    // Writes what is still queued, then stops the worker.
    ~PictureWriter();
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    void keepCopiesIn(Gallery g);
    const Gallery& gallery() const { return gallery_; }

    // A picture the player saves: written to `path`, and a dated copy into the gallery when
    // there is one (one log line names the copy). Returns at once.
    void save(const Image& img, const std::string& path);
    // Encodes and writes atomically on the worker thread; a failure is logged by poll(). A
    // picture still waiting for the same path is replaced (only the newest of a file is
    // written), and when kMaxWaiting pictures of other files wait, the call waits for the
    // worker: the queue never outgrows the worker, however fast the game asks.
    static constexpr size_t kMaxWaiting = 4;
    void write(Image img, const std::string& path);
    // Waits for every queued write, then polls.
    void flush();
    // Main thread: logs what the worker reported (the runtime calls it after every frame).
    void poll();
    int failures() const;
    int writes() const;    // pictures written
    int replaced() const;  // pictures dropped for a newer one of the same file

private:
    std::string galleryName();
    struct Impl;
    Impl* impl_;
    Gallery gallery_;
    std::set<std::string> named_;  // gallery names given out, written or still queued
};

}  // namespace eng
