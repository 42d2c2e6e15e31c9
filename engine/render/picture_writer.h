// Writes PNG pictures off the frame loop, and keeps a dated copy of every saved picture in a
// gallery folder where the platform has one (the desktop's pictures folder). Off the frame
// loop means a worker thread, or, where the platform has no threads (a browser), slices of
// the encoding done between frames. A capture still in the renderer is read back first, a
// band of rows a frame.
#pragma once
#include <ctime>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/render/image.h"

namespace eng {

class PictureReading;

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

    // The worker thread starts with the first write.
    PictureWriter();
    // Writes what is still queued, then stops the worker.
    ~PictureWriter();
    PictureWriter(const PictureWriter&) = delete;
    PictureWriter& operator=(const PictureWriter&) = delete;

    void keepCopiesIn(Gallery g);
    // Called on the main thread (from poll) with the path of each gallery copy once it is
    // written; a browser offers it as a download. Null: nothing is told.
    void onKept(std::function<void(const std::string& path)> kept) { kept_ = std::move(kept); }
    // Called each time every queued picture has been written, once the pictures' buffers are
    // freed: on the worker thread before flush() returns (in slices, from the call that wrote
    // the last one), and it must not call the writer back. Null: nothing is told. Set before
    // the first write.
    void onAllWritten(std::function<void()> done);
    // No worker thread: each poll() encodes about `seconds` of the queue (at least a band of
    // rows; 0: exactly one band) and writes each file as it is finished. For a platform
    // without threads; set before the first write.
    void workInSlices(double seconds);
    bool inSlices() const { return sliced_; }
    const Gallery& gallery() const { return gallery_; }

    // A picture the player saves: written to `path`, and a dated copy into the gallery when
    // there is one (one log line names the copy). Returns at once.
    void save(const Image& img, const std::string& path);
    // The same for a capture still on its way back from the renderer: poll() reads a band of
    // its rows a frame (none in the frame that drew it, whose drawing is still under way) and
    // saves the picture once it is whole, however soon its capture's screen has gone. One
    // that cannot be read back is a failed save; a newer one for the same path replaces it.
    void save(std::shared_ptr<PictureReading> reading, const std::string& path);
    // Encodes and writes atomically off the frame loop; a failure is logged by poll(). A
    // picture still waiting for the same path is replaced (only the newest of a file is
    // written), and when kMaxWaiting pictures of other files wait, the call waits for the
    // worker (in slices: finishes the oldest itself): the queue never outgrows the writing,
    // however fast the game asks.
    static constexpr size_t kMaxWaiting = 4;
    void write(Image img, const std::string& path);
    // Reads what is still being read back, waits for (in slices: does) every queued write,
    // then polls.
    void flush();
    // Main thread, after every frame (the runtime calls it): in slices, the next slice of
    // work; then logs what was reported and tells the gallery of the copies written.
    void poll();
    // Pictures being read back, queued or being written.
    int pending() const;
    // Saves still waiting for their picture to be read back.
    int readingBack() const { return int(reading_.size()); }
    int failures() const;
    int writes() const;    // pictures written
    int replaced() const;  // pictures dropped for a newer one of the same file

private:
    std::string galleryName();
    void queue(Image img, const std::string& path, bool galleryCopy);
    void report();
    // Reads the next band of every capture being read back (`all`: all of them), and queues
    // the pictures that are whole.
    void readBack(bool all);
    struct Reading {
        std::shared_ptr<PictureReading> picture;
        std::string path;
        bool galleryCopy;
        bool fresh;  // handed over in this frame
    };
    std::vector<Reading> reading_;  // main thread only, in the order they were saved
    struct Impl;
    Impl* impl_;
    std::function<void(const std::string&)> kept_;
    bool sliced_ = false;
    double sliceSeconds_ = 0;
    Gallery gallery_;
    std::set<std::string> named_;  // gallery names given out, written or still queued
};

}  // namespace eng
