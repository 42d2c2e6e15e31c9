// The particle description loader: both modes, every property, blend functions, embedded
// pictures, and descriptions that are broken in every way we could think of.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/particles/description.h"

using eng::BlendMode;
using eng::ParticleDescription;

namespace {

// Joins the pairs into a property list in the order given, with each key escaped by nothing and
// each value pasted in as raw XML. That is why a test can pass "<true/>" or "<dict/>" where the
// helpers below would build a plain number or string.
std::string plist(const std::vector<std::pair<std::string, std::string>>& entries) {
    std::string s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
    for (auto& [k, v] : entries) s += "<key>" + k + "</key>" + v + "\n";
    return s + "</dict>\n</plist>\n";
}
// std::to_string writes six decimals and no exponent, so 0.125 becomes <real>0.125000</real>.
// Cases that need exponents, signs, nan or inf therefore spell out their element by hand.
std::string real(double v) { return "<real>" + std::to_string(v) + "</real>"; }
std::string integer(int v) { return "<integer>" + std::to_string(v) + "</integer>"; }
std::string str(const std::string& v) { return "<string>" + v + "</string>"; }

// For text that must load. A failure is recorded along with the loader's reason, but the test
// carries on with a default description, so the field checks that follow may fail as well. Text
// that must be refused goes to eng::parseParticleDescription directly.
ParticleDescription parse(const std::string& text) {
    std::string err;
    auto d = eng::parseParticleDescription(text, &err);
    EXPECT_TRUE(d.has_value()) << err;
    return d.value_or(ParticleDescription{});
}

std::string base64(const std::string& in) {
    static const char* t = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than two bytes.
    for (; i + 2 < in.size(); i += 3) {
        // The casts stop bytes of 0x80 and above from sign-extending and spilling over their
        // neighbours. With them v stays within 24 bits, so v >> 18 is at most 63 and needs no
        // mask.
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8 | (unsigned char)in[i + 2];
        out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], t[v & 63]};
    }
    // One byte is left over: it fills two characters and the rest is padding. "A" is 0x41, so v is
    // 0x410000, both six-bit groups are 16, and the result is "QQ==".
    if (i + 1 == in.size()) {
        unsigned v = (unsigned char)in[i] << 16;
        out += {t[v >> 18], t[(v >> 12) & 63], '=', '='};
    } else if (i + 2 == in.size()) {
        unsigned v = (unsigned char)in[i] << 16 | (unsigned char)in[i + 1] << 8;
        out += {t[v >> 18], t[(v >> 12) & 63], t[(v >> 6) & 63], '='};
    }
    return out;
}

// windowBits 15 + 16 writes a gzip member, 15 a zlib stream.
std::string compress(const std::string& in, int windowBits) {
    // Zeroed fields make zlib use its default allocator; deflateInit2 reads them, so they must be
    // set before it is called.
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // deflateBound needs the initialised stream, because its answer depends on the settings and
    // the wrapper. A buffer of that size lets a single Z_FINISH call write the whole stream.
    std::string out(deflateBound(&z, uLong(in.size())) + 32, '\0');
    z.next_in = (Bytef*)in.data();
    z.avail_in = uInt(in.size());
    z.next_out = (Bytef*)out.data();
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    // Cuts the buffer down to the bytes really written; leftover zeros would otherwise follow the
    // stream as trailing data.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

}  // namespace

TEST(ParticleLoader, GravityModeReadsEveryProperty) {
    ParticleDescription d = parse(plist({
        {"emitterType", real(0)}, {"maxParticles", real(120)}, {"duration", real(0.5)},
        {"particleLifespan", real(2)}, {"particleLifespanVariance", real(0.25)},
        {"angle", real(45)}, {"angleVariance", real(10)}, {"speed", real(150)}, {"speedVariance", real(30)},
        {"gravityx", real(5)}, {"gravityy", real(-300)},
        {"radialAcceleration", real(12)}, {"radialAccelVariance", real(3)},
        {"tangentialAcceleration", real(-7)}, {"tangentialAccelVariance", real(2)},
        {"sourcePositionVariancex", real(40)}, {"sourcePositionVariancey", real(20)},
        {"startParticleSize", real(32)}, {"startParticleSizeVariance", real(4)},
        {"finishParticleSize", real(8)}, {"finishParticleSizeVariance", real(2)},
        {"rotationStart", real(10)}, {"rotationStartVariance", real(5)},
        {"rotationEnd", real(180)}, {"rotationEndVariance", real(15)},
        {"startColorRed", real(1)}, {"startColorGreen", real(0.5)}, {"startColorBlue", real(0.25)}, {"startColorAlpha", real(0.75)},
        {"startColorVarianceRed", real(0.1)}, {"startColorVarianceGreen", real(0.2)}, {"startColorVarianceBlue", real(0.3)}, {"startColorVarianceAlpha", real(0.4)},
        {"finishColorRed", real(0)}, {"finishColorGreen", real(0.125)}, {"finishColorBlue", real(1)}, {"finishColorAlpha", real(0)},
        {"finishColorVarianceRed", real(0.05)}, {"finishColorVarianceAlpha", real(0.5)},
        {"textureFileName", str("star.png")}, {"blendFuncSource", integer(770)}, {"blendFuncDestination", integer(1)},
    }));
    // The mode arrives here as a real 0, while the radius test sends an integer 1, so both number
    // elements are covered for emitterType.
    EXPECT_EQ(d.mode, ParticleDescription::Gravity);
    EXPECT_EQ(d.maxParticles, 120);
    EXPECT_FLOAT_EQ(d.duration, 0.5f);
    EXPECT_FLOAT_EQ(d.life, 2);
    EXPECT_FLOAT_EQ(d.lifeVariance, 0.25f);
    EXPECT_FLOAT_EQ(d.angle, 45);
    EXPECT_FLOAT_EQ(d.angleVariance, 10);
    EXPECT_FLOAT_EQ(d.speed, 150);
    EXPECT_FLOAT_EQ(d.speedVariance, 30);
    EXPECT_FLOAT_EQ(d.gravity.x, 5);
    EXPECT_FLOAT_EQ(d.gravity.y, -300);
    EXPECT_FLOAT_EQ(d.radialAccel, 12);
    EXPECT_FLOAT_EQ(d.radialAccelVariance, 3);
    EXPECT_FLOAT_EQ(d.tangentialAccel, -7);
    EXPECT_FLOAT_EQ(d.tangentialAccelVariance, 2);
    EXPECT_FLOAT_EQ(d.sourcePositionVariance.x, 40);
    EXPECT_FLOAT_EQ(d.sourcePositionVariance.y, 20);
    EXPECT_FLOAT_EQ(d.startSize, 32);
    EXPECT_FLOAT_EQ(d.startSizeVariance, 4);
    EXPECT_FLOAT_EQ(d.endSize, 8);
    EXPECT_FLOAT_EQ(d.endSizeVariance, 2);
    EXPECT_FLOAT_EQ(d.startSpin, 10);
    EXPECT_FLOAT_EQ(d.startSpinVariance, 5);
    EXPECT_FLOAT_EQ(d.endSpin, 180);
    EXPECT_FLOAT_EQ(d.endSpinVariance, 15);
    EXPECT_FLOAT_EQ(d.startColor.r, 1);
    EXPECT_FLOAT_EQ(d.startColor.g, 0.5f);
    EXPECT_FLOAT_EQ(d.startColor.b, 0.25f);
    EXPECT_FLOAT_EQ(d.startColor.a, 0.75f);
    EXPECT_FLOAT_EQ(d.startColorVariance.r, 0.1f);
    EXPECT_FLOAT_EQ(d.startColorVariance.a, 0.4f);
    EXPECT_FLOAT_EQ(d.endColor.g, 0.125f);
    EXPECT_FLOAT_EQ(d.endColor.b, 1);
    EXPECT_FLOAT_EQ(d.endColor.a, 0);
    EXPECT_FLOAT_EQ(d.endColorVariance.r, 0.05f);
    // The finish variance for green is left out of the list above, so this checks that a missing
    // channel reads as 0 while its red and alpha neighbours are set.
    EXPECT_FLOAT_EQ(d.endColorVariance.g, 0);
    EXPECT_FLOAT_EQ(d.endColorVariance.a, 0.5f);
    EXPECT_EQ(d.textureFileName, "star.png");
    // blend() works the mode out from the source and destination numbers together, here 770 and 1.
    EXPECT_EQ(d.blend(), BlendMode::Additive);
    // The pool refills over one life: 120 particles every 2 s.
    EXPECT_FLOAT_EQ(d.emissionRate, 60);
}

TEST(ParticleLoader, RadiusModeReadsItsCircleAndTurn) {
    ParticleDescription d = parse(plist({
        {"emitterType", integer(1)}, {"maxRadius", real(200)}, {"maxRadiusVariance", real(20)},
        {"minRadius", real(10)}, {"minRadiusVariance", real(5)},
        {"rotatePerSecond", real(90)}, {"rotatePerSecondVariance", real(30)},
    }));
    EXPECT_EQ(d.mode, ParticleDescription::Radius);
    EXPECT_FLOAT_EQ(d.maxRadius, 200);
    EXPECT_FLOAT_EQ(d.maxRadiusVariance, 20);
    EXPECT_FLOAT_EQ(d.minRadius, 10);
    EXPECT_FLOAT_EQ(d.minRadiusVariance, 5);
    EXPECT_FLOAT_EQ(d.rotatePerSecond, 90);
    EXPECT_FLOAT_EQ(d.rotatePerSecondVariance, 30);
}

TEST(ParticleLoader, MissingKeysTakeDefaults) {
    ParticleDescription d = parse(plist({{"textureFileName", str("a.png")}}));
    // A default-built description supplies the expected count and life, so changing those defaults
    // does not break this test. The values written out as literals below are pinned on purpose.
    ParticleDescription def;
    EXPECT_EQ(d.mode, ParticleDescription::Gravity);
    EXPECT_EQ(d.maxParticles, def.maxParticles);
    EXPECT_EQ(d.duration, -1);
    EXPECT_EQ(d.endSize, -1);  // the end size follows the start size
    EXPECT_FLOAT_EQ(d.startColor.a, 1);
    EXPECT_EQ(d.blend(), BlendMode::Alpha);
    EXPECT_TRUE(d.textureImageData.empty());
    // The rate is derived even when neither the count nor the life is given, from the same count
    // over life rule as in the gravity test.
    EXPECT_FLOAT_EQ(d.emissionRate, def.maxParticles / def.life);
}

TEST(ParticleLoader, ValueTypesAndOddSpellings) {
    // Integers, reals in strings, booleans, whitespace, exponent notation, leading plus.
    ParticleDescription d = parse(plist({
        {"maxParticles", integer(7)}, {"duration", str(" 1.5 ")}, {"emitterType", "<true/>"},
        {"speed", "<real>\n 2.5e2 \n</real>"}, {"angle", "<real>+30</real>"},
    }));
    EXPECT_EQ(d.maxParticles, 7);
    EXPECT_FLOAT_EQ(d.duration, 1.5f);
    // <true/> counts as 1, which selects radius mode.
    EXPECT_EQ(d.mode, ParticleDescription::Radius);
    EXPECT_FLOAT_EQ(d.speed, 250);
    EXPECT_FLOAT_EQ(d.angle, 30);
}

TEST(ParticleLoader, HostileNumbersAreClampedOrIgnored) {
    struct Case {
        const char* key;
        std::string value;
        // A pointer to member lets one table check different fields. It fits float members only,
        // so the integer maxParticles has a test of its own.
        float ParticleDescription::*field;
        float expected;
    };
    // Numbers outside a field's range move to its nearest limit: a life of 1e30 becomes 1e4 and a
    // speed of -inf becomes -1e6. 1e999 is too large for a double and still ends at the upper
    // limit. Negative durations and finish sizes all become -1, so -3 and -0.5 both read as that
    // one marker. Values with no usable number give a fixed result instead: 1 for a nan life, 0
    // for a speed of "fast", 90 for an angle holding a dict.
    const std::vector<Case> cases = {
        {"particleLifespan", "<real>nan</real>", &ParticleDescription::life, 1},
        {"particleLifespan", "<real>-5</real>", &ParticleDescription::life, 0},
        {"particleLifespan", "<real>1e30</real>", &ParticleDescription::life, 1e4f},
        {"speed", "<real>inf</real>", &ParticleDescription::speed, 1e6f},
        {"speed", "<real>-inf</real>", &ParticleDescription::speed, -1e6f},
        {"speed", "<real>fast</real>", &ParticleDescription::speed, 0},
        {"speed", "<real></real>", &ParticleDescription::speed, 0},
        {"duration", "<real>-3</real>", &ParticleDescription::duration, -1},
        {"duration", "<real>1e999</real>", &ParticleDescription::duration, 1e6f},
        {"startParticleSize", "<real>-10</real>", &ParticleDescription::startSize, 0},
        {"finishParticleSize", "<real>-0.5</real>", &ParticleDescription::endSize, -1},
        {"angle", "<dict/>", &ParticleDescription::angle, 90},
    };
    for (const Case& c : cases) {
        // Each case gets a list of its own, and parse expects a description, so one bad number
        // must not make the loader refuse the whole text.
        ParticleDescription d = parse(plist({{c.key, c.value}}));
        EXPECT_FLOAT_EQ(d.*c.field, c.expected) << c.key << " = " << c.value;
        // Matters most for the life of -5, which is clamped to 0 and would make count over life a
        // division by zero.
        EXPECT_TRUE(std::isfinite(d.emissionRate)) << c.key;
    }
}

TEST(ParticleLoader, ParticleCountIsCapped) {
    // The cap is 5000 at the top and 0 at the bottom; a negative count does not wrap or fall back
    // to the default.
    EXPECT_EQ(parse(plist({{"maxParticles", real(1e9)}})).maxParticles, 5000);
    EXPECT_EQ(parse(plist({{"maxParticles", real(-4)}})).maxParticles, 0);
    // A zero life would ask for an endless rate; it stays finite.
    ParticleDescription d = parse(plist({{"maxParticles", real(5000)}, {"particleLifespan", real(0)}}));
    EXPECT_TRUE(std::isfinite(d.emissionRate));
}

TEST(ParticleLoader, BlendFunctionsMapToBlendModes) {
    struct Case { int src, dst; BlendMode mode; };
    // Both numbers count: 770 and 1 as source give different modes with 771, yet the same mode
    // with 1. A pair the loader does not know, such as 123/456, falls back to Alpha.
    const Case cases[] = {
        {770, 771, BlendMode::Alpha},    {1, 771, BlendMode::Premultiplied},
        {770, 1, BlendMode::Additive},   {1, 1, BlendMode::Additive},
        {774, 0, BlendMode::Multiply},   {0, 768, BlendMode::Multiply},
        {123, 456, BlendMode::Alpha},
    };
    for (const Case& c : cases) {
        ParticleDescription d = parse(plist({{"blendFuncSource", integer(c.src)}, {"blendFuncDestination", integer(c.dst)}}));
        EXPECT_EQ(d.blend(), c.mode) << c.src << "/" << c.dst;
    }
}

TEST(ParticleLoader, MalformedTextGivesNoDescriptionAndAReason) {
    // A dict without entries is refused too, although one with a single key loads. The last text
    // passes its length, 7 + 1 + 6 = 14, because a string built from the bare literal would stop
    // at the zero byte.
    const std::vector<std::string> bad = {
        "",
        "not xml at all",
        "<plist><dict><key>speed</key><real>3</real>",  // cut short
        "<plist><array/></plist>",
        "<plist><dict></dict></plist>",
        "<html><body>404</body></html>",
        std::string("<plist>\0<dict>", 14),
    };
    for (const std::string& text : bad) {
        // Declared inside the loop so that a reason left by an earlier text cannot satisfy the
        // check.
        std::string err;
        EXPECT_FALSE(eng::parseParticleDescription(text, &err).has_value()) << text;
        EXPECT_FALSE(err.empty()) << text;
    }
}

TEST(ParticleLoader, KeysWithoutValuesAreSkipped) {
    // A key followed by another key has no value; the next pair still reads.
    ParticleDescription d = parse("<plist><dict><key>speed</key><key>angle</key><real>12</real><key>life</key></dict></plist>");
    // Speed must stay 0: the 12 belongs to the nearest key before it. The unmatched key at the end
    // of the dict must not spoil the text either.
    EXPECT_FLOAT_EQ(d.speed, 0);
    EXPECT_FLOAT_EQ(d.angle, 12);
}

TEST(ParticleLoader, EmbeddedDataDecodesGzipAndZlib) {
    // Starts with a byte above 0x7f, so the round trip also covers bytes that are negative as
    // plain char.
    std::string payload = "\x89PNG pretend picture bytes, long enough to be worth compressing......";
    for (int bits : {15 + 16, 15}) {
        auto out = eng::decodeEmbeddedData(base64(compress(payload, bits)));
        ASSERT_TRUE(out.has_value()) << bits;
        EXPECT_EQ(*out, payload);
    }
    // Line breaks inside the base64 text are common in these files.
    std::string wrapped = base64(compress(payload, 31));
    // Position 10 lies inside a group of four characters, so the decoder has to skip whitespace
    // before it groups them.
    wrapped.insert(10, "\n\t");
    ASSERT_TRUE(eng::decodeEmbeddedData(wrapped).has_value());
}

TEST(ParticleLoader, BrokenEmbeddedDataGivesNothing) {
    std::string gz = compress(std::string(5000, 'x'), 31);
    // Each entry breaks a different stage. The plain text is valid base64 but not a compressed
    // stream, the halved stream must not yield its partial output, and the "*" shows that foreign
    // characters are refused, not skipped as line breaks are.
    const std::vector<std::string> bad = {
        "",
        "!!!!",
        base64("plain text, not compressed"),
        base64(gz.substr(0, gz.size() / 2)),  // truncated stream
        base64(gz).substr(0, 5) + "*" + base64(gz).substr(5),
        "QQ=QQ",  // data after padding
    };
    for (const std::string& b : bad) EXPECT_FALSE(eng::decodeEmbeddedData(b).has_value()) << b;
}

TEST(ParticleLoader, EmbeddedDataDoesNotInflateWithoutBound) {
    // 40 MB of zeros compress to a few tens of kilobytes; decoding refuses to blow up.
    std::string gz = compress(std::string(40u << 20, '\0'), 31);
    // The stream itself is complete and valid, so only its unpacked size can be the reason for
    // refusal. The test fixes no exact limit, just that 40 MB is beyond it.
    EXPECT_FALSE(eng::decodeEmbeddedData(base64(gz)).has_value());
}
