// Every packaged file missing or broken in turn (removed, empty, cut short, random bytes): the
// game starts on a private copy of the packaged folder, plays a short fixed path through every
// screen, and must not crash, must finish the path, and must name the file in a log line when
// the path uses it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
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

#include "engine/particles/emitter.h"
#include "engine/render/device.h"
#include "engine/render/picture_writer.h"
#include "engine/scene/render_target.h"
#include "engine/scene/sprite.h"
#include "game/dressup/Dressup_playarea.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/level_screen.h"
#include "game/photo/photo_view_playarea.h"
#include "tests/harness/game_driver.h"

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

// What one play of the path saw.
struct PathResult {
    std::set<std::string> screens;  // kinds of screen reached
    std::set<std::string> shown;    // images and particle descriptions on show along the way
    std::set<std::string> sounds;   // sounds asked for (recording audio)
    std::vector<std::string> log;
    bool scene_always = true;
    bool input_on_at_end = false;
    bool picture_written = false;
    bool picture_decodes = false;
    int steps = 0;
};

// The fixed path: main menu, every page of the activity selection, the dress-up with one
// category open and items applied, back, the photo view with a background change, a photo and
// the popup closed, back to the main menu.
class PathPlayer {
public:
    explicit PathPlayer(const eng::headless::Options& o) : game(o) {}
    GameDriver game;
    PathResult r;

    void look() {
        ++r.steps;
        eng::Scene* s = game.scene();
        if (!s) { r.scene_always = false; return; }
        if (!s->children().empty()) {
            eng::Node* screen = s->children().front();
            r.screens.insert(typeid(*screen).name());
        }
        walk(s);
    }
    void walk(eng::Node* n) {
        if (auto* sp = dynamic_cast<eng::Sprite*>(n)) if (!sp->file().empty()) r.shown.insert(sp->file());
        if (auto* em = dynamic_cast<eng::ParticleEmitter*>(n)) if (!em->file().empty()) r.shown.insert(em->file());
        for (eng::Node* c : n->children()) walk(c);
    }
    void wait(float s) {
        for (int i = 0, n = int(s * 60); i < n; ++i) {
            game.frames(1);
            if (i % 6 == 0) look();
        }
        look();
    }
    void tap(float x, float y) {
        game.tap(x, y);
        look();
    }
    // Taps a node where it stands (its box may be empty when its image is broken), or the
    // fallback point when the screen is not the expected one.
    void tap_node(eng::Node* n, float fx, float fy) {
        if (n) {
            eng::Vec2 p = centre_on_screen(n);
            tap(p.x, p.y);
        } else {
            tap(fx, fy);
        }
    }
    void to_page_tile(int page) {
        for (int k = 0; k < page; ++k) {
            tap(700, 220);  // next
            wait(0.6f);
        }
        tap(384, 600);  // the tile on show
        wait(1.2f);
    }

    PathResult play() {
        look();
        wait(1.2f);
        tap(384, 200);  // play
        wait(0.2f);
        for (int k = 0; k < 3; ++k) { tap(700, 220); wait(0.6f); }  // every page
        for (int k = 0; k < 3; ++k) { tap(70, 220); wait(0.6f); }   // and back to the first
        to_page_tile(2);

        auto* d = game.screen<Dressup_playarea>();
        tap_node(d ? d->dress_button : nullptr, 700, 760);
        wait(1.0f);
        for (int i : {4, 2, 7}) {  // three choices: the celebration draws differ
            d = game.screen<Dressup_playarea>();
            tap_node(d ? d->dress_items[i] : nullptr, 690, 600);
            wait(1.2f);
        }
        game.back();
        wait(0.2f);

        to_page_tile(3);
        auto* p = game.screen<photo_view_playarea>();
        tap_node(p ? p->background_button : nullptr, 80, 80);
        wait(0.9f);
        p = game.screen<photo_view_playarea>();
        tap_node(p ? p->camera_button : nullptr, 690, 80);
        wait(0.8f);
        if (game.context().pictures) {
            game.context().pictures->flush();
            r.picture_written = game.context().pictures->writes() > 0;
            std::string bytes = read_all(game.context().dataDir + "/Image_Save.png");
            eng::Image img;
            r.picture_decodes = !bytes.empty() && game.platform.renderer().decode(bytes, img) && img.width > 0;
        }
        tap(610, 950);  // close the popup
        wait(0.8f);
        game.back();
        wait(0.2f);
        game.back();
        wait(0.5f);

        r.input_on_at_end = game.input_enabled();
        if (!game.platform.options().realAudio)
            for (auto& c : game.audio().calls)
                if (!c.file.empty()) r.sounds.insert(c.file);
        r.log = game.log().lines;
        return r;
    }
};

eng::headless::Options options_on(const fs::path& dir, bool real_audio) {
    auto o = GameDriver::test_options();
    o.resources = dir.string();
    o.realAudio = real_audio;
    return o;
}

// The texture a particle description names.
std::string texture_of(const std::string& description) {
    std::string text = read_all(fs::path(MF_RESOURCES_DIR) / description);
    std::smatch m;
    static const std::regex re("<key>textureFileName</key>\\s*<string>([^<]*)</string>");
    return std::regex_search(text, m, re) ? m[1].str() : std::string();
}

// The play on intact files, once: what the path shows, and the screens it reaches.
const PathResult& intact() {
    static PathResult r = [] {
        PathPlayer p(options_on(MF_RESOURCES_DIR, false));
        return p.play();
    }();
    return r;
}

// Files the path uses: the ones on show, the textures of the descriptions on show, and the
// sounds it plays.
bool used_on_path(const std::string& f) {
    const PathResult& r = intact();
    if (r.shown.count(f) || r.sounds.count(f)) return true;
    for (auto& s : r.shown)
        if (s.size() > 6 && s.compare(s.size() - 6, 6, ".plist") == 0 && texture_of(s) == f) return true;
    return false;
}

bool log_names(const std::vector<std::string>& log, const std::string& f) {
    return std::any_of(log.begin(), log.end(), [&](const std::string& l) { return l.find(f) != std::string::npos; });
}

// One broken file: the path completes and the log says which file.
void check_one(const std::string& victim, Damage how, bool real_audio) {
    SCOPED_TRACE(victim + " " + name_of(how));
    BrokenFolder folder(victim, how);
    ASSERT_FALSE(folder.dir.empty());
    PathPlayer p(options_on(folder.dir, real_audio));
    PathResult r = p.play();
    EXPECT_TRUE(r.scene_always) << "a frame without a running scene";
    EXPECT_TRUE(r.input_on_at_end) << "input left off";
    EXPECT_GE(r.screens.size(), 1u);
    bool sound = is_sound(victim);
    // Recording audio opens no files; the mixer runs check sounds. The first half of a sound
    // still plays, so a cut-short sound need not be reported.
    bool should_name = used_on_path(victim) && (!sound || (real_audio && how != Damage::Truncated));
    if (should_name) {
        EXPECT_TRUE(log_names(r.log, victim)) << "no log line names the file";
    }
    // A broken image must not stop the photo from being taken, except the camera's own: with
    // no picture the button has no box to tap. A picture taken always decodes.
    const PathResult& ok = intact();
    if (r.screens == ok.screens && victim != "Camera-Button.png") {
        EXPECT_TRUE(r.picture_written) << "no picture was taken";
    }
    if (r.picture_written) {
        EXPECT_TRUE(r.picture_decodes) << "the saved picture does not decode";
    }
}

// The intact path reaches every built screen and the checks below see it use files.
TEST(BrokenFiles, TheIntactPathReachesEveryScreen) {
    const PathResult& r = intact();
    EXPECT_TRUE(r.scene_always);
    EXPECT_TRUE(r.input_on_at_end);
    EXPECT_TRUE(r.picture_decodes);
    EXPECT_EQ(r.screens.size(), 4u);
    EXPECT_GT(r.shown.size(), 40u);
    EXPECT_TRUE(r.shown.count("Dress 4_Use.png"));
    EXPECT_GE(r.sounds.size(), 4u);
    // The broken-file checks below demand a log line for every file the path uses.
    int used = 0;
    for (auto& f : packaged_files()) used += used_on_path(f);
    std::fprintf(stderr, "the path uses %d of the packaged files\n", used);
    EXPECT_GT(used, 60);
}

constexpr int kShards = 8;

struct Shard {
    Damage how;
    int index;
};
void PrintTo(const Shard& s, std::ostream* os) { *os << name_of(s.how) << " files, shard " << s.index; }
void PrintTo(Damage d, std::ostream* os) { *os << name_of(d) << " sounds"; }
std::string shard_name(const ::testing::TestParamInfo<Shard>& i) {
    return std::string(name_of(i.param.how)) + "_" + std::to_string(i.param.index);
}

class BrokenImageOrParticle : public ::testing::TestWithParam<Shard> {};

TEST_P(BrokenImageOrParticle, ThePathCompletesAndTheLogNamesTheFile) {
    auto files = packaged_files();
    ASSERT_GT(files.size(), 150u);
    int n = 0;
    for (size_t i = size_t(GetParam().index); i < files.size(); i += kShards) {
        if (is_sound(files[i])) continue;
        check_one(files[i], GetParam().how, false);
        ++n;
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(n, 0);
}

std::vector<Shard> all_shards() {
    std::vector<Shard> out;
    for (Damage d : {Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage})
        for (int k = 0; k < kShards; ++k) out.push_back({d, k});
    return out;
}
INSTANTIATE_TEST_SUITE_P(Shards, BrokenImageOrParticle, ::testing::ValuesIn(all_shards()), shard_name);

// Sounds through the real mixer on the dummy audio driver: every sound missing and broken.
class BrokenSound : public ::testing::TestWithParam<Damage> {};

TEST_P(BrokenSound, ThePathCompletesAndTheLogNamesTheSound) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    int n = 0;
    for (auto& f : packaged_files()) {
        if (!is_sound(f)) continue;
        check_one(f, GetParam(), true);
        ++n;
        if (HasFatalFailure()) return;
    }
    EXPECT_GE(n, 10);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BrokenSound,
                         ::testing::Values(Damage::Missing, Damage::Empty, Damage::Truncated, Damage::Garbage),
                         [](const ::testing::TestParamInfo<Damage>& i) { return std::string(name_of(i.param)); });

}  // namespace
