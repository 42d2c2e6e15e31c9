// The game's executable: reads the flags, then runs the game (or the sample scene) in a
// window or headless, optionally driven by a script.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "apps/demo_script.h"
#include "apps/desktop_host.h"
#include "apps/exit_dialog.h"
#include "apps/sample_scene.h"
#include "engine/backends/headless/headless.h"
#include "engine/backends/window/window_platform.h"
#include "engine/core/app.h"
#include "engine/core/files.h"
#include "engine/input/script.h"
#include "engine/services/language.h"
#include "game/app/GameApplication.h"

#ifndef MF_SHARE_FROM_BINARY
#define MF_SHARE_FROM_BINARY "../share"
#endif

namespace {

// Shipped default of the main menu's reachability probe; every test and demo here passes
// 127.0.0.1 instead.
const char* const kPublicProbe = "https://www.example.com/";

struct Flags {
    bool headless = false;
    bool sample = false;
    bool stats = false;
    int width = 576, height = 768;
    std::string lang;
    std::string dataDir;
    std::string probeUrl;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string logFile;
    bool verbose = false;
    std::string traceFile;
    std::string script;
    std::string shots;
    std::string resources;
    std::string icon;  // the window's icon (a PNG)
};

void usage(std::FILE* to) {
    std::fprintf(to,
        "usage: moonfeast [options]\n"
        "  --headless          no window: the exact 1/60 s clock; without --script, the demo\n"
        "  --window WxH        window size in pixels (default 576x768)\n"
        "  --lang CODE         device language, two letters (default: from the locale)\n"
        "  --data-dir DIR      settings and the saved picture\n"
        "                      (default: $XDG_DATA_HOME/moonfeast-makeover)\n"
        "  --probe-url URL     address of the main menu's reachability probe\n"
        "                      (default: $MF_PROBE_URL, else %s)\n"
        "  --seed N            seed of the random source\n"
        "  --log FILE          the debug log lines go to FILE instead of the data folder's\n"
        "                      moonfeast.log; - for standard error\n"
        "  --verbose           the debug log lines also go to standard error\n"
        "  --trace FILE        write the trace to FILE: one line a sound played or stopped,\n"
        "                      host call, settings read or write, input or keys switched\n"
        "                      off or on, and screen switch, each after its frame number\n"
        "  --script FILE       play a script (one command a line; see README.md)\n"
        "  --shots DIR         where the script's shot and dump files go\n"
        "                      (default: the current folder; the demo: ./moonfeast-demo)\n"
        "  --stats             the frame-statistics overlay (F3 toggles it in a window)\n"
        "  --resources DIR     packaged files (default: $MF_RESOURCES, else the source tree's)\n"
        "  --sample            the engine's sample scene instead of the game\n"
        "  --help              this text\n",
        kPublicProbe);
}

bool parseSize(const std::string& s, int& w, int& h) {
    int a = 0, b = 0;
    char x = 0, extra = 0;
    if (std::sscanf(s.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (a < 64 || b < 64 || a > 16384 || b > 16384) return false;
    w = a;
    h = b;
    return true;
}

// 0: go on; 1: stop with success (--help); 2: bad flags.
int parseFlags(int argc, char** argv, Flags& f) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "moonfeast: %s needs a value\n", a.c_str());
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") { usage(stdout); return 1; }
        else if (a == "--headless") f.headless = true;
        else if (a == "--sample") f.sample = true;
        else if (a == "--stats") f.stats = true;
        else if (a == "--verbose") f.verbose = true;
        else if (a == "--window") {
            if (!value(v)) return 2;
            if (!parseSize(v, f.width, f.height)) { std::fprintf(stderr, "moonfeast: --window wants WxH, got '%s'\n", v.c_str()); return 2; }
        }
        else if (a == "--lang") { if (!value(f.lang)) return 2; }
        else if (a == "--data-dir") { if (!value(f.dataDir)) return 2; }
        else if (a == "--probe-url") { if (!value(f.probeUrl)) return 2; }
        else if (a == "--seed") {
            if (!value(v)) return 2;
            char* end = nullptr;
            unsigned long long n = std::strtoull(v.c_str(), &end, 10);
            if (v.empty() || *end || v[0] == '-') { std::fprintf(stderr, "moonfeast: --seed wants a number, got '%s'\n", v.c_str()); return 2; }
            f.seed = n;
            f.seedGiven = true;
        }
        else if (a == "--log") { if (!value(f.logFile)) return 2; }
        else if (a == "--trace") { if (!value(f.traceFile)) return 2; }
        else if (a == "--script") { if (!value(f.script)) return 2; }
        else if (a == "--shots") { if (!value(f.shots)) return 2; }
        else if (a == "--resources") { if (!value(f.resources)) return 2; }
        else { std::fprintf(stderr, "moonfeast: unknown option '%s' (see --help)\n", a.c_str()); return 2; }
    }
    return 0;
}

// The share/ folder beside the binary's own folder: where it is installed, or the build
// tree's links to the source tree.
std::string shareFolder(const char* argv0) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) self = fs::absolute(argv0, ec);
    return (self.parent_path() / MF_SHARE_FROM_BINARY).lexically_normal().string();
}

std::string home() {
    const char* h = std::getenv("HOME");
    return h && *h ? h : ".";
}

std::string defaultDataDir() {
    const char* x = std::getenv("XDG_DATA_HOME");
    std::string base = x && *x ? std::string(x) : home() + "/.local/share";
    return base + "/moonfeast-makeover";
}

// $XDG_PICTURES_DIR from user-dirs.dirs when set there, else ~/Pictures.
std::string picturesDir() {
    if (const char* p = std::getenv("XDG_PICTURES_DIR"); p && *p) return p;
    const char* cfg = std::getenv("XDG_CONFIG_HOME");
    std::string file = (cfg && *cfg ? std::string(cfg) : home() + "/.config") + "/user-dirs.dirs";
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        const std::string key = "XDG_PICTURES_DIR=";
        if (line.rfind(key, 0) != 0) continue;
        std::string v = line.substr(key.size());
        if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
        if (v.rfind("$HOME", 0) == 0) v = home() + v.substr(5);
        if (!v.empty() && v[0] == '/') return v;
    }
    return home() + "/Pictures";
}

// The debug log of a normal run: in the data folder, rolled over past this size (so that at
// most twice as much stays on disk).
constexpr size_t kLogFileLimit = 256 * 1024;

std::string defaultLogFile(const std::string& dataDir) { return dataDir + "/moonfeast.log"; }

// The app to run: the game, through its start hook, or the sample scene.
std::unique_ptr<SampleApp> sampleApp;

eng::App* startApp(bool sample) {
    if (sample) {
        sampleApp = std::make_unique<SampleApp>();
        return sampleApp.get();
    }
    moonfeast_start(nullptr);
    return eng::App::current();
}

// What both platforms are asked for: the flags' folders, language, probe, log and trace, the
// settings file in the data folder and the real network.
void fillRuntimeOptions(const Flags& f, eng::RuntimeOptions& o) {
    o.resources = f.resources;
    o.dataDir = f.dataDir;
    o.language = f.lang;
    o.probeUrl = f.probeUrl;
    o.realSettings = true;
    o.realHttp = true;
    // The debug log goes to a small rolling file in the data folder, or where --log says;
    // the terminal only hears of real problems, unless asked for everything.
    const bool toStderr = f.logFile == "-";
    o.echoLog = f.verbose || toStderr;
    o.echoProblems = true;
    o.logFile = toStderr ? std::string() : f.logFile.empty() ? defaultLogFile(f.dataDir) : f.logFile;
    o.logFileLimit = f.logFile.empty() ? kLogFileLimit : 0;
    o.traceFile = f.traceFile;
}

int runHeadless(const Flags& f, const std::string& scriptText, bool demo) {
    eng::headless::Options o;
    fillRuntimeOptions(f, o);
    o.seed = f.seedGiven ? f.seed : 1;
    // The host's requests become log lines, as on the desktop; the exit dialog only logs.
    std::unique_ptr<eng::HostMethods> host = makeDesktopHost(nullptr);
    eng::headless::Platform p(o);
    p.runtime().setHost(host.get());
    if (f.sample) p.context().files->addSearchFolder(sampleFolder());
    eng::App* app = startApp(f.sample);
    if (!app || !p.launch(*app)) {
        std::fprintf(stderr, "moonfeast: the game did not start\n");
        return 1;
    }
    std::string shots = f.shots.empty() ? (demo ? std::string("moonfeast-demo") : std::string(".")) : f.shots;
    eng::headless::RunResult r = eng::headless::runScript(p, scriptText, shots);
    if (r.status == 2) std::fprintf(stderr, "moonfeast: script %s: %s\n", f.script.c_str(), r.error.c_str());
    if (demo && r.status == 0) std::printf("moonfeast: the demo wrote %d pictures into %s\n", r.shots, shots.c_str());
    return r.status;
}

int runWindow(const Flags& f, const eng::ScriptParse* script) {
    eng::sdl::WindowOptions o;
    fillRuntimeOptions(f, o);
    o.seed = f.seedGiven ? f.seed : 0;
    o.width = f.width;
    o.height = f.height;
    o.title = f.sample ? "moonfeast_sample" : "Moonfeast Makeover";
    o.appId = "moonfeast-makeover";
    o.iconFile = f.icon;
    o.galleryDir = picturesDir() + "/Moonfeast Makeover";
    o.galleryTitle = "Moonfeast Makeover";
    o.stats = f.stats;
    // The exit dialog shows over the game, and its leave button ends the window's loop. A
    // scripted window run is a replay: its exit dialog logs and stays, as headless, so that
    // the script never waits for a click.
    eng::sdl::WindowPlatform* window = nullptr;
    ExitDialog dialog([&window] {
        if (window) window->stop();
    });
    std::unique_ptr<eng::HostMethods> host = makeDesktopHost(script ? nullptr : &dialog);
    eng::sdl::WindowServices s;
    s.host = host.get();
    eng::sdl::WindowPlatform w(o, s);
    window = &w;
    w.setOverlay(&dialog);
    if (f.sample) w.context().files->addSearchFolder(sampleFolder());
    eng::App* app = startApp(f.sample);
    if (!app || !w.launch(*app)) {
        std::fprintf(stderr, "moonfeast: the window could not start (try --headless)\n");
        return 1;
    }
    return w.run(script ? &script->commands : nullptr, f.shots);
}

}  // namespace

int main(int argc, char** argv) {
    Flags f;
    if (int r = parseFlags(argc, argv, f)) return r == 1 ? 0 : 2;
    const std::string share = shareFolder(argv[0]);
    if (f.resources.empty()) {
        const char* env = std::getenv("MF_RESOURCES");
        f.resources = env && *env ? env : share + "/moonfeast-makeover/resources";
    }
    f.icon = share + "/icons/hicolor/64x64/apps/moonfeast-makeover.png";
    if (f.probeUrl.empty()) {
        const char* env = std::getenv("MF_PROBE_URL");
        f.probeUrl = env && *env ? env : kPublicProbe;
    }
    if (f.lang.empty()) f.lang = eng::languageFromEnvironment();
    else f.lang = eng::normaliseLanguage(f.lang);
    if (f.dataDir.empty()) f.dataDir = defaultDataDir();

    std::string scriptText;
    if (!f.script.empty()) {
        auto text = eng::readWholeFile(f.script);
        if (!text) {
            std::fprintf(stderr, "moonfeast: cannot read the script %s\n", f.script.c_str());
            return 2;
        }
        scriptText = *text;
    }
    if (f.headless) {
        bool demo = f.script.empty();
        return runHeadless(f, demo ? std::string(kDemoScript) : scriptText, demo);
    }
    eng::ScriptParse parsed;
    if (!f.script.empty()) {
        parsed = eng::parseScript(scriptText);
        if (!parsed.ok()) {
            std::fprintf(stderr, "moonfeast: script %s: %s\n", f.script.c_str(), parsed.error.c_str());
            return 2;
        }
    }
    return runWindow(f, f.script.empty() ? nullptr : &parsed);
}
