// Every packaged file missing or broken in turn (removed, empty, cut short, random bytes): the
// game starts on a private copy of the packaged folder, plays a fixed path through the screens
// that use the file, and must not crash, must finish the path, and must name the file in a log
// line when the path uses it. The path is cut into segments (the launch with the main menu and
// the strip, then the spa, the makeup table, the dress-up and the photo view); one play on the
// intact files records what each segment uses, and a broken file gets the launch and only the
// segments that use it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <ostream>
#include <random>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/backends/sdl/mixer_audio.h"
#include "engine/backends/sdl/render_device.h"
#include "engine/core/random.h"
#include "engine/particles/emitter.h"
#include "engine/render/device.h"
#include "engine/render/picture_writer.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "game/dressup/Dressup_playarea.h"
#include "game/makeup/Makeup_screen_playarea.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/level_screen.h"
#include "game/photo/photo_view_playarea.h"
#include "game/spa/spa_screen_playarea.h"
#include "tests/game/spa_player.h"
#include "tests/harness/game_driver.h"
#include "tests/harness/watched_device.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { Missing, Empty, Truncated, Garbage };
const char* name_of(Damage d) {
    switch (d) {
        case Damage::Missing: return "missing";
        case Damage::Empty: return "empty";
        case Damage::Truncated: return "truncated";
        case Damage::Garbage: return "garbage";
    }
    return "?";
}

std::string read_all(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), {});
}
void write_all(const fs::path& p, const std::string& bytes) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), std::streamsize(bytes.size()));
}

// Every packaged file, sorted, so that the shards are the same on every machine.
std::vector<std::string> packaged_files() {
    std::vector<std::string> out;
    for (auto& e : fs::directory_iterator(MF_RESOURCES_DIR))
        if (e.is_regular_file()) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

bool is_sound(const std::string& f) {
    auto ends = [&](const char* x) { return f.size() > 4 && f.compare(f.size() - 4, 4, x) == 0; };
    return ends(".mp3") || ends(".wav");
}

// A private packaged folder: links to every file but the one under test, which is left out
// or replaced by a broken copy.
struct BrokenFolder {
    fs::path dir;
    BrokenFolder(const std::string& victim, Damage how) {
        std::string tmpl = (fs::temp_directory_path() / "mf-broken-XXXXXX").string();
        char* made = mkdtemp(tmpl.data());
        if (!made) return;
        dir = made;
        for (auto& e : fs::directory_iterator(MF_RESOURCES_DIR)) {
            std::string name = e.path().filename().string();
            if (name != victim) fs::create_symlink(fs::absolute(e.path()), dir / name);
        }
        std::string bytes = read_all(fs::path(MF_RESOURCES_DIR) / victim);
        switch (how) {
            case Damage::Missing: break;
            case Damage::Empty: write_all(dir / victim, ""); break;
            case Damage::Truncated: write_all(dir / victim, bytes.substr(0, bytes.size() / 2)); break;
            case Damage::Garbage: {
                std::mt19937 rng(uint32_t(std::hash<std::string>()(victim)));
                for (char& c : bytes) c = char(rng());
                write_all(dir / victim, bytes);
                break;
            }
        }
    }
    ~BrokenFolder() {
        std::error_code ec;
        if (!dir.empty()) fs::remove_all(dir, ec);
    }
};

// The segments of the path, in the order they are played. The launch always plays.
enum Segment { Launch, Spa, Makeup, Dressup, Photo, segment_count };
const char* const segment_names[segment_count] = {"launch", "spa", "makeup", "dress-up", "photo"};
using Segments = unsigned;  // one bit a segment
constexpr Segments all_segments = (1u << segment_count) - 1;

std::string names_of(Segments s) {
    std::string out;
    for (int k = 0; k < segment_count; ++k)
        if (s & (1u << k)) out += std::string(out.empty() ? "" : ", ") + segment_names[k];
    return out;
}

// What one segment of a play saw.
struct SegmentUse {
    std::set<std::string> screens;  // kinds of screen reached
    std::set<std::string> shown;    // images and particle descriptions on show
    std::set<std::string> sounds;   // sounds asked for (recording audio)
    long long frames = 0;
};

// What one play of the path saw.
struct PathResult {
    SegmentUse use[segment_count];
    std::set<std::string> screens;  // over the whole play
    std::vector<std::string> log;
    bool scene_always = true;
    bool input_on_at_end = false;
    bool picture_written = false;
    bool picture_decodes = false;
    int spa_step = 0;  // the spa's step as it was left
};

// Where a finger taps to hit `n`: the middle of the part of its box on the screen, or the
// fallback point when there is no node or no box on the screen (a broken picture).
eng::Vec2 point_on(const eng::Node* n, eng::Vec2 fallback) {
    if (!n) return fallback;
    eng::Rect box = n->boundingBox();
    eng::Vec2 a(box.minX(), box.minY()), b(box.maxX(), box.maxY());
    if (const eng::Node* parent = n->parent()) {
        a = parent->toWorldSpace(a);
        b = parent->toWorldSpace(b);
    }
    float left = std::max(std::min(a.x, b.x), 0.0f), right = std::min(std::max(a.x, b.x), 768.0f);
    if (box.size.width <= 0 || box.size.height <= 0 || left >= right) return fallback;
    return {(left + right) / 2, (a.y + b.y) / 2};
}

// The fixed path, segment by segment. The launch: the main menu, play, every page of the
// activity selection and back to the first. Each activity is opened from its strip tile and left
// with the back key: the spa's page arrows and three tools dragged over the face; the makeup
// table's lenses (both pages of the side panel) and lips, items put on; the dress-up's dresses,
// three put on; the photo view's background change, a photo and the popup closed. The play ends
// back on the main menu.
class PathPlayer {
public:
    // `record`: walk the scene for what it shows (the intact plays; a broken file's play needs
    // only the screens).
    PathPlayer(const eng::headless::Options& o, bool record) : game(o), record_(record) {}
    GameDriver game;
    PathResult r;

    PathResult play(Segments segments) {
        segments |= 1u << Launch;
        for (int k = 0; k < segment_count; ++k) {
            if (!(segments & (1u << k))) continue;
            begin(Segment(k));
            switch (Segment(k)) {
                case Launch: launch(); break;
                case Spa: spa(); break;
                case Makeup: makeup(); break;
                case Dressup: dressup(); break;
                case Photo: photo(); break;
                case segment_count: break;
            }
            end();
        }
        begin(Launch);  // the way back to the main menu is the launch's
        game.back();
        wait(0.5f);
        end();
        r.input_on_at_end = game.input_enabled();
        return r;
    }

private:
    bool record_;
    Segment current_ = Launch;
    long long first_frame_ = 0;

    // A segment starts its random draws afresh (the celebrations pick their bursts and sounds),
    // so that what it shows does not depend on the segments played before it.
    void begin(Segment s) {
        current_ = s;
        if (game.context().random) game.context().random->reseed(uint64_t(1 + s));
        first_frame_ = game.context().stage->frameCount();
    }
    // The log and the sounds since the last segment (the launch's since the start) are taken
    // segment by segment: the stand-ins keep only their recent calls.
    void end() {
        SegmentUse& u = r.use[current_];
        u.frames += game.context().stage->frameCount() - first_frame_;
        if (!game.platform.options().realAudio)
            for (auto& c : game.audio().calls)
                if (!c.file.empty()) u.sounds.insert(c.file);
        r.log.insert(r.log.end(), game.log().lines.begin(), game.log().lines.end());
        game.audio().clear();
        game.log().clear();
    }

    void look() {
        eng::Scene* s = game.scene();
        if (!s) { r.scene_always = false; return; }
        if (!s->children().empty()) {
            eng::Node* screen = s->children().front();
            r.screens.insert(typeid(*screen).name());
            r.use[current_].screens.insert(typeid(*screen).name());
        }
        if (record_) walk(s);
    }
    void walk(eng::Node* n) {
        std::set<std::string>& shown = r.use[current_].shown;
        if (auto* sp = dynamic_cast<eng::Sprite*>(n)) if (!sp->file().empty()) shown.insert(sp->file());
        if (auto* em = dynamic_cast<eng::ParticleEmitter*>(n)) if (!em->file().empty()) shown.insert(em->file());
        for (eng::Node* c : n->children()) walk(c);
    }
    void wait(float s) {
        for (int i = 0, n = int(s * 60); i < n; ++i) {
            game.frames(1);
            if (i % 6 == 0) look();
        }
        look();
    }
    void wait_for_input(float limit = 3) {
        for (int n = 0; n < int(limit * 60) && !game.input_enabled(); ++n) {
            game.frames(1);
            if (n % 6 == 0) look();
        }
        look();
    }
    void tap(eng::Vec2 p) {
        game.tap(p.x, p.y);
        look();
    }
    // Taps what `pick` finds on screen S where it stands, or the fallback point when S is not
    // on show or has no such node.
    template <class S, class Pick>
    void tap_at(Pick pick, eng::Vec2 fallback) {
        S* s = game.screen<S>();
        const eng::Node* n = nullptr;
        if (s) n = pick(*s);
        tap(point_on(n, fallback));
    }
    void tap_play() {
        tap_at<HelloWorld>([](HelloWorld& m) { return m.play_button; }, {384, 200});
        wait(0.2f);
    }
    void next_page() { tap_at<level_screen>([](level_screen& l) { return l.next_item; }, {700, 220}); }

    // Opens the activity of strip page `page` as a child does: the selection (from the main
    // menu with play when an earlier segment ended there), the strip's next arrow to the page
    // and the tile, and the second the switch takes.
    void open_activity(int page) {
        if (game.screen<HelloWorld>()) {
            wait_for_input();
            tap_play();
        }
        for (int k = 0; k < page; ++k) {
            next_page();
            wait(0.6f);
        }
        eng::Sprite* level_screen::* const tiles[] = {&level_screen::spa_tile, &level_screen::makeup_tile,
                                                     &level_screen::dress_tile, &level_screen::photo_tile};
        tap_at<level_screen>([&](level_screen& l) { return l.*tiles[page]; }, {384, 600});
        wait(1.2f);
    }
    void leave_activity() {
        game.back();
        wait(0.2f);
    }

    void launch() {
        look();
        wait(1.2f);
        tap_play();
        for (int k = 0; k < 3; ++k) { next_page(); wait(0.6f); }  // every page
        for (int k = 0; k < 3; ++k) {                              // and back to the first
            tap_at<level_screen>([](level_screen& l) { return l.previous_item; }, {70, 220});
            wait(0.6f);
        }
    }

    void spa() {
        using S = spa_screen_playarea;
        open_activity(0);
        // The panel's page arrows: back moves it right and brings the next arrow in, next
        // slides it back.
        tap_at<S>([](S& s) { return s.bottom_back; }, {20, 360});
        wait_for_input(1.5f);
        tap_at<S>([](S& s) { return s.bottom_next; }, {735, 380});
        wait_for_input(1.5f);
        wait(1.0f);
        // The face-mask cream changes the face, the shower sprays its particles, the towel dries.
        for (eng::Vec2 icon : {eng::Vec2(140, 220), eng::Vec2(415, 240), eng::Vec2(665, 195)}) spa_tool(icon);
        if (S* s = game.screen<S>()) r.spa_step = s->tool_needto_use;
        leave_activity();
    }
    // Picks the spa's current tool up from its icon and drags it over the face until its work
    // is done (at most 4 s of strokes), then lifts; a tap makes up a release lost in the pause
    // that follows.
    void spa_tool(eng::Vec2 icon_fallback) {
        using S = spa_screen_playarea;
        wait_for_input();
        S* s = game.screen<S>();
        if (!s) return;
        int step = s->tool_needto_use;
        const spa::StepRow* row = S::step_row(step);
        spa_test::Player child(game, s);
        child.press(point_on(row ? s->*row->icon : nullptr, icon_fallback));
        int frame = 0;
        child.drag_along(spa_test::face_scrub(), [&] {
            if (++frame % 6 == 0) look();
            S* now = game.screen<S>();
            return !now || now->tool_using != step || now->tool_needto_use != step;
        }, 4);
        child.lift();
        wait(0.2f);
        wait_for_input();
        if (S* now = game.screen<S>(); now && now->tool_needto_use == step) {
            tap(spa_test::neutral);
            wait_for_input();
        }
        wait(0.6f);
    }

    void makeup() {
        using M = Makeup_screen_playarea;
        struct Touch {
            const eng::Node* (*pick)(M&);
            eng::Vec2 fallback;
        };
        // The lenses: one of the first page, the side panel's forward arrow, one of the second;
        // the bar's next arrow to its second page, the lips and one of them. Each touch gets
        // the time its slide or its celebration takes.
        const Touch touches[] = {
            {[](M& m) -> const eng::Node* { return m.lens_button; },   {150, 190}},
            {[](M& m) -> const eng::Node* { return m.lens_items[3]; }, {715, 695}},
            {[](M& m) -> const eng::Node* { return m.side_next; },     {725, 370}},
            {[](M& m) -> const eng::Node* { return m.lens_items[7]; }, {715, 810}},
            {[](M& m) -> const eng::Node* { return m.bottom_next; },   {735, 310}},
            {[](M& m) -> const eng::Node* { return m.lips_button; },   {380, 230}},
            {[](M& m) -> const eng::Node* { return m.lips_items[2]; }, {715, 810}},
        };
        open_activity(1);
        for (const Touch& t : touches) {
            tap_at<M>(t.pick, t.fallback);
            wait(0.9f);
        }
        leave_activity();
    }

    void dressup() {
        open_activity(2);
        tap_at<Dressup_playarea>([](Dressup_playarea& d) { return d.dress_button; }, {700, 760});
        wait(1.0f);
        for (int i : {4, 2, 7}) {  // three choices: the celebration draws differ
            tap_at<Dressup_playarea>([i](Dressup_playarea& d) { return d.dress_items[i]; }, {690, 600});
            wait(1.2f);
        }
        leave_activity();
    }

    void photo() {
        open_activity(3);
        tap_at<photo_view_playarea>([](photo_view_playarea& p) { return p.background_button; }, {80, 80});
        wait(0.9f);
        tap_at<photo_view_playarea>([](photo_view_playarea& p) { return p.camera_button; }, {690, 80});
        wait(0.8f);
        if (game.context().pictures) {
            game.context().pictures->flush();
            r.picture_written = game.context().pictures->writes() > 0;
            std::string bytes = read_all(game.context().dataDir + "/Image_Save.png");
            eng::Image img;
            r.picture_decodes = !bytes.empty() && game.platform.renderer().decode(bytes, img) && img.width > 0;
        }
        tap({610, 950});  // close the popup
        wait(0.8f);
        leave_activity();
    }
};

eng::headless::Options options_on(const fs::path& dir, bool real_audio) {
    auto o = GameDriver::test_options();
    o.resources = dir.string();
    o.realAudio = real_audio;
    return o;
}

PathResult play_intact(Segments segments) {
    PathPlayer p(options_on(MF_RESOURCES_DIR, false), true);
    return p.play(segments);
}

// The texture a particle description names.
std::string texture_of(const std::string& description) {
    std::string text = read_all(fs::path(MF_RESOURCES_DIR) / description);
    std::smatch m;
    static const std::regex re("<key>textureFileName</key>\\s*<string>([^<]*)</string>");
    return std::regex_search(text, m, re) ? m[1].str() : std::string();
}

// The files a segment uses: the ones on show, the textures of the descriptions on show, and
// the sounds it plays.
std::set<std::string> files_of(const SegmentUse& u) {
    std::set<std::string> out = u.shown;
    out.insert(u.sounds.begin(), u.sounds.end());
    for (auto& s : u.shown)
        if (s.size() > 6 && s.compare(s.size() - 6, 6, ".plist") == 0) {
            std::string t = texture_of(s);
            if (!t.empty()) out.insert(t);
        }
    return out;
}

// The whole path on intact files, once: what each segment uses.
const PathResult& intact() {
    static PathResult r = play_intact(all_segments);
    return r;
}
const std::set<std::string>& intact_files(int segment) {
    static std::vector<std::set<std::string>> files = [] {
        std::vector<std::set<std::string>> out;
        for (int k = 0; k < segment_count; ++k) out.push_back(files_of(intact().use[k]));
        return out;
    }();
    return files[size_t(segment)];
}

// The segments whose intact play uses `f` (none for a file the path never uses).
Segments users_of(const std::string& f) {
    Segments s = 0;
    for (int k = 0; k < segment_count; ++k)
        if (intact_files(k).count(f)) s |= 1u << k;
    return s;
}

bool log_names(const std::vector<std::string>& log, const std::string& f) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(f) != std::string::npos; });
}

// One broken file: the launch and the segments that use it complete, and the log says which
// file.
void check_one(const std::string& victim, Damage how, bool real_audio) {
    Segments users = users_of(victim), played = users | (1u << Launch);
    SCOPED_TRACE(victim + " " + name_of(how) + ", played: " + names_of(played));
    BrokenFolder folder(victim, how);
    ASSERT_FALSE(folder.dir.empty());
    PathPlayer p(options_on(folder.dir, real_audio), false);
    PathResult r = p.play(played);
    EXPECT_TRUE(r.scene_always) << "a frame without a running scene";
    EXPECT_TRUE(r.input_on_at_end) << "input left off";
    EXPECT_GE(r.screens.size(), 1u);
    bool sound = is_sound(victim);
    // Recording audio opens no files; the mixer runs check sounds. The first half of a sound
    // still plays, so a cut-short sound need not be reported.
    bool should_name = users != 0 && (!sound || (real_audio && how != Damage::Truncated));
    if (should_name) {
        EXPECT_TRUE(log_names(r.log, victim)) << "no log line names the file";
    }
    // A broken image must not stop the photo from being taken, except the camera's own: with
    // no picture the button has no box to tap. A picture taken always decodes.
    std::set<std::string> screens;
    for (int k = 0; k < segment_count; ++k)
        if (played & (1u << k)) screens.insert(intact().use[k].screens.begin(), intact().use[k].screens.end());
    if ((played & (1u << Photo)) && r.screens == screens && victim != "Camera-Button.png") {
        EXPECT_TRUE(r.picture_written) << "no picture was taken";
    }
    if (r.picture_written) {
        EXPECT_TRUE(r.picture_decodes) << "the saved picture does not decode";
    }
}

// The intact path reaches every built screen, each activity from its own segment, and the
// checks below see it use files.
TEST(BrokenFiles, TheIntactPathReachesEveryScreen) {
    const PathResult& r = intact();
    EXPECT_TRUE(r.scene_always);
    EXPECT_TRUE(r.input_on_at_end);
    EXPECT_TRUE(r.picture_decodes);
    EXPECT_EQ(r.screens.size(), 6u);
    const std::pair<Segment, const char*> reached[] = {
        {Launch, typeid(HelloWorld).name()},        {Launch, typeid(level_screen).name()},
        {Spa, typeid(spa_screen_playarea).name()},  {Makeup, typeid(Makeup_screen_playarea).name()},
        {Dressup, typeid(Dressup_playarea).name()}, {Photo, typeid(photo_view_playarea).name()},
    };
    for (auto& [segment, screen] : reached) EXPECT_TRUE(r.use[segment].screens.count(screen)) << segment_names[segment];
    EXPECT_GE(r.spa_step, 4) << "the spa's three tools did their work";
    for (const char* f : {"Lence 3_Use.png", "Lence 7_Use.png", "Lips 2_Use.png"})
        EXPECT_TRUE(r.use[Makeup].shown.count(f)) << f;
    EXPECT_TRUE(r.use[Dressup].shown.count("Dress 4_Use.png"));
    std::set<std::string> sounds;
    for (auto& u : r.use) sounds.insert(u.sounds.begin(), u.sounds.end());
    EXPECT_GE(sounds.size(), 4u);
    // The broken-file checks below demand a log line for every file the path uses.
    int used = 0;
    for (auto& f : packaged_files()) used += users_of(f) != 0;
    for (int k = 0; k < segment_count; ++k)
        std::fprintf(stderr, "segment %s: %lld frames, %zu files\n", segment_names[k], r.use[k].frames,
                     intact_files(k).size());
    std::fprintf(stderr, "the path uses %d of the packaged files\n", used);
    EXPECT_GT(used, 60);
}

// A broken file plays only the launch before its segments: each segment uses the same files
// after the launch alone as it does in the whole path.
TEST(BrokenFiles, EachSegmentUsesTheSameFilesAfterTheLaunchAlone) {
    for (int k = Launch + 1; k < segment_count; ++k) {
        SCOPED_TRACE(segment_names[k]);
        PathResult alone = play_intact(1u << k);
        for (int j : {int(Launch), k}) {
            std::set<std::string> got = files_of(alone.use[j]);
            std::vector<std::string> differ;
            std::set_symmetric_difference(got.begin(), got.end(), intact_files(j).begin(), intact_files(j).end(),
                                          std::back_inserter(differ));
            EXPECT_TRUE(differ.empty()) << segment_names[j] << " differs in: " << ::testing::PrintToString(differ);
        }
    }
}

// The files of the broken-file shards, `shard_count` shards: each file to the shard with the
// least play so far, the costliest file first (a file costs the frames of the segments it
// plays), so that the shards take about as long and are the same on every machine.
std::vector<std::vector<std::string>> shards_of(const std::vector<std::string>& files, int shard_count) {
    std::vector<std::pair<long long, std::string>> jobs;
    for (auto& f : files) {
        long long cost = 0;
        Segments played = users_of(f) | (1u << Launch);
        for (int k = 0; k < segment_count; ++k)
            if (played & (1u << k)) cost += intact().use[k].frames;
        jobs.push_back({cost, f});
    }
    std::stable_sort(jobs.begin(), jobs.end(), [](auto& a, auto& b) { return a.first > b.first; });
    std::vector<std::vector<std::string>> out;
    out.resize(size_t(shard_count));
    std::vector<long long> load(out.size(), 0);
    for (auto& [cost, f] : jobs) {
        size_t k = size_t(std::min_element(load.begin(), load.end()) - load.begin());
        out[k].push_back(f);
        load[k] += cost;
    }
    return out;
}

std::vector<std::string> packaged(bool sounds) {
    std::vector<std::string> out;
    for (auto& f : packaged_files())
        if (is_sound(f) == sounds) out.push_back(f);
    return out;
}

constexpr int kShards = 8;
constexpr int kSoundShards = 2;

struct Shard {
    Damage how;
    int index;
};
void PrintTo(const Shard& s, std::ostream* os) { *os << name_of(s.how) << " files, shard " << s.index; }
std::string shard_name(const ::testing::TestParamInfo<Shard>& i) {
    return std::string(name_of(i.param.how)) + "_" + std::to_string(i.param.index);
}
std::vector<Shard> all_shards(int count) {
    std::vector<Shard> out;
    for (Damage d : {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage})
        for (int k = 0; k < count; ++k) out.push_back({d, k});
    return out;
}

class BrokenImageOrParticle : public ::testing::TestWithParam<Shard> {};

TEST_P(BrokenImageOrParticle, ThePathCompletesAndTheLogNamesTheFile) {
    std::vector<std::string> files = packaged(false);
    ASSERT_GT(files.size(), 150u);
    static const std::vector<std::vector<std::string>> shards = shards_of(files, kShards);
    int n = 0;
    for (auto& f : shards[size_t(GetParam().index)]) {
        check_one(f, GetParam().how, false);
        ++n;
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(n, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, BrokenImageOrParticle, ::testing::ValuesIn(all_shards(kShards)), shard_name);

// Sounds through the real mixer on the dummy audio driver: every sound missing and broken.
class BrokenSound : public ::testing::TestWithParam<Shard> {};

TEST_P(BrokenSound, ThePathCompletesAndTheLogNamesTheSound) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::vector<std::string> sounds = packaged(true);
    ASSERT_GE(sounds.size(), 10u);
    static const std::vector<std::vector<std::string>> shards = shards_of(sounds, kSoundShards);
    int n = 0;
    for (auto& f : shards[size_t(GetParam().index)]) {
        check_one(f, GetParam().how, true);
        ++n;
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(n, 0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenSound, ::testing::ValuesIn(all_shards(kSoundShards)), shard_name);

// The files the game reads before it uses them: the strip's pictures while the main menu
// shows, the bursts' descriptions and pictures and the effects from the main menu on, the worn
// pictures of a category one a frame as it opens. Broken in each way, such a file is named in
// the log when the game first uses it (not while it was only read ahead), by no line twice,
// and it is decoded at most once; the game goes on.
struct ReadAhead {
    std::string file;
    bool sound;
    void (*before)(GameDriver&);  // from the launch to just before the use: the reading ahead done
    void (*use)(GameDriver&);
};

void on_the_menu(GameDriver& g) { g.wait(1.0f); }
void tap_play(GameDriver& g) {
    g.tap_on(g.screen<HelloWorld>() ? g.screen<HelloWorld>()->play_button : nullptr);
    g.wait(0.5f);
}
void on_the_strip(GameDriver& g) {
    on_the_menu(g);
    tap_play(g);
}
void tap_the_spa_tile(GameDriver& g) {
    g.tap_on(g.screen<level_screen>() ? g.screen<level_screen>()->spa_tile : nullptr);
    g.wait(0.5f);
}
void dresses_open(GameDriver& g) {
    ASSERT_TRUE(g.open(ScreenId::Dressup));
    g.tap_on(g.screen<Dressup_playarea>()->dress_button);
    g.wait(1.0f);
}
void put_on_dress_7(GameDriver& g) {
    g.tap_on(g.screen<Dressup_playarea>() ? g.screen<Dressup_playarea>()->dress_items[7] : nullptr);
    g.wait(0.5f);
}

std::vector<ReadAhead> read_ahead_cases() {
    return {
        // file                             sound  read ahead      used
        {"Level-Next.png",                  false, on_the_menu,    tap_play},
        {"ExplodingRing.plist",             false, on_the_strip,   tap_the_spa_tile},
        {texture_of("ExplodingRing.plist"), false, on_the_strip,   tap_the_spa_tile},
        {"level_viewtap.mp3",               true,  on_the_strip,   tap_the_spa_tile},
        {"Dress 7_Use.png",                 false, dresses_open,   put_on_dress_7},
    };
}

TEST(BrokenFilesReadAhead, AreNamedWhenUsedOnceAndDecodedOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    for (const ReadAhead& c : read_ahead_cases()) {
        ASSERT_FALSE(c.file.empty());
        for (Damage how : {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage}) {
            SCOPED_TRACE(c.file + " " + name_of(how));
            BrokenFolder folder(c.file, how);
            ASSERT_FALSE(folder.dir.empty());
            const std::string broken = how == Damage::Missing ? std::string() : read_all(folder.dir / c.file);
            std::atomic<int> decodes{0};  // of the broken file's bytes, on any thread
            std::unique_ptr<eng::MixerAudio> audio;
            auto game = std::make_unique<GameDriver>(GameDriver::NotLaunched{}, options_on(folder.dir, false));
            game->platform.runtime().setRenderer(std::make_unique<WatchedDevice>(
                eng::SdlRenderDevice::createSoftware(768, 1024), [&](const std::string& bytes) {
                    if (how != Damage::Missing && bytes == broken) ++decodes;
                }));
            if (c.sound) {
                audio = std::make_unique<eng::MixerAudio>(game->context().files);
                audio->onDecodeAhead([&](const std::string& file) { decodes += file == c.file; });
                game->platform.runtime().setAudio(audio.get());
            }
            ASSERT_TRUE(game->launch());
            c.before(*game);
            if (HasFatalFailure()) return;
            EXPECT_FALSE(log_names(game->log().lines, c.file))
                << "named before it was used: " << ::testing::PrintToString(game->log().lines);
            game->log().clear();
            // What was read ahead is in before the use (the test's clock outruns the decoding
            // threads); what the use decodes on play is its own.
            int decoded_before_use = 0;
            if (audio) {
                audio->finishPreloads();
                decoded_before_use = audio->decodedOnPlay();
            }
            c.use(*game);
            game->wait(1.0f);
            std::vector<std::string> naming;
            for (const std::string& l : game->log().lines)
                if (l.find(c.file) != std::string::npos) naming.push_back(l);
            // A sound cut short still plays its first half: it may go unnamed.
            if (!(c.sound && how == Damage::Truncated)) {
                EXPECT_FALSE(naming.empty()) << "no line names it when it is used";
            }
            std::set<std::string> distinct(naming.begin(), naming.end());
            EXPECT_EQ(distinct.size(), naming.size()) << ::testing::PrintToString(naming);
            EXPECT_LE(decodes.load() + (audio ? audio->decodedOnPlay() - decoded_before_use : 0), 1);
            EXPECT_NE(game->scene(), nullptr);
            game.reset();
            audio.reset();
        }
    }
}

}  // namespace
