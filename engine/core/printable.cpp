// Escaping outside text for one-line messages.
#include "engine/core/printable.h"

#include <cstdint>
#include <cstdio>

namespace eng {

namespace {

// The length of the well-formed UTF-8 sequence starting at `i` (2 to 4), or 0.
size_t utf8Sequence(std::string_view s, size_t i) {
    const auto byte = [&](size_t k) { return uint8_t(s[k]); };
    const uint8_t b = byte(i);
    size_t n = 0;
    uint32_t lowest = 0;
    if (b >= 0xC2 && b <= 0xDF) n = 2, lowest = 0x80;
    else if (b >= 0xE0 && b <= 0xEF) n = 3, lowest = 0x800;
    else if (b >= 0xF0 && b <= 0xF4) n = 4, lowest = 0x10000;
    else return 0;
    if (i + n > s.size()) return 0;
    uint32_t cp = b & (0x7F >> n);
    for (size_t k = 1; k < n; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    if (cp < lowest || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    // The C1 controls (U+0080 to U+009F) move a terminal's cursor as the C0 ones do.
    if (cp >= 0x80 && cp <= 0x9F) return 0;
    return n;
}

}  // namespace

std::string printable(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const uint8_t b = uint8_t(s[i]);
        if (b >= 0x20 && b < 0x7F) {
            if (b == '\\') out += '\\';
            out += char(b);
            ++i;
        } else if (size_t n = b >= 0x80 ? utf8Sequence(s, i) : 0) {
            out.append(s.substr(i, n));
            i += n;
        } else {
            if (b == '\n') out += "\\n";
            else if (b == '\r') out += "\\r";
            else if (b == '\t') out += "\\t";
            else {
                char hex[5];
                std::snprintf(hex, sizeof hex, "\\x%02X", b);
                out += hex;
            }
            ++i;
        }
    }
    return out;
}

}  // namespace eng
