// Our own PNG encoder on zlib: 8-bit RGBA, one IDAT chunk, rows filtered by their left
// neighbour; in one call, or a band of rows at a time.
#include <zlib.h>

#include <algorithm>

#include "engine/core/files.h"
#include "engine/render/image.h"

namespace eng {

namespace {

// Most significant byte first, as PNG wants its lengths, sizes and checksums: 258 is appended as
// the bytes 0, 0, 1, 2.
void put32(std::string& out, uint32_t v) {
    out.push_back(char(v >> 24));
    out.push_back(char(v >> 16));
    out.push_back(char(v >> 8));
    out.push_back(char(v));
}

// The length counts `data` alone, while the checksum covers the type and the data, so `start` is
// taken after the length is written. An empty chunk still gets a checksum, over its four type
// bytes.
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

struct PngEncoder::Stream {
    z_stream z{};
    // Set only once deflateInit has succeeded, so that the destructor never ends a stream that was
    // not begun.
    bool open = false;
    ~Stream() {
        if (open) deflateEnd(&z);
    }
};

PngEncoder::PngEncoder(const Image& img) : img_(img), stream_(std::make_unique<Stream>()) {
    const size_t row = size_t(img.width) * 4;
    // A picture refused here leaves take() an empty string, which is how callers learn of it. The
    // size limits also keep a filtered row, at most 131073 bytes, well within zlib's uInt.
    if (img.empty() || img.width > 32768 || img.height > 32768 || img.rgba.size() < row * size_t(img.height)) {
        failed_ = true;
        return;
    }
    if (deflateInit(&stream_->z, 6) != Z_OK) {
        failed_ = true;
        return;
    }
    stream_->open = true;
    // One byte more than the pixels: each row starts with its filter type.
    filtered_.resize(row + 1);
}

PngEncoder::~PngEncoder() = default;

// True means there is nothing more to do, which includes failure; only take() tells the two apart.
bool PngEncoder::step(int rows) {
    if (done()) return true;
    z_stream& z = stream_->z;
    const size_t row = size_t(img_.width) * 4;
    char buffer[16384];
    // Deflates what z holds (with `flush`), appending everything it writes to packed_.
    auto pump = [&](int flush) {
        int r = Z_OK;
        do {
            z.next_out = reinterpret_cast<Bytef*>(buffer);
            z.avail_out = sizeof buffer;
            r = deflate(&z, flush);
            if (r == Z_STREAM_ERROR) return false;
            packed_.append(buffer, sizeof buffer - z.avail_out);
        } while (z.avail_out == 0 || (flush == Z_FINISH && r != Z_STREAM_END));
        return true;
    };
    // At least one row a call, so that a loop over step() ends even when `rows` is 0 or negative.
    for (int n = std::max(rows, 1); n > 0 && nextRow_ < img_.height; --n, ++nextRow_) {
        // Filter type 1 (Sub) on every row: cheap, and much smaller than no filter for art.
        const uint8_t* src = img_.rgba.data() + row * size_t(nextRow_);
        filtered_[0] = 1;
        // Differences wrap modulo 256: 3 after a left neighbour of 250 is stored as 9, and 250 + 9
        // gives 3 again. The first pixel has no neighbour and is stored as it is.
        for (size_t i = 0; i < row; ++i) filtered_[i + 1] = char(uint8_t(src[i] - (i >= 4 ? src[i - 4] : 0)));
        z.next_in = reinterpret_cast<Bytef*>(filtered_.data());
        z.avail_in = uInt(filtered_.size());
        if (!pump(Z_NO_FLUSH)) {
            failed_ = true;
            return true;
        }
    }
    if (nextRow_ < img_.height) return false;
    if (!pump(Z_FINISH)) {
        failed_ = true;
        return true;
    }
    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    put32(ihdr, uint32_t(img_.width));
    put32(ihdr, uint32_t(img_.height));
    ihdr += char(8);  // bits per channel
    ihdr += char(6);  // RGBA
    ihdr += char(0);  // deflate
    ihdr += char(0);  // adaptive filtering
    ihdr += char(0);  // no interlace
    chunk(out, "IHDR", ihdr);
    chunk(out, "IDAT", packed_);
    chunk(out, "IEND", std::string());
    png_ = std::move(out);
    packed_.clear();
    finished_ = true;
    return true;
}

// Hands the file over once: the swap leaves `png_` empty, so a second call returns an empty
// string.
std::string PngEncoder::take() {
    std::string out;
    if (finished_ && !failed_) out.swap(png_);
    return out;
}

std::string encodePng(const Image& img) {
    PngEncoder e(img);
    e.step(img.height);
    return e.take();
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
