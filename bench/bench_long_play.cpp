// A long random play against a short one: the headless game's maximum resident memory after
// 600,000 random events against after 100,000, each the game binary playing a script, so
// that what a play keeps (the script, the log, the recorded calls, the pictures waiting to be
// written) shows if it grows with the play's length.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "bench/ratio.h"

namespace fs = std::filesystem;

namespace {

// The QA tours of every tool, item and background (their shots and quits left out) come
// first, so that the texture cache holds most of what the game shows by the 100,000th event:
// the cache keeps every picture once shown until its budget, and the pictures a child has not
// met yet are not what this compares. (What still grows later is that cache meeting the last
// of them; the rest of the game's memory stays flat.)
const char* const kTours[] = {"spa_every_tool", "makeup_every_item", "dressup_every_item", "photo_round"};

long writeTours(std::ofstream& out) {
    long lines = 0;
    for (const char* tour : kTours) {
        std::ifstream in(std::string(MF_SOURCE_DIR) + "/tests/scripts/" + tour + ".script");
        for (std::string line; std::getline(in, line);) {
            std::string word = line.substr(0, line.find(' '));
            if (word == "shot" || word == "dump" || word == "quit") continue;
            out << line << "\n";
            ++lines;
        }
    }
    return lines;
}

// A child's play, `events` lines long: the tours, then over and over, back to the main menu,
// the activity strip to the next activity's page and its tile, and random taps (some on the
// photo view's camera), drags, stray presses and releases, back keys, trips to the background
// and waits. A shorter play is the start of a longer one with the same seed.
void writeRandomPlay(const fs::path& file, long events, unsigned seed) {
    std::mt19937 rng(seed);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    std::ofstream out(file);
    const long tours = writeTours(out);
    char line[128];
    auto anywhere = [&] {
        std::snprintf(line, sizeof line, "%.0f %.0f", uniform(0, 768), uniform(0, 1024));
        return std::string(line);
    };
    for (long n = tours, visit = 0; n < events; ++visit) {
        out << "back\nwait 1.2\nback\nwait 1.2\nback\nwait 1.2\ntap 384 200\nwait 1.5\n";
        n += 8;
        for (long pages = visit % 4; pages > 0; --pages, n += 2) out << "tap 700 220\nwait 1.0\n";
        out << "tap 384 600\nwait 2.0\n";
        n += 2;
        for (int k = 20 + int(rng() % 280); k > 0 && n < events; --k, ++n) {
            double r = uniform(0, 1);
            if (r < 0.55) out << "tap " << anywhere() << "\n";
            else if (r < 0.62) out << "tap " << 85 + int(uniform(-20, 20)) << " " << 750 + int(uniform(-20, 20)) << "\n";
            else if (r < 0.72) out << "drag " << anywhere() << " " << anywhere() << " " << uniform(0.05, 0.5) << "\n";
            else if (r < 0.80) out << (r < 0.75 ? "press " : r < 0.78 ? "move " : "release ") << anywhere() << "\n";
            else if (r < 0.82) out << "back\n";
            else if (r < 0.84) out << "background\nwait 0.2\nforeground\n";
            else out << "wait " << uniform(0.05, 0.6) << "\n";
        }
    }
}

// Starts the game headless on `script`; the process id, or -1.
pid_t startGame(const fs::path& script, const fs::path& dir) {
    pid_t pid = fork();
    if (pid != 0) return pid;
    if (std::freopen("/dev/null", "w", stdout) == nullptr || std::freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("MF_PROBE_URL", "http://127.0.0.1:9/", 1);
    std::string s = script.string(), data = (dir / "data").string(), shots = (dir / "shots").string();
    execl(MF_GAME_BINARY, MF_GAME_BINARY, "--headless", "--seed", "7", "--resources", MF_RESOURCES_DIR,
          "--script", s.c_str(), "--data-dir", data.c_str(), "--shots", shots.c_str(), (char*)nullptr);
    _exit(127);
}

// The child's maximum resident memory in bytes, 0 when it did not end well.
double maxResident(pid_t pid) {
    int status = 0;
    struct rusage use {};
    if (pid < 0 || wait4(pid, &status, 0, &use) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return 0;
    return double(use.ru_maxrss) * 1024;
}

// Both plays side by side, each from its own folder.
void BM_LongRandomPlay(benchmark::State& state) {
    fs::path root = fs::temp_directory_path() / ("mf-long-play-" + std::to_string(getpid()));
    for (auto _ : state) {
        double rss[2] = {0, 0};
        const long events[2] = {100000, 600000};
        pid_t pid[2];
        for (int i = 0; i < 2; ++i) {
            fs::path dir = root / std::to_string(events[i]);
            fs::create_directories(dir);
            writeRandomPlay(dir / "play.script", events[i], 2024);
            pid[i] = startGame(dir / "play.script", dir);
        }
        for (int i = 0; i < 2; ++i) rss[i] = maxResident(pid[i]);
        if (rss[0] <= 0 || rss[1] <= 0) state.SkipWithError("the game did not finish a play");
        state.counters["max_rss_100k"] = rss[0];
        state.counters["max_rss_600k"] = rss[1];
    }
    std::error_code ec;
    fs::remove_all(root, ec);
}

}  // namespace

BENCHMARK(BM_LongRandomPlay)->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
    benchratio::comparisons().push_back({"long_play_memory_600k_vs_100k_events", "BM_LongRandomPlay:max_rss_600k",
                                         "BM_LongRandomPlay:max_rss_100k", 0, 1.2});
    return benchratio::runAndReport(argc, argv);
}
