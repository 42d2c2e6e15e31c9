// The game's executable: reads the flags, then runs the game (or the sample scene) in a
// window or headless, optionally driven by a script.

#include <cerrno>
#include <cstdint>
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
#include "engine/core/printable.h"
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
    std::string sampleDir;  // the sample scene's pictures (--sample)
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

// Digits only (no sign, no spaces), within 64 bits.
bool parseSeed(const std::string& s, uint64_t& out) {
    if (s.empty() || s.size() > 20 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    errno = 0;
    unsigned long long n = std::strtoull(s.c_str(), nullptr, 10);
    if (errno == ERANGE) return false;
    out = n;
    return true;
}

// 0: go on; 1: stop with success (--help); 2: bad flags.
int parseFlags(int argc, char** argv, Flags& f) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc || !*argv[i + 1]) {
                std::fprintf(stderr, "moonfeast: %s needs a value\n", eng::printable(a).c_str());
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
            if (!parseSize(v, f.width, f.height)) { std::fprintf(stderr, "moonfeast: --window wants WxH, got '%s'\n", eng::printable(v).c_str()); return 2; }
        }
        else if (a == "--lang") { if (!value(f.lang)) return 2; }
        else if (a == "--data-dir") { if (!value(f.dataDir)) return 2; }
        else if (a == "--probe-url") { if (!value(f.probeUrl)) return 2; }
        else if (a == "--seed") {
            if (!value(v)) return 2;
            if (!parseSeed(v, f.seed)) {
                std::fprintf(stderr, "moonfeast: --seed wants a whole number from 0 to %llu, got '%s'\n",
                             (unsigned long long)UINT64_MAX, eng::printable(v).c_str());
                return 2;
            }
            f.seedGiven = true;
        }
        else if (a == "--log") { if (!value(f.logFile)) return 2; }
        else if (a == "--trace") { if (!value(f.traceFile)) return 2; }
        else if (a == "--script") { if (!value(f.script)) return 2; }
        else if (a == "--shots") { if (!value(f.shots)) return 2; }
        else if (a == "--resources") { if (!value(f.resources)) return 2; }
        else { std::fprintf(stderr, "moonfeast: unknown option '%s' (see --help)\n", eng::printable(a).c_str()); return 2; }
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

// --- the flags' files and folders, checked before anything runs -----------------------------

namespace fs = std::filesystem;

// Where a setting came from, for the error line: the flag, else its environment variable,
// else what the game falls back on.
std::string from(const std::string& given, const char* flag, const char* env, const char* fallback) {
    if (!given.empty()) return flag;
    if (const char* v = std::getenv(env); v && *v) return env;
    return fallback;
}

std::string named(const std::string& what, const std::string& path) {
    return what + " '" + eng::printable(path) + "'";
}

// A folder the game reads from: there, a folder, and not empty.
std::string checkReadFolder(const std::string& what, const std::string& dir) {
    std::error_code ec;
    fs::file_status st = fs::status(dir, ec);
    if (!fs::exists(st)) return named(what, dir) + ": no such folder";
    if (!fs::is_directory(st)) return named(what, dir) + ": not a folder";
    fs::directory_iterator it(dir, ec);
    if (ec) return named(what, dir) + ": cannot be read (" + ec.message() + ")";
    if (it == fs::directory_iterator()) return named(what, dir) + ": the folder is empty";
    return "";
}

// A folder the game writes into, made when missing: not a file, and not to be made inside one.
std::string checkWriteFolder(const std::string& what, const std::string& dir) {
    std::error_code ec;
    fs::path p = fs::absolute(dir, ec);
    if (fs::exists(p, ec)) return fs::is_directory(p, ec) ? "" : named(what, dir) + ": a file, not a folder";
    for (fs::path up = p.parent_path(); !up.empty(); up = up.parent_path()) {
        if (fs::exists(up, ec))
            return fs::is_directory(up, ec) ? "" : named(what, dir) + ": cannot be made, '" + eng::printable(up.string()) + "' is a file";
        if (up == up.parent_path()) break;
    }
    return "";
}

// A file the game writes (the log, the trace): not a folder, in a folder that is there.
std::string checkWriteFile(const std::string& what, const std::string& file) {
    std::error_code ec;
    if (fs::is_directory(file, ec)) return named(what, file) + ": a folder, not a file";
    fs::path folder = fs::absolute(file, ec).parent_path();
    if (!fs::is_directory(folder, ec)) return named(what, file) + ": no folder '" + eng::printable(folder.string()) + "' to write it in";
    return "";
}

// The probe asks an http:// or https:// address with a host.
std::string checkProbeUrl(const std::string& what, const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8)) lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    size_t host = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
    if (host == 0) return named(what, url) + ": not an http:// or https:// address";
    if (host >= url.size() || url[host] == '/') return named(what, url) + ": no host after '" + url.substr(0, host) + "'";
    return "";
}

// Every folder and file the flags name, after the defaults are filled in: "" when they will
// do, else the one line that says what is wrong. `given` holds the flags as typed.
std::string checkFlags(const Flags& f, const Flags& given) {
    std::string why = checkReadFolder(from(given.resources, "--resources", "MF_RESOURCES", "the packaged files folder"), f.resources);
    if (why.empty()) why = checkWriteFolder(given.dataDir.empty() ? "the data folder" : "--data-dir", f.dataDir);
    if (why.empty()) why = checkProbeUrl(from(given.probeUrl, "--probe-url", "MF_PROBE_URL", "the probe address"), f.probeUrl);
    if (why.empty() && !f.logFile.empty() && f.logFile != "-") why = checkWriteFile("--log", f.logFile);
    if (why.empty() && !f.traceFile.empty()) why = checkWriteFile("--trace", f.traceFile);
    if (why.empty() && !f.shots.empty()) why = checkWriteFolder("--shots", f.shots);
    if (why.empty() && !f.script.empty()) {
        std::error_code ec;
        std::ifstream in(f.script, std::ios::binary);
        if (!fs::is_regular_file(f.script, ec) || !in) return "cannot read the script '" + eng::printable(f.script) + "'";
        if (std::string bad = eng::checkScript(in); !bad.empty()) return "script '" + eng::printable(f.script) + "': " + bad;
    }
    return why;
}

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

// A script file is read as it plays, so that a long one takes the memory of a short one.
int runHeadless(const Flags& f) {
    const bool demo = f.script.empty();
    eng::headless::Options o;
    fillRuntimeOptions(f, o);
    o.seed = f.seedGiven ? f.seed : 1;
    // The host's requests become log lines, as on the desktop; the exit dialog only logs.
    std::unique_ptr<eng::HostMethods> host = makeDesktopHost(nullptr);
    eng::headless::Platform p(o);
    p.runtime().setHost(host.get());
    if (f.sample) p.context().files->addSearchFolder(f.sampleDir);
    eng::App* app = startApp(f.sample);
    if (!app || !p.launch(*app)) {
        std::fprintf(stderr, "moonfeast: the game did not start\n");
        return 1;
    }
    std::string shots = f.shots.empty() ? (demo ? std::string("moonfeast-demo") : std::string(".")) : f.shots;
    eng::headless::RunResult r = demo ? eng::headless::runScript(p, kDemoScript, shots)
                                      : eng::headless::runScriptFile(p, f.script, shots);
    if (r.status == 2) std::fprintf(stderr, "moonfeast: script '%s': %s\n", eng::printable(f.script).c_str(), r.error.c_str());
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
    if (f.sample) w.context().files->addSearchFolder(f.sampleDir);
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
    const Flags given = f;
    const std::string share = shareFolder(argv[0]);
    if (f.resources.empty()) {
        const char* env = std::getenv("MF_RESOURCES");
        f.resources = env && *env ? env : share + "/moonfeast-makeover/resources";
    }
    f.icon = share + "/icons/hicolor/64x64/apps/moonfeast-makeover.png";
    f.sampleDir = share + "/moonfeast-makeover/sample";
    if (f.probeUrl.empty()) {
        const char* env = std::getenv("MF_PROBE_URL");
        f.probeUrl = env && *env ? env : kPublicProbe;
    }
    if (f.lang.empty()) f.lang = eng::languageFromEnvironment();
    else f.lang = eng::normaliseLanguage(f.lang);
    if (f.dataDir.empty()) f.dataDir = defaultDataDir();
    if (std::string why = checkFlags(f, given); !why.empty()) {
        std::fprintf(stderr, "moonfeast: %s\n", why.c_str());
        return 2;
    }

    if (f.headless) return runHeadless(f);
    eng::ScriptParse parsed;
    if (!f.script.empty()) {
        parsed = eng::parseScript(eng::readWholeFile(f.script).value_or(""));
        if (!parsed.ok()) {
            std::fprintf(stderr, "moonfeast: script '%s': %s\n", eng::printable(f.script).c_str(), parsed.error.c_str());
            return 2;
        }
    }
    return runWindow(f, f.script.empty() ? nullptr : &parsed);
}
