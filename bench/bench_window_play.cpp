// Normal play in a real window (run under a virtual X server by ./run-bench): the main menu,
// the activity strip, each activity in use, and the photo view with the camera, in real
// time. Each frame's work as the window measures it (from its events to the frame shown,
// without the wait for the display's refresh) is put in the moment of play it belongs to;
// the worst frame of each moment is printed against 1/60 s (the median of three plays). In
// five more plays every frame shown is done again straight after by the bare SDL program
// (bench/bare.h) in the same window: it makes textures of the sizes the game uploaded in that
// frame and the capture targets the game made in it (kept until the play ends, as the game
// keeps its own), then draws the frame's quads; then it does the same frame once more.
// The plays are lined up frame by frame, and each screen's frames are held against the bare
// program's frames of the same numbers, as the bare program's second drawings are against its
// first.
//
// MF_PLAY_PROBE=<moment>[:<ms>[/<every>]][,...] checks the benchmark itself: the first event
// the game reports in each named moment (once its entry is over) costs 3 ms (or <ms>) more of
// the game's own work, or with /<every>, every <every>th frame of the moment does; with 3 ms
// the lines of those moments must miss. MF_PLAY_DETAIL prints each moment's worst frames with
// what the game did there; MF_PLAY_DUMP=<file> writes every frame.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "bench/bare.h"
#include "bench/ratio.h"
#include "engine/backends/sdl/render_device.h"
#include "engine/backends/window/window_platform.h"
#include "engine/core/trace.h"
#include "engine/input/script.h"
#include "game/app/GameApplication.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60;

// Menu, strip, then each activity from the strip and back to it, the photo view last. (Like the
// demo's tour in places, apart on purpose: apps/demo_script.h.)
const char* const kPlay = R"(wait 1.5
tap 384 200
wait 1.5
tap 384 600
wait 2.5
drag 140 230 380 860 4.0
wait 1.2
back
wait 1.5
tap 700 220
wait 1.0
tap 384 600
wait 2.5
# the makeup table: the lenses and a lens, then the bar's second page for a hairstyle and
# a lipstick
tap 150 190
wait 1.2
tap 715 695
wait 1.0
tap 735 310
wait 1.0
tap 150 200
wait 1.2
tap 715 925
wait 1.0
tap 380 230
wait 1.2
tap 715 810
wait 1.5
back
wait 1.5
tap 700 220
wait 1.0
tap 700 220
wait 1.0
tap 384 600
wait 2.5
tap 70 820
wait 1.2
tap 715 620
wait 1.5
tap 70 560
wait 1.2
tap 715 530
wait 1.5
back
wait 1.5
tap 700 220
wait 1.0
tap 700 220
wait 1.0
tap 700 220
wait 1.0
tap 384 600
wait 2.5
tap 85 600
wait 1.0
tap 85 750
wait 1.5
tap 610 950
wait 1.0
tap 85 750
wait 1.5
quit
)";

// The moments, by the screen they happen on.
const std::pair<const char*, const char*> kScreens[] = {
    {"HelloWorld", "menu"},       {"level_screen", "strip"},         {"spa_screen_playarea", "spa"},
    {"Makeup_screen_playarea", "makeup"}, {"Dressup_playarea", "dressup"}, {"photo_view_playarea", "photo"}};
const char* const kCamera = "camera";
constexpr int kCameraFrames = 45;  // the capture, the popup's build and its growth
constexpr int kPairedPlays = 5;    // plays with the bare drawing, their frames lined up by number

std::string momentOf(const std::string& scene) {
    for (const auto& [name, moment] : kScreens)
        if (scene == name) return moment;
    return "";
}

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// One frame of a play: the game's frame as the window measured it and the main thread's own
// CPU time in it (the rest is waiting: for the renderer's threads, or for the machine); with
// the bare program, the same for its frame straight after (its uploads and its drawing), and
// for its drawing alone.
struct FrameTimes {
    long long frame = 0;
    double game = 0, gameCpu = 0, bare = 0, bareCpu = 0, drawn = 0, drawnCpu = 0;
    double again = 0, againCpu = 0;  // the bare program's same frame done a second time
    int uploads = 0;  // pictures the game uploaded in the frame
};

// The renderer's drawings (one a picture format, a blending, a kind of side) are made ready
// once, after the game's first frame (SdlRenderDevice::warmBlendModes: each blending as a
// picture and as a fill, and a capture shown premultiplied), so that no later frame builds
// one. A bare program that shows these screens must make them ready too, at its own start;
// here the two draw with one renderer, whose driver keeps what it built for both, so the bare
// program has them from that same frame, a start frame, which no line compares.
//
// The bare program's textures for a frame in which the game uploaded pictures: the same
// sizes, made as the device's upload makes them (a static RGBA32 texture, its pixels, alpha
// blending, linear scaling), held until the play ends. Likewise its capture targets
// (makeTargets).
// A bare program that shows these screens uploads each picture from its own pixels, decoded
// ahead on a thread of its own as the game's are: every picture has a buffer of its own,
// allocated and written on another thread before the frame (prepare, untimed), and let go of
// after it. One buffer used again for every picture would stay in this core's cache, and the
// copy into the texture, a quarter of an upload's work, would read it for nothing, where a
// picture just decoded is read from memory another core wrote.
class Uploads {
public:
    explicit Uploads(SDL_Renderer* r) : r_(r) {}
    ~Uploads() {
        for (SDL_Texture* t : made_) SDL_DestroyTexture(t);
    }
    Uploads(const Uploads&) = delete;
    Uploads& operator=(const Uploads&) = delete;
    // Untimed: the pixels of each of `sizes`, written on another thread.
    void prepare(const std::vector<Size>& sizes) {
        pixels_.assign(sizes.size(), {});
        if (sizes.empty()) return;
        std::thread decoder([&] {
            for (size_t i = 0; i < sizes.size(); ++i)
                pixels_[i].assign(size_t(sizes[i].width) * size_t(sizes[i].height) * 4, uint8_t(0x40 + i));
        });
        decoder.join();
    }
    // Uploads the pixels prepare() wrote for the same `sizes`.
    void make(const std::vector<Size>& sizes) {
        for (size_t i = 0; i < sizes.size() && i < pixels_.size(); ++i) {
            const int w = int(sizes[i].width), h = int(sizes[i].height);
            SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!t) continue;
            SDL_UpdateTexture(t, nullptr, pixels_[i].data(), w * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
            made_.push_back(t);
        }
    }
    // Untimed: the pixels uploaded, let go of (the game's decoder frees its own).
    void release() { pixels_.clear(); }
    // A bare program with a camera needs a capture target of the picture's size, and to keep
    // the camera's frame short it makes it and has the renderer ready to draw into it and read
    // it back before the first photo, as the game does where it makes one: in the frame `sizes`
    // come from, a target of each size (ARGB8888, as the device makes them), drawn into (a
    // clear to transparent) and one row read back.
    void makeTargets(const std::vector<Size>& sizes) {
        for (const Size& s : sizes) {
            const int w = int(s.width), h = int(s.height);
            SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (!t) continue;
            made_.push_back(t);
            SDL_SetRenderTarget(r_, t);
            SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
            SDL_RenderClear(r_);
            SDL_SetRenderTarget(r_, nullptr);
            row_.resize(size_t(w));
            const SDL_Rect first{0, 0, w, 1};
            SDL_SetRenderTarget(r_, t);
            SDL_RenderReadPixels(r_, &first, SDL_PIXELFORMAT_ARGB8888, row_.data(), w * 4);
            SDL_SetRenderTarget(r_, nullptr);
        }
    }

private:
    SDL_Renderer* r_;
    std::vector<std::vector<uint8_t>> pixels_;  // one buffer a picture, for the frame's make()
    std::vector<uint32_t> row_;
    std::vector<SDL_Texture*> made_;
};

struct Play {
    std::vector<FrameTimes> frames;
    std::vector<std::pair<long long, std::string>> events;
    std::map<long long, std::string> moment;  // of every frame
};

// The game's own work made longer by `seconds` of its thread's CPU time.
void spin(double seconds) {
    for (double start = threadSeconds(); threadSeconds() - start < seconds;) {
    }
}

// A probe of one moment (MF_PLAY_PROBE, above): `seconds` of the game's own work in the frame
// of the moment's first event after its entry, or, with `every`, in every `every`th frame of
// the moment after its entry (at the frame's end, before the game's CPU time is read).
struct Probe {
    double seconds = 0.003;
    int every = 0;
};

// The probes MF_PLAY_PROBE asks for: "spa" is 3 ms on the spa's first event, "spa:0.5"
// 0.5 ms there, "spa:0.3/20" 0.3 ms on every 20th frame of the spa.
std::map<std::string, Probe> probesFromEnv() {
    std::map<std::string, Probe> probes;
    const char* env = getenv("MF_PLAY_PROBE");
    std::string list = env ? env : "";
    for (size_t at = 0; at < list.size();) {
        size_t end = list.find(',', at);
        if (end == std::string::npos) end = list.size();
        const std::string item = list.substr(at, end - at);
        at = end + 1;
        const size_t colon = item.find(':');
        Probe probe;
        if (colon != std::string::npos) {
            probe.seconds = atof(item.c_str() + colon + 1) / 1000;
            const size_t slash = item.find('/', colon);
            if (slash != std::string::npos) probe.every = atoi(item.c_str() + slash + 1);
        }
        if (!item.empty()) probes[item.substr(0, colon)] = probe;
    }
    return probes;
}

// The trace of a play, and the probes.
struct Events : TraceSink {
    std::vector<std::pair<long long, std::string>> seen;
    std::map<std::string, Probe> probes = probesFromEnv();
    std::string screen = "menu";
    long long entered = 0;
    std::set<std::string> probed;
    const Probe* probeHere(long long frame) const {
        auto it = probes.find(screen);
        return frame > entered + 3 && it != probes.end() ? &it->second : nullptr;
    }
    void event(long long frame, const std::string& what) override {
        seen.push_back({frame, what});
        if (what.rfind("screen ", 0) == 0) {
            screen = momentOf(what.substr(7));
            entered = frame;
        } else if (const Probe* p = probeHere(frame); p && p->every == 0 && probed.insert(screen).second) {
            spin(p->seconds);
        }
    }
    // At the end of each frame shown.
    void frameEnd(long long frame) {
        if (const Probe* p = probeHere(frame); p && p->every > 0 && (frame - entered) % p->every == 0) spin(p->seconds);
    }
};

// The moment of every frame of a play: a screen's entry is the frame that builds it and the
// first three it shows; the camera, its tap and what follows until the popup has grown;
// everything else belongs to the screen on show. The first two frames are the start-up's.
void classify(Play& p) {
    std::string screen = "menu";
    size_t e = 0;
    long long last = p.frames.empty() ? 0 : p.frames.back().frame;
    for (long long f = 0; f <= last; ++f) {
        for (; e < p.events.size() && p.events[e].first <= f; ++e) {
            const std::string& what = p.events[e].second;
            if (what.rfind("screen ", 0) == 0) {
                screen = momentOf(what.substr(7));
                if (p.events[e].first > 0)
                    for (long long k = p.events[e].first - 1; k <= p.events[e].first + 2; ++k)
                        p.moment[k] = screen + "_entry";
            } else if (what == "effect play \"camera_Click.wav\"") {
                for (long long k = p.events[e].first; k < p.events[e].first + kCameraFrames; ++k) p.moment[k] = kCamera;
            }
        }
        p.moment.emplace(f, screen);
    }
    for (long long f = 0; f <= 1; ++f) p.moment[f] = "start";
}

// With MF_PLAY_DETAIL set, the three worst frames of each moment are printed with both sides'
// times and the events of the frames around them (what the game did there).
void describeWorst(const std::map<long long, FrameTimes>& frames, const Play& p, const char* side) {
    std::map<std::string, std::vector<std::pair<double, long long>>> byMoment;
    for (const auto& [f, t] : frames) byMoment[p.moment.at(f)].push_back({t.game, f});
    for (auto& [m, list] : byMoment) {
        std::sort(list.rbegin(), list.rend());
        for (size_t i = 0; i < list.size() && i < 3; ++i) {
            const FrameTimes& t = frames.at(list[i].second);
            std::string around;
            for (const auto& [f, what] : p.events)
                if (f >= list[i].second - 2 && f <= list[i].second) around += " [" + std::to_string(f) + " " + what + "]";
            fprintf(stderr, "%s %s frame %lld: game %.2f ms (own %.2f), %d uploads, bare %.2f ms (own %.2f; drawing %.2f, own %.2f);%s\n",
                    side, m.c_str(), list[i].second, t.game * 1000, t.gameCpu * 1000, t.uploads, t.bare * 1000,
                    t.bareCpu * 1000, t.drawn * 1000, t.drawnCpu * 1000, around.c_str());
        }
    }
}

// MF_PLAY_DUMP=<file>: every frame of every play is added to the file, for a look at the
// figures behind the lines ("F play frame moment game game-own bare bare-own drawing
// drawing-own uploads again again-own", in ms but the uploads' count, "again" the bare frame
// done a second time, and "E play frame event").
void dump(const Play& p, const char* kind) {
    static int plays = 0;
    const char* path = getenv("MF_PLAY_DUMP");
    if (!path) return;
    FILE* out = fopen(path, "a");
    if (!out) return;
    ++plays;
    for (const FrameTimes& t : p.frames)
        fprintf(out, "F %s%d %lld %s %.4f %.4f %.4f %.4f %.4f %.4f %d %.4f %.4f\n", kind, plays, t.frame,
                p.moment.at(t.frame).c_str(), t.game * 1000, t.gameCpu * 1000, t.bare * 1000, t.bareCpu * 1000,
                t.drawn * 1000, t.drawnCpu * 1000, t.uploads, t.again * 1000, t.againCpu * 1000);
    for (const auto& [f, what] : p.events) fprintf(out, "E %s%d %lld %s\n", kind, plays, f, what.c_str());
    fclose(out);
}

// One play of the tour; with `withBare`, each frame shown is done again by the bare program.
Play playOnce(benchmark::State& state, bool withBare) {
    Play p;
    char tmpl[] = "/tmp/moonfeast-play-XXXXXX";
    std::string data = mkdtemp(tmpl);
    {
        sdl::WindowOptions o;
        o.resources = MF_RESOURCES_DIR;
        o.dataDir = data;
        o.probeUrl = "http://127.0.0.1:9/";
        o.language = "en";
        o.seed = 1;
        o.vsync = false;  // the work alone, not the wait for the display
        o.echoLog = false;
        sdl::WindowServices none;
        sdl::WindowPlatform w(o, none);
        GameApplication app;
        Events events;
        if (!w.launch(app)) {
            state.SkipWithError("no window");
            return p;
        }
        // Each frame shown is done again by the bare program in the same window, straight
        // after it: the textures the game made in it, then the drawing, with the game's own
        // textures (what the renderer itself asks at that moment).
        auto& device = static_cast<SdlRenderDevice&>(w.renderer());
        SDL_Renderer* r = device.renderer();
        bare::Drawer drawer(r);
        bare::Pictures pictures(r, MF_RESOURCES_DIR);
        Uploads uploads(r);
        device.recordUploads(true);  // from the first frame on
        double cpuMark = threadSeconds();
        double lastBare = 0;  // the bare program's last frame, for the pauses of the next
        w.onFrameTimed([&](double s, const DrawList& shown) {
            FrameTimes t;
            t.frame = w.context().frame;
            t.game = s;
            events.frameEnd(t.frame);
            t.gameCpu = threadSeconds() - cpuMark;  // since the last frame: its poll, its frame
            const std::vector<Size> uploaded = device.takeUploads();
            const std::vector<Size> targets = device.takeTargets();
            t.uploads = int(uploaded.size());
            if (withBare && shown.size() > 0) {
                bare::Frame frame = bare::record(shown);
                bare::Picture known;
                for (const bare::RecordedQuad& q : frame) pictures.borrow(q, known);  // each file's colour, untimed
                // Each drawing starts after a pause, as a frame of the game does between two
                // frames (its renderer's threads idle, another program on its cores): what is
                // left of the 1/60 s once the game's frame and two bare frames like the last
                // one are done, in three equal parts, one before each bare drawing and one
                // before the game's next frame.
                const double pause = std::max(0.0, (kFrame - s - 2 * lastBare) / 3);
                // Its frame polls no events: the game's poll is a hundredth of a millisecond a
                // frame here, and a pump on the window's one X connection would not repeat the
                // game's reading of its events but take it over.
                const auto drawBare = [&](double& wall, double& cpu, double& drawn, double& drawnCpu) {
                    std::this_thread::sleep_for(std::chrono::duration<double>(pause));
                    uploads.prepare(uploaded);
                    const double startCpu = threadSeconds();
                    const auto start = std::chrono::steady_clock::now();
                    uploads.make(uploaded);
                    uploads.makeTargets(targets);
                    const double drawCpu = threadSeconds();
                    const auto drawStart = std::chrono::steady_clock::now();
                    drawer.present(frame, [&](const bare::RecordedQuad& q, bare::Picture& pic) { return pictures.borrow(q, pic); });
                    const auto end = std::chrono::steady_clock::now();
                    const double endCpu = threadSeconds();
                    uploads.release();
                    wall = std::chrono::duration<double>(end - start).count();
                    cpu = endCpu - startCpu;
                    drawn = std::chrono::duration<double>(end - drawStart).count();
                    drawnCpu = endCpu - drawCpu;
                };
                drawBare(t.bare, t.bareCpu, t.drawn, t.drawnCpu);
                // The same frame once more (the same textures made, the same quads shown): the
                // bare program against itself, for the noise of the comparison (bareVsBare).
                double drawn = 0, drawnCpu = 0;
                drawBare(t.again, t.againCpu, drawn, drawnCpu);
                lastBare = t.bare;
            }
            p.frames.push_back(t);
            cpuMark = threadSeconds();
        });
        w.runtime().setTrace(&events);
        ScriptParse script = parseScript(kPlay);
        w.run(&script.commands);
        w.runtime().setTrace(nullptr);
        p.events = std::move(events.seen);
    }
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    classify(p);
    dump(p, withBare ? "paired" : "solo");
    return p;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One frame of a comparison: the CPU time of the side in the game's place, and the time and
// CPU time of the reference's frame of the same number (each the least of the plays).
struct Against {
    double cpu = 0, wall = 0, wallCpu = 0;
    double subject() const { return wall + cpu - wallCpu; }
};

// The worst frame against the reference's frame of the same number.
double frameByFrame(const std::vector<Against>& frames) {
    double worst = 0;
    for (const Against& a : frames)
        if (a.wall > 0) worst = std::max(worst, a.subject() / a.wall);
    return worst;
}

// The moment's frames together against the reference's.
double wholeMoment(const std::vector<Against>& frames) {
    double subject = 0, reference = 0;
    for (const Against& a : frames) {
        subject += a.subject();
        reference += a.wall;
    }
    return reference > 0 ? subject / reference : 0;
}

// A moment's line (see main): the larger of its frames together against the reference's, and
// its worst frame against the reference's frame of the same number, over the same figure with
// the bare program in the game's place (`calibration`, frameByFrame of the bare program against
// itself).
double momentLine(const std::vector<Against>& frames, double calibration) {
    return std::max(wholeMoment(frames), calibration > 0 ? frameByFrame(frames) / calibration : 0);
}

// The play alone gives the worst frame of each moment against 1/60 s (the bare drawing would
// load the renderer between the game's frames); one play a repetition.
void BM_WindowPlay(benchmark::State& state) {
    for (auto _ : state) {
        Play p = playOnce(state, false);
        std::map<std::string, double> worst;
        for (const FrameTimes& t : p.frames) {
            double& w = worst[p.moment.at(t.frame)];
            w = std::max(w, t.game);
        }
        if (getenv("MF_PLAY_DETAIL")) {
            std::map<long long, FrameTimes> byFrame;
            for (const FrameTimes& t : p.frames) byFrame[t.frame] = t;
            describeWorst(byFrame, p, "game");
        }
        state.counters["frames"] = double(p.frames.size());
        for (const auto& [moment, seconds] : worst) state.counters["worst_" + moment] = seconds;
        state.counters["frame"] = kFrame;
        state.SetIterationTime(worst["menu"]);
    }
}

// The plays with the bare drawing, lined up frame by frame (the tour is scripted on the frame
// clock, so a frame's number is the same place of the tour in every play). The busy machine
// only ever adds time to a frame (a thread of the renderer or the game waiting for a core),
// and the work of a frame is there in every play, so each side's time of a frame is the least
// of its times over the plays. Even so, on a machine with more threads ready than cores, the
// waits (for the renderer's threads, for a core) stay the machine's: a game frame is taken as
// the bare program's frame and the work the game's thread does there beyond the bare
// program's (thread CPU time, which a wait does not add to). The bare program's frame makes
// the textures the game uploaded in that frame and draws it, so a frame that puts the next
// screen's pictures up is held against the same uploads; a frame that makes the camera's
// target ready, against the same target made ready. Work the game adds to one frame (a
// decode on a tap, more than the uploads) is in it in every play; a frame one play lost is
// not. The bare program draws every frame twice, and its second drawing, in the game's place,
// shows what the comparison reads when there is nothing to find (the lines in main). Beside
// them, drawing_only_<moment>: the worst frame against the bare drawing alone, as if the bare
// program made no textures (no goal). The frames as the window measured them are printed too
// (worst_, bare_worst_).
void BM_WindowPlayAndBare(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<Play> plays;
        for (int i = 0; i < kPairedPlays; ++i) plays.push_back(playOnce(state, true));
        std::map<long long, std::vector<FrameTimes>> lined;
        for (const Play& p : plays)
            for (const FrameTimes& t : p.frames)
                if (t.bare > 0) lined[t.frame].push_back(t);
        std::map<long long, FrameTimes> typical;
        for (const auto& [f, list] : lined) {
            if (list.size() != plays.size()) continue;  // a frame some play did not draw
            FrameTimes m;
            m.frame = f;
            const auto least = [&](double FrameTimes::*field) {
                double v = list.front().*field;
                for (const FrameTimes& t : list) v = std::min(v, t.*field);
                return v;
            };
            m.game = least(&FrameTimes::game);
            m.gameCpu = least(&FrameTimes::gameCpu);
            m.bare = least(&FrameTimes::bare);
            m.bareCpu = least(&FrameTimes::bareCpu);
            m.drawn = least(&FrameTimes::drawn);
            m.drawnCpu = least(&FrameTimes::drawnCpu);
            m.again = least(&FrameTimes::again);
            m.againCpu = least(&FrameTimes::againCpu);
            for (const FrameTimes& t : list) m.uploads = std::max(m.uploads, t.uploads);
            typical[f] = m;
        }
        // Each side's worst frame as the window measured it, and the frames of each moment
        // against the bare program's: the game's; the game's against the bare drawing alone,
        // as if the bare program made no textures; and the bare program against itself, its
        // frame's first drawing and its second each in turn in the game's place (the first on
        // even frames, the second on odd ones), so that what one drawing owes to coming
        // straight after the other falls on both sides, and each in the game's place throughout.
        std::map<std::string, double> worst, bareWorst;
        std::map<std::string, std::vector<Against>> gameSide, drawingOnly, aa, firstSide, secondSide;
        for (const auto& [f, t] : typical) {
            const std::string& moment = plays.front().moment.at(f);
            worst[moment] = std::max(worst[moment], t.game);
            bareWorst[moment] = std::max(bareWorst[moment], t.bare);
            const Against first{t.bareCpu, t.again, t.againCpu}, second{t.againCpu, t.bare, t.bareCpu};
            gameSide[moment].push_back({t.gameCpu, t.bare, t.bareCpu});
            drawingOnly[moment].push_back({t.gameCpu, t.drawn, t.drawnCpu});
            aa[moment].push_back(f % 2 == 0 ? first : second);
            firstSide[moment].push_back(first);
            secondSide[moment].push_back(second);
        }
        if (getenv("MF_PLAY_DETAIL")) describeWorst(typical, plays.front(), "least of the plays");
        // Each play's own worst frame against the bare program's, the median of the first three
        // plays: the noise of the machine that the lined-up frames leave out, to compare with.
        std::map<std::string, std::vector<double>> eachPlay;
        for (size_t i = 0; i < plays.size() && i < 3; ++i) {
            std::map<std::string, double> w, b;
            for (const FrameTimes& t : plays[i].frames) {
                if (t.bare <= 0) continue;
                const std::string& moment = plays[i].moment.at(t.frame);
                w[moment] = std::max(w[moment], t.game);
                b[moment] = std::max(b[moment], t.bare);
            }
            for (const auto& [moment, seconds] : w) eachPlay[moment].push_back(seconds / b[moment]);
        }
        for (const auto& [moment, ratios] : eachPlay) state.counters["each_play_" + moment] = median(ratios);
        state.counters["frames"] = double(typical.size());
        for (const auto& [moment, seconds] : worst) state.counters["worst_" + moment] = seconds;
        for (const auto& [moment, seconds] : bareWorst) state.counters["bare_worst_" + moment] = seconds;
        for (const auto& [moment, v] : gameSide) {
            // The game's line is calibrated by the least of the bare program's three readings
            // of itself (turn about, first in the game's place, second): on a frame with
            // uploads the second drawing's textures can cost it more, room the game must not get.
            const double first = frameByFrame(firstSide[moment]), second = frameByFrame(secondSide[moment]);
            const double noise = frameByFrame(aa[moment]);
            state.counters["line_" + moment] = momentLine(v, std::min({noise, first, second}));
            state.counters["frame_by_frame_" + moment] = frameByFrame(v);
            state.counters["whole_" + moment] = wholeMoment(v);
            state.counters["drawing_only_" + moment] = frameByFrame(drawingOnly[moment]);
            // The line with the bare program in the game's place, in both orders (its first
            // drawing against its second, calibrated by the second against the first, and the
            // other way round), the larger.
            state.counters["aa_line_" + moment] =
                std::max(momentLine(firstSide[moment], second), momentLine(secondSide[moment], first));
            state.counters["aa_frame_by_frame_" + moment] = noise;
            state.counters["aa_whole_" + moment] = wholeMoment(aa[moment]);
        }
        state.SetIterationTime(worst["menu"]);
    }
}

}  // namespace

BENCHMARK(BM_WindowPlay)->UseManualTime()->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WindowPlayAndBare)->UseManualTime()->Iterations(1)->Repetitions(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto& c = benchratio::comparisons();
    std::vector<std::pair<std::string, double>> moments;  // each with its goal against 1/60 s
    for (const auto& [name, moment] : kScreens) {
        if (std::string(moment) != "menu") moments.push_back({std::string(moment) + "_entry", 1.0});
        moments.push_back({moment, 1.0});  // the menu's entry is the start-up: its own figures
    }
    moments.push_back({kCamera, 2.0});
    for (const auto& [m, goal] : moments)
        c.push_back({"window_worst_frame_" + m + "_vs_60hz", "BM_WindowPlay:worst_" + m, "BM_WindowPlay:frame", 0, goal,
                     true});
    // A screen in use against the bare program's frames of the same numbers (the same uploads,
    // the same drawing): what the game adds to the renderer's own cost. (An entry builds a
    // screen, the camera draws a picture: work the bare program has no part of.)
    // Its worst frame against the bare program's of the same number cannot tell a tenth: with
    // its own second drawing in the game's place, the bare program comes out 1.05-1.27 against
    // itself by that figure (bare_vs_bare_<moment>_frame_by_frame). The main thread's CPU time
    // for one frame varies by 0.1 ms from play to play, the least of five plays still by
    // 0.07 ms, and the worst of that over a few hundred frames is 0.2-0.3 ms, a tenth of a
    // 2-3 ms frame. The line is the larger of two figures that can:
    // - the moment's frames together against the bare program's: a tenth more on every frame
    //   comes out 1.11-1.16, the bare program against itself 0.99-1.01;
    // - the worst frame against the bare program's of the same number, over that same figure
    //   for the bare program against itself in the same plays: how much further the game's
    //   worst frame stands out from the bare program than the bare program's own second
    //   drawing does. 3 ms more on one frame comes out 1.14-2.7 (the busier the machine, the
    //   longer the bare frames and the less); 1 ms, 1.03-1.55.
    // By this line the bare program against itself (bare_vs_bare_<moment>, both orders, the
    // larger) comes out 1.00-1.06, but 1.13-1.16 where a frame with uploads cost the second
    // drawing 0.7-0.9 ms more. The worst frame alone is printed beside it, with no goal.
    for (const auto& [name, moment] : kScreens) {
        const std::string line = std::string("window_worst_frame_") + moment + "_vs_bare_sdl";
        const std::string counter = std::string("BM_WindowPlayAndBare:");
        c.push_back({line, counter + "line_" + moment, "", 1, 1.1});
        c.push_back({line + "_frame_by_frame", counter + "frame_by_frame_" + moment, "", 1, 0});
        c.push_back({std::string("bare_vs_bare_") + moment, counter + "aa_line_" + moment, "", 1, 0});
        c.push_back({std::string("bare_vs_bare_") + moment + "_frame_by_frame", counter + "aa_frame_by_frame_" + moment,
                     "", 1, 0});
    }
    return benchratio::runAndReport(argc, argv);
}
