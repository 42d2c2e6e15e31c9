// Fuzzes a particle burst's embedded texture past its inflation: the input is the picture as
// it comes out of the inflater. It is wrapped the way descriptions carry it (deflated with a
// gzip or a zlib header, or stored as it is, by the input's length; then base64) and decoded
// the game's way: base64, inflate, the renderer's picture decoder. The inflated bytes must be
// the input again, and a picture that decodes must be whole.
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "engine/backends/sdl/render_device.h"
#include "engine/particles/description.h"

namespace {

std::string deflated(const std::string& in, bool gzip) {
    z_stream z;
    std::memset(&z, 0, sizeof z);
    if (deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY) != Z_OK) std::abort();
    std::string out(deflateBound(&z, uLong(in.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = uInt(out.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END) std::abort();
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

std::string base64(const std::string& in) {
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    for (; i + 3 <= in.size(); i += 3) {
        uint32_t v = uint32_t(uint8_t(in[i])) << 16 | uint32_t(uint8_t(in[i + 1])) << 8 | uint8_t(in[i + 2]);
        for (int k = 3; k >= 0; --k) out += kDigits[(v >> (6 * k)) & 63];
    }
    if (size_t rest = in.size() - i) {
        uint32_t v = uint32_t(uint8_t(in[i])) << 16 | (rest == 2 ? uint32_t(uint8_t(in[i + 1])) << 8 : 0);
        out += kDigits[(v >> 18) & 63];
        out += kDigits[(v >> 12) & 63];
        out += rest == 2 ? kDigits[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

eng::RenderDevice& device() {
    static std::unique_ptr<eng::RenderDevice> d = eng::SdlRenderDevice::createSoftware(16, 16);
    if (!d) std::abort();
    return *d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > (1u << 20)) return 0;
    const std::string picture(reinterpret_cast<const char*>(data), size);
    const int framing = int(size % 3);  // 0: gzip, 1: zlib, 2: stored as it is
    const std::string text = base64(framing == 2 ? picture : deflated(picture, framing == 0));

    auto inflated = eng::decodeEmbeddedData(text);
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    const bool stored_png = size >= 8 && std::memcmp(data, kPng, 8) == 0;
    if (framing != 2 || stored_png) {
        if (!inflated || *inflated != picture) std::abort();  // the inflater gives back what went in
    }

    eng::Image img;
    if (eng::decodeEmbeddedPicture(text, device(), img)) {
        if (img.width <= 0 || img.height <= 0 || img.rgba.size() != size_t(img.width) * size_t(img.height) * 4)
            std::abort();
    } else if (!img.empty()) {
        std::abort();  // a refusal leaves no picture behind
    }
    return 0;
}
