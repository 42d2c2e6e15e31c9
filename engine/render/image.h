// A picture in memory: RGBA, 8 bits a channel, straight alpha, top row first.
#pragma once
#include <cstdint>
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

}  // namespace eng
