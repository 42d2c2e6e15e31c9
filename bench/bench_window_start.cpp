// The whole start-up in a real window, from exec to the first frame shown: the game's
// executable against the bare SDL program (bench/bare_window.cpp) that opens the same window
// and audio and decodes the same pictures, the two launched in turns (run under a virtual X
// server by ./run-bench). The moment a program's first frame is shown comes from a small
// library loaded into both (bench/first_present.cpp). The children get the machine's own
// audio driver, as a real launch does ($MF_BENCH_AUDIODRIVER chooses another).
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bare.h"
#include "bench/ratio.h"
#include "engine/render/draw_list.h"
#include "engine/scene/stage.h"
#include "tests/harness/game_driver.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

int64_t nowNs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// The children's environment: this one's, with the first-frame library loaded and told where
// to write, and the audio driver left to the machine.
std::vector<std::string> childEnvironment(int fd) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("LD_PRELOAD=", 0) == 0 || v.rfind("MF_FIRST_PRESENT_FD=", 0) == 0 ||
            v.rfind("SDL_AUDIODRIVER=", 0) == 0)
            continue;
        env.push_back(v);
    }
    env.push_back(std::string("LD_PRELOAD=") + MF_FIRST_PRESENT);
    env.push_back("MF_FIRST_PRESENT_FD=" + std::to_string(fd));
    if (const char* driver = std::getenv("MF_BENCH_AUDIODRIVER")) env.push_back(std::string("SDL_AUDIODRIVER=") + driver);
    return env;
}

// Seconds from just before the exec of `argv` to its first frame shown; the program is then
// stopped. Negative when it showed nothing within half a minute.
double timeToFirstFrame(const std::vector<std::string>& argv) {
    int p[2];
    if (pipe2(p, O_CLOEXEC) != 0) return -1;
    fcntl(p[1], F_SETFD, 0);  // the child keeps the writing end
    std::vector<std::string> env = childEnvironment(p[1]);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int64_t start = nowNs();
    int spawned = posix_spawn(&pid, args[0], &quiet, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&quiet);
    close(p[1]);
    double seconds = -1;
    if (spawned == 0) {
        pollfd in{p[0], POLLIN, 0};
        int64_t shown = 0;
        if (poll(&in, 1, 30000) == 1 && read(p[0], &shown, sizeof shown) == sizeof shown) seconds = double(shown - start) * 1e-9;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(p[0]);
    return seconds;
}

struct Files {
    fs::path dir;
    std::string frame, script, data;
    Files() {
        char tmpl[] = "/tmp/moonfeast-start-XXXXXX";
        dir = mkdtemp(tmpl);
        frame = (dir / "first_frame.txt").string();
        script = (dir / "stay.script").string();
        data = (dir / "data").string();
        // The main menu's first frame, as the headless game draws it.
        GameDriver d(GameDriver::NotLaunched{});
        d.launch();
        eng::DrawList list;
        d.context().stage->drawRunning(list);
        std::ofstream(frame) << bare::frameText(bare::record(list));
        std::ofstream(script) << "wait 30\nquit\n";
    }
    ~Files() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

void BM_WindowStartUp(benchmark::State& state) {
    static Files files;
    const std::vector<std::string> gameArgs = {MF_GAME_BINARY, "--script", files.script, "--data-dir", files.data,
                                               "--probe-url", "http://127.0.0.1:9/", "--lang", "en", "--resources",
                                               MF_RESOURCES_DIR};
    const std::vector<std::string> bareArgs = {MF_BARE_WINDOW, files.frame, MF_RESOURCES_DIR};
    double gameTotal = 0, bareTotal = 0;
    int n = 0;
    for (auto _ : state) {
        double g, b;
        if (n % 2) {
            b = timeToFirstFrame(bareArgs);
            g = timeToFirstFrame(gameArgs);
        } else {
            g = timeToFirstFrame(gameArgs);
            b = timeToFirstFrame(bareArgs);
        }
        if (g < 0 || b < 0) {
            state.SkipWithError(g < 0 ? "the game showed no frame" : "the bare program showed no frame");
            return;
        }
        gameTotal += g;
        bareTotal += b;
        ++n;
        state.SetIterationTime(g);
    }
    state.counters["game"] = gameTotal / n;
    state.counters["bare"] = bareTotal / n;
}

}  // namespace

BENCHMARK(BM_WindowStartUp)->UseManualTime()->Iterations(2)->Repetitions(7)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    benchratio::comparisons() = {{"window_start_up_exec_to_first_frame_vs_bare_sdl", "BM_WindowStartUp:game",
                                  "BM_WindowStartUp:bare", 0, 1.2, true}};
    return benchratio::runAndReport(argc, argv);
}
