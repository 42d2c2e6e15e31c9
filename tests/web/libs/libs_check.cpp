// The web libraries at work, run by node: zlib's checksum and round trip, pugixml on a packaged
// particle description and SDL2_image on a packaged PNG; each refuses a broken input with an
// error instead of a crash. Exit status 0 when all hold; each failure is one line. (SDL2_mixer
// needs Web Audio, which node lacks: the page check in Chromium plays the MP3s.)
#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

int failures = 0;

void expect(bool ok, const char* what) {
    if (!ok) {
        std::printf("FAIL: %s\n", what);
        ++failures;
    }
}

void checkZlib() {
    const char* digits = "123456789";
    expect(crc32(0, reinterpret_cast<const Bytef*>(digits), 9) == 0xCBF43926u, "zlib: the CRC-32 of 123456789");
    std::string text;
    for (int i = 0; i < 200; ++i) text += "sparkles and ribbons ";
    uLongf packedSize = compressBound(text.size());
    std::vector<Bytef> packed(packedSize);
    expect(compress(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()), text.size()) == Z_OK &&
               packedSize < text.size() / 10,
           "zlib: compress");
    std::vector<Bytef> back(text.size());
    uLongf backSize = back.size();
    expect(uncompress(back.data(), &backSize, packed.data(), packedSize) == Z_OK && backSize == text.size() &&
               std::memcmp(back.data(), text.data(), text.size()) == 0,
           "zlib: uncompress gives the text back");
    packed[packedSize / 2] ^= 0x55;
    backSize = back.size();
    expect(uncompress(back.data(), &backSize, packed.data(), packedSize) != Z_OK, "zlib: a damaged stream is refused");
}

void checkPugixml() {
    pugi::xml_document doc;
    expect(doc.load_file("/res/dress.plist"), "pugixml: loads the packaged particle description");
    pugi::xml_node dict = doc.child("plist").child("dict");
    bool found = false;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key"))
        if (std::strcmp(key.child_value(), "maxParticles") == 0) found = true;
    expect(found, "pugixml: the description names maxParticles");
    expect(!doc.load_string("<plist><dict></plist>"), "pugixml: a malformed document is refused");
}

void checkImage() {
    SDL_Surface* s = IMG_Load("/res/fx_star.png");
    expect(s && s->w == 64 && s->h == 64, "SDL2_image: decodes the 64 x 64 star");
    if (s) SDL_FreeSurface(s);
    static const unsigned char truncated[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H'};
    SDL_Surface* bad = IMG_Load_RW(SDL_RWFromConstMem(truncated, sizeof truncated), 1);
    expect(!bad, "SDL2_image: a truncated PNG is refused");
    if (bad) SDL_FreeSurface(bad);
}

}  // namespace

int main() {
    checkZlib();
    checkPugixml();
    checkImage();
    std::printf("%s\n", failures ? "the web libraries failed" : "the web libraries work");
    return failures ? 1 : 0;
}
