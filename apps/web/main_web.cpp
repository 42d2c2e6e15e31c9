// The game's page: reads what the page passes in (language, seed, probe, clock), then hands
// the game to the web platform, which runs it from the page's animation frames.
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/backends/web/web_platform.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/services/language.h"
#include "game/app/GameApplication.h"

int main(int argc, char** argv) {
    eng::web::WebOptions o;
    o.title = moonfeast_window_name;
    o.galleryTitle = "Moonfeast Makeover";
    // What packages.txt names: the menus' files come first, the activities' after the first frame.
    o.packages = {{"start", "start.pack", true}, {"game", "game.pack", false}};
    std::string lang;
    for (int i = 1; i < argc; ++i) {
        const char* a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!std::strcmp(a, "--manual-clock")) {
            o.manualClock = true;
        } else if (v && !std::strcmp(a, "--lang")) {
            lang = argv[++i];
        } else if (v && !std::strcmp(a, "--seed")) {
            char* end = nullptr;
            unsigned long long n = std::strtoull(v, &end, 10);
            if (*v && !*end && v[0] != '-') o.seed = n;
            ++i;
        } else if (v && !std::strcmp(a, "--probe-url")) {
            o.probeUrl = argv[++i];
        } else {
            eng::log("moonfeast: the page passed an unknown option '%s'", a);
        }
    }
    o.language = eng::normaliseLanguage(lang);
    // The page runs on after main returns: the platform and the game live as long as it.
    auto* platform = new eng::web::WebPlatform(o);
    moonfeast_start(nullptr);
    platform->start(*eng::App::current());
    return 0;
}
