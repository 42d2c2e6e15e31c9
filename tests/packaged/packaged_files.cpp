// Every packaged image, sound and particle description the game names is there and decodes.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/particles/description.h"
#include "tests/packaged/packaged_names.h"

namespace {

using packaged::kDescriptions;
using packaged::Description;

// A file name, or a "%d" pattern filled with first..last.
struct Named {
    const char* pattern;
    // A first of 0 marks a plain name, so a numbered range has to start at 1 or higher.
    int first = 0, last = 0;
};

// The screens' images: main menu, activity selection, settings panels, dress-up, photo view,
// popup, makeup table, and the video-ad button that every screen carries.
const Named kImages[] = {
    {"video_ads_button.png"},
    {"main_bg.png"}, {"Character-1.png"}, {"Character-2.png"}, {"Play-Button.png"},
    {"Language_title_%d_starbloom.png", 1, 11},
    {"level_Background.png"}, {"Level-%d.png", 1, 4}, {"Level-Next.png"}, {"Level-Previous.png"},
    {"Home-Button.png"},
    {"Setting-Button.png"}, {"Menu-Button.png"}, {"More.png"}, {"Rate-Us.png"}, {"Sound-On.png"},
    {"Sound-Off.png"}, {"main_Share-Button.png"},
    {"Dress_I Pad Size.png"}, {"dress_Character.png"}, {"dress_Eye-White-Part.png"},
    {"Left-Eye-Ball.png"}, {"Right-Eye-Ball.png"}, {"Eye-Lash-1_Use.png"}, {"Eye-Shadow-8_Use.png"},
    {"Lips-1_Use.png"}, {"Blusher-1_Use.png"}, {"Side-Penal.png"},
    {"dress_up_next_button.png"}, {"dress_up_back_button.png"},
    {"Hair Button.png"}, {"Hair %d_Penal.png", 1, 10}, {"Hair-%d_Use.png", 1, 10},
    {"Dress button.png"}, {"Dress %d_Penal.png", 1, 10}, {"Dress %d_Use.png", 1, 10},
    {"Earing Button.png"}, {"Earing %d_Penal.png", 1, 10}, {"Earing-%d_Use.png", 1, 10},
    {"Neckless button.png"}, {"neckless_panel_%d.png", 1, 10}, {"Neckless-%d_Use.png", 1, 10},
    {"Braclate Button.png"}, {"Braclate %d_Penal.png", 1, 10}, {"Braclate %d_Use.png", 1, 10},
    {"Shoe_Buttoon.png"}, {"Shoe_panel_%d.png", 1, 10}, {"Shoe %d_use.png", 1, 10},
    {"Background-%d.png", 1, 5}, {"Bg-Change-Button.png"}, {"Camera-Button.png"},
    {"black_bg.png"}, {"IPhone_6S_Rose_Gold.png"}, {"Setting_close.png"}, {"FaceBook_sharing.png"},
    {"Twitter_sharing.png"},
    // the makeup table (its side panel, arrows and the hair, earring and necklace cards are the
    // wardrobe's, above)
    {"makeup_I-Pad-Size.png"}, {"Eye-White-Part.png"}, {"Eye-Ball.png"}, {"makeup_Character.png"},
    {"Bottom-Penall.png"}, {"down_panal_next_button.png"}, {"down_panal_back_button.png"},
    {"Lence-Tool-Penal.png"}, {"Lence %d_Penal.png", 1, 10}, {"Lence %d_Use.png", 1, 10},
    {"Comb-Tool-penal.png"}, {"makeupHair %d_Use.png", 1, 10},
    {"Eye-Lash-Tool-Penal.png"}, {"Eye Lash %d_Penal.png", 1, 10}, {"Eye Lash %d_Use.png", 1, 10},
    {"Eye-Shadow-Tool.png"}, {"Eye Shadow %d_Penal.png", 1, 10}, {"Eye Shadow %d_Use.png", 1, 10},
    {"Lipstick-Penal.png"}, {"Lip %d_Penal.png", 1, 10}, {"Lips %d_Use.png", 1, 10},
    {"Blusher-Tool-Penal.png"}, {"Blusher %d_Penal.png", 1, 10}, {"Blusher %d_Use.png", 1, 10},
    {"Earing-Tool-Penal.png"}, {"Earing %d_Use.png", 1, 10},
    {"Neckless-Tool-Penal.png"}, {"Neckless %d_Use.png", 1, 10},
};

// Chooses the checks a sound gets: effects and cheers must be short and faded, cheers also equally
// loud, loops and music seamless, and music within a range of lengths.
enum class Kind { Effect, Cheer, Loop, Music };
struct Sound {
    const char* name;
    Kind kind;
};
// The tests walk this table, so a sound gets the checks of its kind only once it is listed here.
const Sound kSounds[] = {
    {"click.mp3", Kind::Effect}, {"tap_sound.mp3", Kind::Effect}, {"play_btn.mp3", Kind::Effect},
    {"level_viewtap.mp3", Kind::Effect}, {"texture_change.mp3", Kind::Effect},
    {"Particle_sound.mp3", Kind::Effect}, {"camera_Click.wav", Kind::Effect},
    {"Cream_playing.mp3", Kind::Loop}, {"shower.mp3", Kind::Loop}, {"towel_playing.mp3", Kind::Loop},
    {"steam_playing.mp3", Kind::Loop},
    {"ohwow.mp3", Kind::Cheer}, {"pretty.mp3", Kind::Cheer}, {"Perfect.mp3", Kind::Cheer},
    {"cool.mp3", Kind::Cheer}, {"nice1.mp3", Kind::Cheer},
    {"Moonfeast.mp3", Kind::Music},
};

// Looked up in the XML itself, apart from what the parser accepts. The keys that depend on the
// emitter's mode are in the two lists below.
const char* const kRequiredKeys[] = {
    "emitterType", "maxParticles", "duration", "particleLifespan", "particleLifespanVariance",
    "angle", "angleVariance", "startParticleSize", "finishParticleSize",
    "startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha",
    "finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha",
    "sourcePositionVariancex", "sourcePositionVariancey", "blendFuncSource", "blendFuncDestination",
    "textureFileName",
};
const char* const kGravityKeys[] = {"speed", "speedVariance", "gravityx", "gravityy", "radialAcceleration",
                                    "tangentialAcceleration"};
const char* const kRadiusKeys[] = {"maxRadius", "minRadius", "rotatePerSecond"};

// A non-empty MF_RESOURCES wins over the folder fixed at build time. Set but empty, it counts as
// not set.
std::string resources() {
    const char* env = std::getenv("MF_RESOURCES");
    return env && *env ? env : MF_RESOURCES_DIR;
}

std::string pathOf(const std::string& name) { return resources() + "/" + name; }

// Tries to open the file for reading, so one that cannot be read counts as missing too.
bool exists(const std::string& name) {
    std::ifstream f(pathOf(name), std::ios::binary);
    return bool(f);
}

// Binary mode keeps the bytes as they are. A missing file gives an empty string, not an error.
std::string readFile(const std::string& name) {
    std::ifstream f(pathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// {"Level-%d.png", 1, 4} gives Level-1.png to Level-4.png, with both ends included. A plain name
// comes back as it is and never passes through snprintf.
std::vector<std::string> expand(const Named& n) {
    if (n.first == 0) return {n.pattern};
    std::vector<std::string> out;
    for (int i = n.first; i <= n.last; ++i) {
        char buf[256];
        // The pattern is the format string itself, so it must hold exactly one %d and no other
        // conversion.
        std::snprintf(buf, sizeof buf, n.pattern, i);
        out.push_back(buf);
    }
    return out;
}

std::vector<std::string> imageNames() {
    std::vector<std::string> out;
    for (const Named& n : kImages)
        for (auto& s : expand(n)) out.push_back(s);
    return out;
}

// Puts each name on its own quoted line, so that spaces inside a file name can be seen in the
// failure message.
std::string join(const std::vector<std::string>& v) {
    std::string s;
    for (auto& x : v) s += "\n  \"" + x + "\"";
    return s;
}

// ---------------------------------------------------------------- images

TEST(PackagedFiles, EveryNamedImageIsThereAndDecodes) {
    auto names = imageNames();
    // Checked before the total, because a name listed twice could make up for one that was lost.
    ASSERT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "a name is listed twice";
    // Must be changed along with kImages. The 270 are 25 patterns of ten, plus 11 titles, 4 levels
    // and 5 backgrounds.
    EXPECT_EQ(names.size(), 326u);  // 56 single names and 270 from patterns (titles 1-11, backgrounds 1-5)
    std::vector<std::string> missing, broken;
    for (auto& n : names) {
        // Missing and undecodable files are collected apart and reported after the loop, so one
        // run names them all.
        if (!exists(n)) { missing.push_back(n); continue; }
        SDL_Surface* s = IMG_Load(pathOf(n).c_str());
        if (!s || s->w <= 0 || s->h <= 0) broken.push_back(n + " (" + IMG_GetError() + ")");
        if (s) SDL_FreeSurface(s);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " images missing:" << join(missing);
    EXPECT_TRUE(broken.empty()) << broken.size() << " images do not decode:" << join(broken);
}

// ---------------------------------------------------------------- sounds

// Decoded mono 16-bit samples at 44.1 kHz, as the mixer would play them.
struct Decoded {
    std::vector<float> s;  // -1..1
    // Holds only for one channel at 44,100 samples a second, the format opened in SetUpTestSuite:
    // 88,200 samples are 2 seconds.
    double seconds() const { return s.size() / 44100.0; }
};

class PackagedSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The last argument, 0, leaves a driver that is already set in the environment alone.
        // Otherwise the dummy driver lets the tests run without a sound card.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        // The exact format, so the chunks below hold plain mono samples.
        ASSERT_EQ(Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 1, 1024, nullptr, 0), 0) << Mix_GetError();
    }
    static void TearDownTestSuite() {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // On failure it returns false with the reason in *why. On success there is at least one
    // sample, which lets callers use front() and back().
    static bool decode(const std::string& name, Decoded* out, std::string* why) {
        // The mixer converts the file to the format of the open device, so the device must be open
        // before this call.
        Mix_Chunk* c = Mix_LoadWAV(pathOf(name).c_str());
        if (!c) { *why = Mix_GetError(); return false; }
        auto* p = reinterpret_cast<const int16_t*>(c->abuf);
        // alen is in bytes and a mono sample takes two, so 88,200 bytes become 44,100 samples.
        out->s.resize(c->alen / 2);
        // Maps -32768 to exactly -1 and 32767 to just under 1.
        for (size_t i = 0; i < out->s.size(); ++i) out->s[i] = p[i] / 32768.0f;
        Mix_FreeChunk(c);
        if (out->s.empty()) { *why = "no samples"; return false; }
        return true;
    }
};

// Decibels relative to full scale: a peak of 0.5 gives about -6. The floor of 1e-9 makes silence
// -180 instead of minus infinity.
double peakDb(const std::vector<float>& s) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    return 20 * std::log10(std::max(m, 1e-9f));
}

// RMS of the loudest 100 ms: how loud the sound seems.
double loudnessDb(const std::vector<float>& s) {
    // 100 ms at 44.1 kHz.
    const size_t w = 4410;
    // Running sums of the squared samples: c[i] is the energy of the first i. The energy of a
    // window is then one subtraction, however long the window is.
    std::vector<double> c(s.size() + 1, 0);
    for (size_t i = 0; i < s.size(); ++i) c[i + 1] = c[i] + double(s[i]) * s[i];
    double best = 0;
    // A sound no longer than the window is averaged over its own length. The lower bound of 1
    // avoids a division by zero for an empty one.
    if (s.size() <= w) best = c.back() / std::max<size_t>(1, s.size());
    // Window starts are 64 samples apart, about 1.5 ms, which is close enough to find the loudest
    // place without trying each sample.
    for (size_t i = 0; i + w <= s.size(); i += 64) best = std::max(best, (c[i + w] - c[i]) / w);
    // The factor is 10, not 20, because this is a mean square: a steady 0.1 gives 0.01, or -20 dB.
    // Silence stops at -120.
    return 10 * std::log10(std::max(best, 1e-12));
}

// The caller must keep from + n within the samples and n above zero, as neither is checked here.
double rms(const std::vector<float>& s, size_t from, size_t n) {
    double e = 0;
    for (size_t i = from; i < from + n; ++i) e += double(s[i]) * s[i];
    return std::sqrt(e / n);
}

TEST_F(PackagedSounds, EverySoundIsThereAndDecodesThroughTheMixer) {
    std::vector<std::string> missing, broken;
    for (const Sound& snd : kSounds) {
        if (!exists(snd.name)) { missing.push_back(snd.name); continue; }
        Decoded d;
        std::string why;
        if (!decode(snd.name, &d, &why)) broken.push_back(std::string(snd.name) + " (" + why + ")");
    }
    // The tune is streamed as music, not loaded as an effect.
    if (exists("Moonfeast.mp3")) {
        // Loading as music takes another path through the mixer than Mix_LoadWAV, so the tune has
        // to pass both.
        Mix_Music* m = Mix_LoadMUS(pathOf("Moonfeast.mp3").c_str());
        if (!m) broken.push_back(std::string("Moonfeast.mp3 as music (") + Mix_GetError() + ")");
        else Mix_FreeMusic(m);
    }
    EXPECT_TRUE(missing.empty()) << "sounds missing:" << join(missing);
    EXPECT_TRUE(broken.empty()) << "sounds do not decode:" << join(broken);
    std::string wav = readFile("camera_Click.wav");
    // A WAV file starts with these four letters. A missing file reads as an empty string and fails
    // here as well.
    EXPECT_EQ(wav.substr(0, 4), "RIFF") << "camera_Click.wav must be a real WAV file";
}

// Measures each sound on its own first and keeps its loudness in a map, then compares the tune
// with the cheers and the cheers with one another.
TEST_F(PackagedSounds, CleanLevelledAndShort) {
    std::map<std::string, double> loud;
    for (const Sound& snd : kSounds) {
        Decoded d;
        std::string why;
        if (!exists(snd.name) || !decode(snd.name, &d, &why)) continue;  // reported above
        SCOPED_TRACE(snd.name);
        // -1 dB is an amplitude of about 0.89.
        EXPECT_LT(peakDb(d.s), -1.0) << "peaks must stay below -1 dBFS";
        loud[snd.name] = loudnessDb(d.s);
        if (snd.kind == Kind::Effect || snd.kind == Kind::Cheer) {
            EXPECT_LT(d.seconds(), 2.0) << "effects and cheers are short";
            // Faded in and out: the first and last few samples are near silence, so no click.
            EXPECT_LT(std::fabs(d.s.front()), 0.02f);
            EXPECT_LT(std::fabs(d.s.back()), 0.02f);
            // Looks at the last 64 samples, about 1.5 ms, because a single last sample can be near
            // zero by chance in the middle of a wave.
            EXPECT_LT(rms(d.s, d.s.size() - 64, 64), 0.02) << "the end is cut off, not faded";
        }
        if (snd.kind == Kind::Music) {
            EXPECT_GE(d.seconds(), 30.0);
            EXPECT_LE(d.seconds(), 90.0);
        }
    }
    // Looked up with count first, since operator[] would add a missing sound with a loudness of 0
    // dB.
    if (loud.count("Moonfeast.mp3")) {
        for (const char* cheer : {"ohwow.mp3", "pretty.mp3", "Perfect.mp3", "cool.mp3", "nice1.mp3", "click.mp3"}) {
            if (loud.count(cheer)) {
                // With the tune at -24 dB, each of these sounds has to be louder than -18.
                EXPECT_LT(loud["Moonfeast.mp3"] + 6, loud[cheer]) << "the tune sits under " << cheer;
            }
        }
    }
    // The five cheers come one after another on the same screens: they should sound equally loud.
    double lo = 1e9, hi = -1e9;
    for (const Sound& snd : kSounds) {
        if (snd.kind == Kind::Cheer && loud.count(snd.name)) {
            lo = std::min(lo, loud[snd.name]);
            hi = std::max(hi, loud[snd.name]);
        }
    }
    // False when no cheer could be measured, as hi then still lies far below lo, and also when
    // there was only one.
    if (hi > lo) {
        // 3 dB is a factor of about 1.4 in amplitude.
        EXPECT_LT(hi - lo, 3.0) << "cheers differ in loudness";
    }
}

// A looping sound must run from its last sample into its first like any two neighbours: no
// step at the seam, and no silent gap (an encoder's padding) at either end.
TEST_F(PackagedSounds, LoopsHaveNoSeam) {
    // The music is checked along with the loops, because it has to repeat without a seam as well.
    for (const Sound& snd : kSounds) {
        if (snd.kind != Kind::Loop && snd.kind != Kind::Music) continue;
        Decoded d;
        std::string why;
        if (!exists(snd.name) || !decode(snd.name, &d, &why)) continue;
        SCOPED_TRACE(snd.name);
        // More than one second, which also guarantees that the list of steps is not empty and that
        // both 10 ms edges fit.
        ASSERT_GT(d.s.size(), 44100u);
        std::vector<float> steps;
        // The jump between each pair of neighbours. Their spread tells what counts as a normal
        // step in this particular sound, so no fixed limit is needed.
        for (size_t i = 1; i < d.s.size(); ++i) steps.push_back(std::fabs(d.s[i] - d.s[i - 1]));
        // Puts the value at 99.9% into its sorted place without sorting the rest: with 100,000
        // steps that is index 99,900, with 99 larger or equal ones after it.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
        float p999 = steps[steps.size() * 999 / 1000];
        // Playing on from the last sample to the first may jump no further than that, so the seam
        // is no rougher than steps the sound already contains.
        EXPECT_LE(std::fabs(d.s.back() - d.s.front()), p999) << "a step at the loop point";
        double whole = rms(d.s, 0, d.s.size());
        const size_t edge = 441;  // 10 ms: an encoder's delay without its gapless note is about 25 ms
        // The limit is relative, 5% of the level of the whole sound, so a quiet loop is not taken
        // for silence.
        EXPECT_GT(rms(d.s, 0, edge), 0.05 * whole) << "silence at the start of the loop";
        EXPECT_GT(rms(d.s, d.s.size() - edge, edge), 0.05 * whole) << "silence at the end of the loop";
    }
}

// Sounds the game starts in one frame add up in the mixer, and a sum past full scale is clipped:
// the main menu's share button plays its tap twice, a spa finish its cheer with the sparkle
// (the last towel's also the settings panel's tap), the camera the panel's tap with its click,
// an item put on its change with a cheer.
// Over the tune at the half volume the game gives it, wherever its loudest moment falls, each
// mix stays under full scale.
TEST_F(PackagedSounds, SoundsStartedTogetherStayUnderFullScale) {
    // Each row lists the sounds started in one frame. A name may appear twice, and then its
    // samples are added twice.
    const std::vector<std::vector<const char*>> together = {
        {"tap_sound.mp3", "tap_sound.mp3"},
        {"tap_sound.mp3", "camera_Click.wav"},
        {"ohwow.mp3", "Particle_sound.mp3"},
        {"cool.mp3", "Particle_sound.mp3"},
        {"nice1.mp3", "Particle_sound.mp3", "tap_sound.mp3"},
        {"texture_change.mp3", "ohwow.mp3"},
        {"texture_change.mp3", "pretty.mp3"},
        {"texture_change.mp3", "Perfect.mp3"},
    };
    Decoded tune;
    std::string why;
    // The bound below needs the tune's peak, so this test stops if a sound is missing, where the
    // earlier ones skip it.
    ASSERT_TRUE(decode("Moonfeast.mp3", &tune, &why)) << why;
    float tunePeak = 0;
    for (float v : tune.s) tunePeak = std::max(tunePeak, std::fabs(v));
    for (const auto& names : together) {
        std::vector<float> mix;
        std::string label;
        for (const char* n : names) {
            Decoded d;
            ASSERT_TRUE(decode(n, &d, &why)) << n << ": " << why;
            // The mix grows to the longest sound. A shorter one adds nothing after its end.
            if (d.s.size() > mix.size()) mix.resize(d.s.size(), 0.0f);
            // All sounds start at sample 0, as in one frame. The float sum can pass 1 without
            // being cut, so the true peak remains visible.
            for (size_t i = 0; i < d.s.size(); ++i) mix[i] += d.s[i];
            label += std::string(label.empty() ? "" : " + ") + n;
        }
        float peak = 0;
        for (float v : mix) peak = std::max(peak, std::fabs(v));
        // Adding the two peaks covers the worst moment, wherever in the tune the effects begin.
        // Effects peaking at 0.7 over a tune peaking at 0.4 give 0.7 + 0.2 = 0.9, which passes.
        EXPECT_LT(peak + 0.5f * tunePeak, 1.0f) << label << " clips over the tune";
    }
}

// ---------------------------------------------------------------- particle descriptions

TEST(PackagedFiles, EveryDescriptionLoadsWithItsTexture) {
    // Counts the descriptions whose texture really came from the data inside them, for the check
    // after the loop.
    int embedded = 0;
    for (const Description& want : kDescriptions) {
        SCOPED_TRACE(want.name);
        ASSERT_TRUE(exists(want.name)) << "missing";
        std::string text = readFile(want.name);

        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(text.c_str())) << "not XML";
        pugi::xml_node dict = doc.child("plist").child("dict");
        ASSERT_TRUE(dict) << "not a property list";
        std::set<std::string> keys;
        // In a property list, keys and values are siblings in turn. Asking for the next sibling
        // named key steps over the values.
        for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) keys.insert(k.child_value());
        for (const char* k : kRequiredKeys) EXPECT_TRUE(keys.count(k)) << "no key " << k;

        std::string error;
        // Parses the same text that the key checks read, so both judge the same bytes. The error
        // is shown if no description comes back.
        auto d = eng::parseParticleDescription(text, &error);
        ASSERT_TRUE(d.has_value()) << error;
        // Only the keys of the emitter's own mode are asked for: a gravity emitter needs no radius
        // keys, nor the other way round.
        for (const char* k : d->mode == eng::ParticleDescription::Gravity ? std::vector<const char*>(std::begin(kGravityKeys), std::end(kGravityKeys))
                                                                          : std::vector<const char*>(std::begin(kRadiusKeys), std::end(kRadiusKeys)))
            EXPECT_TRUE(keys.count(k)) << "no key " << k;
        EXPECT_GT(d->maxParticles, 0);
        EXPECT_GT(d->life, 0.0f);
        if (want.endless) {
            // The comparison is exact, because -1 is a marker for no end and not a measured time.
            EXPECT_EQ(d->duration, -1.0f) << "a tool's emitter emits for as long as the tool is held";
        } else {
            EXPECT_GE(d->duration, 0.2f);
            EXPECT_LE(d->duration, 2.0f) << "a burst ends on its own";
            // Particles emitted over the burst: enough to read as a burst, never a flood.
            float count = std::min<float>(d->maxParticles, d->duration * d->emissionRate);
            EXPECT_GE(count, 10.0f);
            EXPECT_LE(count, 300.0f);
        }

        // The texture: a packaged image, or the picture carried inside the description.
        SDL_Surface* tex = nullptr;
        // A packaged image comes first. The embedded picture is used only when no file is named or
        // the named one is not there.
        if (!d->textureFileName.empty() && exists(d->textureFileName)) {
            tex = IMG_Load(pathOf(d->textureFileName).c_str());
        } else if (!d->textureImageData.empty()) {
            auto bytes = eng::decodeEmbeddedData(d->textureImageData);
            ASSERT_TRUE(bytes.has_value()) << "embedded texture does not decode";
            // SDL reads straight from these bytes without copying them, so they must live until
            // the load returns. The final 1 makes the loader close the stream.
            tex = IMG_Load_RW(SDL_RWFromConstMem(bytes->data(), int(bytes->size())), 1);
            ++embedded;
        }
        // Still null when neither source was there or when the image did not decode.
        ASSERT_NE(tex, nullptr) << "no texture \"" << d->textureFileName << "\"";
        EXPECT_GE(tex->w, 8);
        EXPECT_LE(tex->w, 256) << "particle textures stay small";
        SDL_FreeSurface(tex);
    }
    // Makes sure that the embedded branch above was taken at least once, so that decoding such
    // data stays tested.
    EXPECT_GE(embedded, 1) << "one description at least carries its texture inside";
}

}  // namespace
