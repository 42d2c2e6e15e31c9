// Our own PNG encoder on zlib: 8-bit RGBA, one IDAT chunk, rows filtered by their left
// neighbour.
#include <zlib.h>

#include "engine/core/files.h"
#include "engine/render/image.h"

namespace eng {

namespace {

void put32(std::string& out, uint32_t v) {
    out.push_back(char(v >> 24));
    out.push_back(char(v >> 16));
    out.push_back(char(v >> 8));
    out.push_back(char(v));
}

void chunk(std::string& out, const char type[4], const std::string& data) {
    put32(out, uint32_t(data.size()));
    size_t start = out.size();
    out.append(type, 4);
    out += data;
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(out.data() + start), uInt(out.size() - start));
    put32(out, uint32_t(crc));
}

}  // namespace

std::string encodePng(const Image& img) {
    if (img.empty() || img.width > 32768 || img.height > 32768) return {};
    const size_t row = size_t(img.width) * 4;
    if (img.rgba.size() < row * size_t(img.height)) return {};

    // Filter type 1 (Sub) on every row: cheap, and much smaller than no filter for art.
    std::string raw;
    raw.resize((row + 1) * size_t(img.height));
    for (int y = 0; y < img.height; ++y) {
        const uint8_t* src = img.rgba.data() + row * size_t(y);
        char* dst = &raw[(row + 1) * size_t(y)];
        dst[0] = 1;
        for (size_t i = 0; i < row; ++i) dst[i + 1] = char(uint8_t(src[i] - (i >= 4 ? src[i - 4] : 0)));
    }
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(&packed[0]), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  uLong(raw.size()), 6) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    put32(ihdr, uint32_t(img.width));
    put32(ihdr, uint32_t(img.height));
    ihdr += char(8);  // bits per channel
    ihdr += char(6);  // RGBA
    ihdr += char(0);  // deflate
    ihdr += char(0);  // adaptive filtering
    ihdr += char(0);  // no interlace
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", std::string());
    return out;
}

bool savePng(const Image& img, const std::string& path, std::string& why) {
    std::string png = encodePng(img);
    if (png.empty()) {
        why = "the picture could not be encoded";
        return false;
    }
    return writeFileAtomically(path, png, &why);
}

}  // namespace eng
