// A picture in memory: RGBA, 8 bits a channel, straight alpha, top row first.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
    bool empty() const { return width <= 0 || height <= 0; }
    const uint8_t* pixel(int x, int y) const { return &rgba[(size_t(y) * width + x) * 4]; }
};

// True when every pixel of `img` is the same (and the picture is not empty); `rgba` then
// holds that pixel.
bool isOneColour(const Image& img, uint8_t rgba[4]);

// PNG with alpha, our own encoder on zlib. Empty string on failure.
std::string encodePng(const Image& img);
// Encodes and writes `path` atomically. False on failure, with `why` saying what went wrong
// and the system's reason ("cannot create the file (Read-only file system)").
bool savePng(const Image& img, const std::string& path, std::string& why);

// The same encoding a band of rows at a time, for a frame loop without worker threads. The
// encoder reads `img` as it goes: it must stay alive and unchanged until done().
class PngEncoder {
public:
    explicit PngEncoder(const Image& img);
    ~PngEncoder();
    PngEncoder(const PngEncoder&) = delete;
    PngEncoder& operator=(const PngEncoder&) = delete;
    // Encodes the next `rows` rows (at least one); after the last row, ends the file. True
    // once done (finished or failed).
    bool step(int rows);
    bool done() const { return finished_ || failed_; }
    int rowsDone() const { return nextRow_; }
    // The finished file; empty when the picture could not be encoded (or is not done yet).
    std::string take();

private:
    struct Stream;
    const Image& img_;
    std::unique_ptr<Stream> stream_;
    std::string filtered_, packed_, png_;
    int nextRow_ = 0;
    bool finished_ = false, failed_ = false;
};

}  // namespace eng
