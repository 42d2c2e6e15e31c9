// Writing and reading the settings file's text form (no I/O here, so the fuzzer can drive it).
#include "engine/services/settings_format.h"

#include <cstdint>
#include <cstdio>

namespace eng {

// Turns a map of integers into checksummed text and back. formatSettingsText writes the header,
// the entries and then a checksum over all the bytes before it; parseSettingsText tests the
// checksum line first and only then reads the header and entries. Both directions share the
// header, the checksum prefix, the checksum function and the rule for which key bytes are escaped,
// so changing one of these makes files already saved unreadable or read differently.
const char* const kSettingsHeader = "moonfeast-settings 1";

namespace {

// An array, not a pointer, because the parser takes its length with sizeof.
const char kChecksumPrefix[] = "checksum ";
const char kHex[] = "0123456789abcdef";

// Bytes that stand for themselves inside a key.
bool plainKeyByte(unsigned char c) { return c > 0x20 && c < 0x7f && c != '%' && c != '='; }

// Takes both cases, so a key escape may be written %3D or %3d; -1 marks a character that is no hex
// digit.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

void appendKey(std::string& out, const std::string& key) {
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 0x7f. '=' (0x3d) becomes "%3d"
    // and a space "%20".
    for (unsigned char c : key) {
        if (plainKeyByte(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
}

bool decodeKey(const char* p, size_t n, std::string& key) {
    key.clear();
    for (size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(p[i]);
        if (c == '%') {
            // Both digits must lie inside the key: "%41" has n = 3 and passes, "%4" has n = 2 and
            // is refused.
            if (i + 2 >= n) return false;
            int hi = hexValue(p[i + 1]), lo = hexValue(p[i + 2]);
            if (hi < 0 || lo < 0) return false;
            key += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else if (plainKeyByte(c)) {
            key += static_cast<char>(c);
        } else {
            return false;
        }
    }
    return true;
}

// A decimal 32-bit signed integer, nothing else.
bool decodeValue(const char* p, size_t n, int& value) {
    size_t i = 0;
    bool negative = false;
    if (i < n && p[i] == '-') {
        negative = true;
        ++i;
    }
    // Refuses "" and a lone "-". Ten digits are enough for any 32-bit value and keep `v` far from
    // overflowing 64 bits.
    if (i == n || n - i > 10) return false;
    int64_t v = 0;
    for (; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return false;
        v = v * 10 + (p[i] - '0');
    }
    // The sign is applied before the range test, so "-2147483648" passes while "2147483648" does
    // not.
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

// Drops entries already read, so a refused text never leaves a half-filled map.
bool fail(std::map<std::string, int>& out, std::string* why, const char* reason) {
    out.clear();
    if (why) *why = reason;
    return false;
}

}  // namespace

unsigned long settingsChecksum(const char* data, size_t n) {
    static uint32_t table[256];
    // The initialiser of a static local runs once, even with several threads calling, so the table
    // is complete before its first use.
    static bool ready = [] {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        return true;
    }();
    (void)ready;
    // Starting from all ones makes leading zero bytes count. With n = 0 the final XOR gives 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) crc = table[(crc ^ static_cast<unsigned char>(data[i])) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string formatSettingsText(const std::map<std::string, int>& values) {
    std::string out = kSettingsHeader;
    out += '\n';
    for (const auto& [key, value] : values) {
        appendKey(out, key);
        out += '=';
        out += std::to_string(value);
        out += '\n';
    }
    char line[32];
    // Runs before `line` is appended, so the sum covers the header and entries with their
    // newlines. The padding to eight digits is required by the parser; the line takes 19 bytes
    // with its NUL.
    std::snprintf(line, sizeof line, "%s%08lx\n", kChecksumPrefix, settingsChecksum(out.data(), out.size()));
    out += line;
    return out;
}

bool parseSettingsText(const std::string& text, std::map<std::string, int>& out, std::string* why) {
    out.clear();
    // Also keeps the size() - 2 below from wrapping around for a single byte.
    if (text.size() < 2) return fail(out, why, "the file is empty");
    if (text.back() != '\n') return fail(out, why, "the file ends in the middle of a line");

    // The last line is the checksum of everything before it.
    size_t lastStart = text.rfind('\n', text.size() - 2);
    // With no earlier newline the checksum line is the whole text. Such a text, "checksum
    // 00000000", matches the sum of zero bytes and is refused later for its missing header.
    lastStart = (lastStart == std::string::npos) ? 0 : lastStart + 1;
    const size_t prefixLen = sizeof kChecksumPrefix - 1;
    const size_t lastLen = text.size() - 1 - lastStart;
    // The length must be exactly 9 + 8 = 17 characters, so trailing spaces or extra digits are
    // refused.
    if (lastLen != prefixLen + 8 || text.compare(lastStart, prefixLen, kChecksumPrefix) != 0)
        return fail(out, why, "the checksum line is missing");
    unsigned long stored = 0;
    for (size_t i = lastStart + prefixLen; i < text.size() - 1; ++i) {
        int h = hexValue(text[i]);
        // The writer emits lower case only, so capitals are refused here although hexValue accepts
        // them.
        if (h < 0 || (text[i] >= 'A' && text[i] <= 'F')) return fail(out, why, "the checksum line is malformed");
        stored = stored * 16 + static_cast<unsigned long>(h);
    }
    if (stored != settingsChecksum(text.data(), lastStart)) return fail(out, why, "the checksum does not match");

    // The header, then one entry per line.
    const std::string header = std::string(kSettingsHeader) + '\n';
    if (lastStart < header.size() || text.compare(0, header.size(), header) != 0)
        return fail(out, why, "the header line is missing");
    size_t pos = header.size();
    std::string key;
    while (pos < lastStart) {
        size_t end = text.find('\n', pos);  // always found before lastStart
        size_t eq = text.find('=', pos);
        // The search for '=' can run on into a later line, hence the comparison with `end`. The
        // first '=' is the separator, since keys escape theirs; a second one falls into the value
        // and fails there.
        if (eq == std::string::npos || eq > end) return fail(out, why, "an entry has no '='");
        int value = 0;
        if (!decodeKey(text.data() + pos, eq - pos, key)) return fail(out, why, "an entry's key is malformed");
        if (!decodeValue(text.data() + eq + 1, end - eq - 1, value)) return fail(out, why, "an entry's value is not a 32-bit integer");
        // Compares decoded keys, so "A=1" and "%41=2" count as the same key twice.
        if (!out.emplace(key, value).second) return fail(out, why, "a key appears twice");
        pos = end + 1;
    }
    if (why) why->clear();
    return true;
}

}  // namespace eng
