// Reads particle descriptions (XML property lists) into ParticleDescription, defensively.
#include "engine/particles/description.h"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <pugixml.hpp>

#include "engine/render/device.h"

namespace eng {

namespace {

// Builds a ParticleDescription from property-list text and unpacks embedded textures.
// parseParticleDescription gathers the dictionary's pairs in Values, then reads the settings
// through num, str and readColor, which fall back to defaults, and numbers are clamped; a bad
// value thus does not fail the file, while broken XML or a missing or empty dictionary does. The
// embedded picture stays base64 text in the description until decodeEmbeddedPicture is called,
// which decodes the text, inflates it unless it is already a PNG, and hands the bytes to the
// device.
constexpr int kMaxParticlesCap = 5000;
constexpr size_t kMaxEmbeddedBytes = 32u << 20;  // an embedded picture never inflates past this

// Locale-independent number from a property-list value; nullopt when it is not a number.
std::optional<double> parseNumber(const char* s) {
    while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r') ++s;
    // from_chars accepts a leading '-' but no '+', so the plus is stepped over here.
    if (*s == '+') ++s;
    const char* end = s + std::strlen(s);
    while (end > s && (end[-1] == ' ' || end[-1] == '\t' || end[-1] == '\n' || end[-1] == '\r')) --end;
    double v = 0;
#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 170000
    // This libc++ (the browser build's) reads no floating point with from_chars: strtod in
    // the "C" locale the game never leaves, without the hexadecimal form from_chars refuses.
    std::string text(s, end);
    // Steps over a minus sign so that "-0x10" is refused like "0x10". For an empty string text[0]
    // is the terminator, so this reads nothing out of bounds.
    const char* t = text.c_str() + (text[0] == '-');
    if (t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) return std::nullopt;
    char* stop = nullptr;
    v = std::strtod(text.c_str(), &stop);
    if (stop == text.c_str()) return std::nullopt;
    return v;
#else
    auto r = std::from_chars(s, end, v);
    if (r.ec == std::errc::result_out_of_range) {
        // Beyond double: keep the sign and the magnitude's direction (huge or tiny).
        std::string digits(s, end);
        // from_chars leaves v untouched in this case, so strtod supplies the value: "1e999"
        // becomes infinity, which num() then clamps to its upper limit.
        return std::strtod(digits.c_str(), nullptr);
    }
    // Only the start has to be a number: "12px" reads as 12, "px" as no number.
    if (r.ec != std::errc() || r.ptr == s) return std::nullopt;
    return v;
#endif
}

// The key/value pairs of the top dictionary.
class Values {
public:
    // Stores a handle into the XML document, not a copy, so the document must outlive this object.
    // A repeated key keeps its last value.
    void put(const std::string& key, pugi::xml_node value) { map_[key] = value; }

    // A finite number clamped to [lo, hi]; the default when missing, not a number or NaN.
    float num(const char* key, float def, float lo, float hi) const {
        auto it = map_.find(key);
        if (it == map_.end()) return def;
        pugi::xml_node v = it->second;
        std::string type = v.name();
        std::optional<double> d;
        // Property lists write booleans as empty <true/> and <false/> elements, so the element's
        // name is the value.
        if (type == "true") d = 1;
        else if (type == "false") d = 0;
        else if (type == "real" || type == "integer" || type == "string") d = parseNumber(v.child_value());
        // NaN needs its own test: it compares false with both limits and would slip through the
        // clamp below. The default is returned as given, without clamping.
        if (!d || std::isnan(*d)) return def;
        double x = *d;
        if (x < lo) x = lo;
        if (x > hi) x = hi;
        return float(x);
    }
    std::string str(const char* key) const {
        auto it = map_.find(key);
        if (it == map_.end() || std::strcmp(it->second.name(), "string") != 0) return "";
        return it->second.child_value();
    }
    bool empty() const { return map_.empty(); }

private:
    std::map<std::string, pugi::xml_node> map_;
};

constexpr float kBig = 1e6f;     // positions, speeds, accelerations, angles
constexpr float kSize = 1e4f;    // particle sizes and radii
constexpr float kLife = 1e4f;    // seconds

ColorF readColor(const Values& v, const char* prefix, ColorF def) {
    auto one = [&](const char* channel, float d) {
        // Prefix "startColor" with channel "Red" reads the key "startColorRed". Each channel falls
        // back on its own, so a file may give only some of them.
        std::string key = std::string(prefix) + channel;
        return v.num(key.c_str(), d, -10, 10);
    };
    return {one("Red", def.r), one("Green", def.g), one("Blue", def.b), one("Alpha", def.a)};
}

// Takes the standard alphabet and the URL one, which has '-' and '_' in place of '+' and '/'.
int base64Value(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

std::optional<std::string> decodeBase64(const std::string& in) {
    std::string out;
    out.reserve(in.size() * 3 / 4);
    unsigned buffer = 0;
    int bits = 0;
    bool padding = false;
    for (unsigned char c : in) {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
        if (c == '=') { padding = true; continue; }
        int v = base64Value(c);
        if (v < 0 || padding) return std::nullopt;  // stray character, or data after padding
        // At most 12 bits are pending at once, so older ones may shift out at the top. "TWE="
        // yields 'M' after two characters and 'a' after three, with 2 spare bits left over.
        buffer = (buffer << 6) | unsigned(v);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(char((buffer >> bits) & 0xFF));
        }
    }
    // A last group of 4, 3 or 2 characters leaves 0, 2 or 4 bits, and 6 means a single one.
    // Missing '=' signs are accepted, since only the bits are counted.
    if (bits >= 6) return std::nullopt;  // a lone trailing character carries no whole byte
    return out;
}

std::optional<std::string> inflateAny(const std::string& in) {
    z_stream z;
    // The zeroed allocator fields make zlib use its own default allocation.
    std::memset(&z, 0, sizeof z);
    if (inflateInit2(&z, 15 + 32) != Z_OK) return std::nullopt;  // gzip or zlib header
    std::string out;
    char chunk[16384];
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = uInt(in.size());
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        z.next_out = reinterpret_cast<Bytef*>(chunk);
        z.avail_out = sizeof chunk;
        rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - z.avail_out);
        // Checked after each chunk, so the output passes the limit by at most one chunk before it
        // is dropped. Any rc other than Z_STREAM_END makes the test after the loop refuse the
        // result.
        if (out.size() > kMaxEmbeddedBytes) { rc = Z_MEM_ERROR; break; }
        // With all input used and room left in the chunk, another call could not get further. A
        // full chunk is different: more output may be waiting, so the loop goes on.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) { rc = Z_DATA_ERROR; break; }  // truncated
    }
    // Each way out of the loop is a break, not a return, so that the stream's memory is released
    // here.
    inflateEnd(&z);
    if (rc != Z_STREAM_END || out.empty()) return std::nullopt;
    return out;
}

}  // namespace

BlendMode ParticleDescription::blend() const {
    constexpr int ONE = 1, SRC_COLOR = 768, SRC_ALPHA = 770, ONE_MINUS_SRC_ALPHA = 771, DST_COLOR = 774;
    // 1 with 771 is premultiplied; any other source with 771 is plain alpha. Pairs that match none
    // of these tests, such as 1 with 0, fall back to Alpha at the end.
    if (blendDestination == ONE_MINUS_SRC_ALPHA) return blendSource == ONE ? BlendMode::Premultiplied : BlendMode::Alpha;
    if (blendDestination == ONE && (blendSource == SRC_ALPHA || blendSource == ONE)) return BlendMode::Additive;
    if ((blendSource == DST_COLOR && blendDestination == 0) || (blendSource == 0 && blendDestination == SRC_COLOR))
        return BlendMode::Multiply;
    return BlendMode::Alpha;
}

std::optional<ParticleDescription> parseParticleDescription(const std::string& text, std::string* error) {
    auto fail = [&](const char* why) -> std::optional<ParticleDescription> {
        if (error) *error = why;
        return std::nullopt;
    };
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size());
    if (!r) return fail("not well-formed XML");
    pugi::xml_node dict = doc.child("plist").child("dict");
    // Accepts a bare <dict> as the root too. A child of a missing node is itself a null node in
    // pugixml, so the chained lookup above needs no checks.
    if (!dict) dict = doc.child("dict");
    if (!dict) return fail("no property-list dictionary");

    Values v;
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node value = k.next_sibling();
        // When two keys follow each other the first has no value; it is skipped so that the second
        // is not taken for its value.
        if (value && std::strcmp(value.name(), "key") != 0) v.put(k.child_value(), value);
    }
    if (v.empty()) return fail("empty dictionary");

    ParticleDescription d;
    // The clamp comes first, so an emitterType above 1 also selects Radius.
    d.mode = v.num("emitterType", 0, 0, 1) >= 0.5f ? ParticleDescription::Radius : ParticleDescription::Gravity;
    d.maxParticles = int(v.num("maxParticles", float(d.maxParticles), 0, kMaxParticlesCap));
    d.duration = v.num("duration", d.duration, -1, kBig);
    // Folds every negative value into the one "for ever" mark: -0.5 becomes -1.
    if (d.duration < 0) d.duration = -1;
    // A life of 0 passes, which is why the rate below divides by at least 0.001. 100 particles
    // living 2 seconds give 50 a second.
    d.life = v.num("particleLifespan", d.life, 0, kLife);
    d.lifeVariance = v.num("particleLifespanVariance", 0, -kLife, kLife);
    d.angle = v.num("angle", d.angle, -kBig, kBig);
    d.angleVariance = v.num("angleVariance", 0, -kBig, kBig);
    d.speed = v.num("speed", 0, -kBig, kBig);
    d.speedVariance = v.num("speedVariance", 0, -kBig, kBig);
    d.gravity = {v.num("gravityx", 0, -kBig, kBig), v.num("gravityy", 0, -kBig, kBig)};
    d.radialAccel = v.num("radialAcceleration", 0, -kBig, kBig);
    d.radialAccelVariance = v.num("radialAccelVariance", 0, -kBig, kBig);
    d.tangentialAccel = v.num("tangentialAcceleration", 0, -kBig, kBig);
    d.tangentialAccelVariance = v.num("tangentialAccelVariance", 0, -kBig, kBig);
    d.sourcePositionVariance = {v.num("sourcePositionVariancex", 0, -kBig, kBig),
                                v.num("sourcePositionVariancey", 0, -kBig, kBig)};
    d.startSize = v.num("startParticleSize", d.startSize, 0, kSize);
    d.startSizeVariance = v.num("startParticleSizeVariance", 0, -kSize, kSize);
    d.endSize = v.num("finishParticleSize", d.endSize, -1, kSize);
    // Any negative size becomes the "same as start" mark, so the emitter gives such particles no
    // change of size.
    if (d.endSize < 0) d.endSize = -1;
    d.endSizeVariance = v.num("finishParticleSizeVariance", 0, -kSize, kSize);
    d.startSpin = v.num("rotationStart", 0, -kBig, kBig);
    d.startSpinVariance = v.num("rotationStartVariance", 0, -kBig, kBig);
    d.endSpin = v.num("rotationEnd", 0, -kBig, kBig);
    d.endSpinVariance = v.num("rotationEndVariance", 0, -kBig, kBig);
    d.startColor = readColor(v, "startColor", ColorF{1, 1, 1, 1});
    d.startColorVariance = readColor(v, "startColorVariance", ColorF{0, 0, 0, 0});
    d.endColor = readColor(v, "finishColor", ColorF{1, 1, 1, 1});
    d.endColorVariance = readColor(v, "finishColorVariance", ColorF{0, 0, 0, 0});
    d.maxRadius = v.num("maxRadius", 0, -kSize, kSize);
    d.maxRadiusVariance = v.num("maxRadiusVariance", 0, -kSize, kSize);
    d.minRadius = v.num("minRadius", 0, -kSize, kSize);
    d.minRadiusVariance = v.num("minRadiusVariance", 0, -kSize, kSize);
    d.rotatePerSecond = v.num("rotatePerSecond", 0, -kBig, kBig);
    d.rotatePerSecondVariance = v.num("rotatePerSecondVariance", 0, -kBig, kBig);
    d.textureFileName = v.str("textureFileName");
    d.textureImageData = v.str("textureImageData");
    d.blendSource = int(v.num("blendFuncSource", 770, 0, 0xFFFF));
    d.blendDestination = int(v.num("blendFuncDestination", 771, 0, 0xFFFF));
    // The format has no rate of its own: the emitter keeps its pool full over one life.
    d.emissionRate = float(d.maxParticles) / std::max(d.life, 0.001f);
    return d;
}

std::optional<std::string> decodeEmbeddedData(const std::string& base64) {
    auto raw = decodeBase64(base64);
    if (!raw || raw->empty()) return std::nullopt;
    static const char kPng[] = "\x89PNG\r\n\x1a\n";
    // The size is tested first so that memcmp does not read past the end of a short string.
    if (raw->size() >= 8 && std::memcmp(raw->data(), kPng, 8) == 0) return raw;  // stored uncompressed
    return inflateAny(*raw);
}

bool decodeEmbeddedPicture(const std::string& base64, RenderDevice& device, Image& out) {
    out = Image{};
    auto bytes = decodeEmbeddedData(base64);
    if (bytes && device.decode(*bytes, out) && !out.empty()) return true;
    // The decoder may have written to out before failing, so it is emptied again to keep the
    // promise of an empty picture on false.
    out = Image{};
    return false;
}

}  // namespace eng
