// Long random play over every screen: taps on buttons and anywhere else, drags, stray presses
// and releases, the back key, background and foreground, waits. Seeded and reproducible; as it
// goes the game must keep a running scene, end every input lock, keep its node count and
// texture memory bounded, and every saved picture must decode.
//
// The environment sets the length (./run-long plays the long form):
//   MF_MONKEY_SEEDS   the seeds, "1,777,4242" or a range "1-20"; each plays the whole game and
//                     each play kept on one screen (default: a few fixed seeds)
//   MF_MONKEY_EVENTS  events a seed plays over the whole game; the kept plays take a part
//                     (default 15,000; 10,000 under the sanitizers)
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "engine/particles/emitter.h"
#include "engine/render/device.h"
#include "engine/render/image.h"
#include "engine/render/picture_writer.h"
#include "engine/scene/render_target.h"
#include "engine/render/texture.h"
#include "engine/scene/menu.h"
#include "engine/scene/sprite.h"
#include "game/dressup/Dressup_playarea.h"
#include "game/makeup/Makeup_screen_playarea.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/level_screen.h"
#include "game/photo/photo_view_playarea.h"
#include "game/screen/navigation.h"
#include "game/spa/spa_screen_playarea.h"
#include "game/spa/spa_tables.h"
#include "tests/game/spa_player.h"
#include "tests/harness/game_driver.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MF_MONKEY_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define MF_MONKEY_SANITIZED 1
#endif

namespace {

#ifdef MF_MONKEY_SANITIZED
constexpr int kDefaultEvents = 10000;  // sanitizers run the same play about twice as slowly
#else
constexpr int kDefaultEvents = 15000;
#endif

// "1,2,3", "1 2 3" or "1-20" (at most 10,000 seeds); empty when it is none of these.
std::vector<uint64_t> parse_seeds(const std::string& text) {
    std::vector<uint64_t> out;
    std::string list = text;
    std::replace(list.begin(), list.end(), ',', ' ');
    std::istringstream in(list);
    for (std::string word; in >> word;) {
        size_t dash = word.find('-');
        try {
            size_t used = 0;
            uint64_t first = std::stoull(word.substr(0, dash), &used);
            if (used != word.substr(0, dash).size() || word[0] == '-' || word[0] == '+') return {};
            uint64_t last = first;
            if (dash != std::string::npos) {
                std::string rest = word.substr(dash + 1);
                last = std::stoull(rest, &used);
                if (used != rest.size() || rest[0] == '-' || rest[0] == '+' || last < first || last - first >= 10000) return {};
            }
            for (uint64_t v = first; v <= last && out.size() < 10000; ++v) out.push_back(v);
        } catch (const std::exception&) {
            return {};
        }
    }
    return out;
}

const char* env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

// The seeds from MF_MONKEY_SEEDS, else `fallback`. A value that does not parse gives no seeds
// (and the test below fails).
std::vector<uint64_t> seeds_or(std::vector<uint64_t> fallback) {
    const char* v = env("MF_MONKEY_SEEDS");
    return v ? parse_seeds(v) : fallback;
}

// Events a seed plays over the whole game: MF_MONKEY_EVENTS, else the default.
int events_per_seed() {
    const char* v = env("MF_MONKEY_EVENTS");
    if (!v) return kDefaultEvents;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    return *end == 0 && n > 0 && n <= 100000000 ? int(n) : 0;
}

const int kEventsPerSeed = events_per_seed();

// The longest any lock may hold input off, in frames of play (the game's locks are about 1 s).
constexpr int kMaxFramesInputOff = 150;
// Far more than any screen builds; a pile-up of bursts or popups passes it within minutes.
constexpr size_t kMaxNodes = 1500;
constexpr int kMaxEmitters = 12;
// The spa's tweezers burst over every plucked spot they pass, at most two a move, each burst
// ending within 1.15 s; with its five tool emitters that stays under this.
constexpr int kMaxEmittersSpa = 160;
// A small texture budget, so that the cache really has to let go while the child plays.
constexpr size_t kBudget = 24u << 20;
constexpr size_t kSlack = 4u << 20;  // burst textures and the captured picture

void walk(eng::Node* n, const std::function<void(eng::Node*)>& f) {
    f(n);
    for (eng::Node* c : n->children()) walk(c, f);
}

eng::headless::Options options(uint64_t seed, const std::string& resources, bool real_audio) {
    auto o = GameDriver::test_options();
    o.realAudio = real_audio;
    o.seed = seed;  // the celebrations' draws follow the play's seed
    if (!resources.empty()) o.resources = resources;
    return o;
}

struct Monkey {
    explicit Monkey(uint64_t seed, const std::string& resources = "", bool real_audio = false)
        : seed(seed), rng(uint32_t(seed)), game(options(seed, resources, real_audio)) {
        game.context().textures->setBudget(kBudget);
    }

    uint64_t seed;
    std::mt19937 rng;
    GameDriver game;
    std::deque<std::string> recent;  // the last events, for the failure message
    std::map<std::string, int> visited;  // events spent on each kind of screen
    int event = 0;
    int frames_input_off = 0;
    int longest_input_off = 0;
    size_t most_nodes = 0;
    size_t most_bytes = 0;
    int pictures_checked = 0;
    int pictures_seen = 0;
    int furthest_spa_step = 0;
    bool stay_at_spa = false;  // no back key, and mostly the spa's drags
    // When set, a play that has left this screen comes straight back to it, as a child who
    // only wants to make up (or dress up, or take photos) would; and a tap is often doubled,
    // as a bouncing finger does.
    std::optional<ScreenId> keep_on;
    bool double_taps = false;
    bool touch_held = false;
    std::string failure;

    float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); }
    int below(int n) { return int(rng() % uint32_t(n)); }

    std::string where() const {
        std::ostringstream s;
        s << "seed " << seed << ", event " << event << "; last events:";
        for (auto& e : recent) s << "\n  " << e;
        return s.str();
    }
    void note(const std::string& e) {
        recent.push_back(e);
        if (recent.size() > 25) recent.pop_front();
    }
    void fail(const std::string& why) {
        if (failure.empty()) failure = why + " (" + where() + ")";
    }

    // Everything checked after every frame.
    void check_frame() {
        eng::Scene* s = game.scene();
        if (!s) return fail("no running scene");
        if (game.context().stage->isLooping()) {
            if (!game.input_enabled()) {
                longest_input_off = std::max(longest_input_off, ++frames_input_off);
                if (frames_input_off > kMaxFramesInputOff)
                    fail("input stayed off for more than " + std::to_string(kMaxFramesInputOff) + " frames");
            } else {
                frames_input_off = 0;
            }
        }
    }
    void frame() {
        game.frames(1);
        check_frame();
    }
    void wait(float seconds) {
        int n = int(seconds * 60);
        for (int i = 0; i < n && failure.empty(); ++i) frame();
    }

    // Checked after every event: the size of the scene and of the texture cache.
    void check_event() {
        eng::Scene* s = game.scene();
        if (!s) return fail("no running scene");
        if (!s->children().empty()) {
            eng::Node* screen = s->children().front();
            ++visited[typeid(*screen).name()];
            if (auto* spa = dynamic_cast<spa_screen_playarea*>(screen))
                furthest_spa_step = std::max(furthest_spa_step, spa->tool_needto_use);
        }
        size_t nodes = 0;
        int emitters = 0;
        std::set<eng::Texture*> shown;
        walk(s, [&](eng::Node* n) {
            ++nodes;
            if (dynamic_cast<eng::ParticleEmitter*>(n)) ++emitters;
            if (auto* sp = dynamic_cast<eng::Sprite*>(n))
                if (sp->texture()) shown.insert(sp->texture());
        });
        check_side_panels();
        most_nodes = std::max(most_nodes, nodes);
        if (nodes > kMaxNodes) fail("the scene holds " + std::to_string(nodes) + " nodes");
        int most_emitters = game.screen<spa_screen_playarea>() ? kMaxEmittersSpa : kMaxEmitters;
        if (emitters > most_emitters) fail(std::to_string(emitters) + " emitters at once");
        size_t in_use = 0;
        for (eng::Texture* t : shown) in_use += t->bytes();
        size_t held = game.context().textures->bytesHeld();
        most_bytes = std::max(most_bytes, held);
        if (held > kBudget + in_use + kSlack)
            fail("the texture cache holds " + std::to_string(held >> 10) + " KiB, the scene shows " +
                 std::to_string(in_use >> 10) + " KiB");
    }

    // The side panels of the makeup table and the dress-up stay on one of their two pages,
    // with at most one category open, however the arrows are tapped.
    void check_side_panels() {
        int page = 0, open = 0;
        if (auto* m = game.screen<Makeup_screen_playarea>()) {
            page = m->side_page;
            open = m->lens_open + m->hair_open + m->eye_lash_open + m->eye_shadow_open + m->lips_open +
                   m->blusher_open + m->earring_open + m->necklace_open;
        } else if (auto* d = game.screen<Dressup_playarea>()) {
            page = d->side_page;
            open = d->hair_open + d->dress_open + d->earring_open + d->necklace_open + d->bracelet_open + d->shoe_open;
        }
        if (page < 0 || page > 1) fail("the side panel counted to page " + std::to_string(page));
        if (open > 1) fail(std::to_string(open) + " categories open at once");
    }

    // The saved picture, whenever a new one was asked for: it lands and decodes.
    void check_picture() {
        eng::PictureWriter* w = game.context().pictures;
        if (!w || w->writes() == pictures_seen) return;
        w->flush();
        pictures_seen = w->writes();
        std::string path = game.context().dataDir + "/Image_Save.png";
        std::ifstream f(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(f)), {});
        eng::Image img;
        if (bytes.empty() || !game.platform.renderer().decode(bytes, img) || img.width <= 0 || img.height <= 0)
            return fail("the saved picture does not decode (" + std::to_string(bytes.size()) + " bytes)");
        ++pictures_checked;
    }

    // Centres of what the child can see and touch on the current screen: buttons of enabled
    // menus, and sprites (tiles, items, arrows) that lie on the screen.
    std::vector<eng::Vec2> targets() {
        std::vector<eng::Vec2> out;
        eng::Scene* s = game.scene();
        if (!s) return out;
        walk(s, [&](eng::Node* n) {
            auto* sp = dynamic_cast<eng::Sprite*>(n);
            if (!sp || !sp->isVisible() || !sp->parent()) return;
            eng::Vec2 c = centre_on_screen(sp);
            if (c.x < 0 || c.x > 768 || c.y < 0 || c.y > 1024) return;
            eng::Rect box = sp->boundingBox();
            if (box.size.width > 700 && box.size.height > 900) return;  // backgrounds
            out.push_back(c);
            if (dynamic_cast<eng::ImageButton*>(sp)) out.push_back(c);  // buttons twice as likely
        });
        return out;
    }

    // What leads on from the current screen (the play button, the arrows and tiles, the
    // camera), so that the play spends its time on every screen rather than on the first.
    std::vector<eng::Node*> forward() {
        if (auto* m = game.screen<HelloWorld>()) return {m->play_button};
        if (auto* l = game.screen<level_screen>())
            return {l->next_item, l->next_item, l->spa_tile, l->makeup_tile, l->dress_tile, l->photo_tile};
        if (auto* p = game.screen<photo_view_playarea>()) return {p->camera_button, p->background_button};
        if (auto* spa = game.screen<spa_screen_playarea>()) {
            const spa::StepRow* row = spa_screen_playarea::step_row(spa->tool_needto_use);
            if (row) return {spa->*row->icon};
        }
        if (auto* m = game.screen<Makeup_screen_playarea>())  // the bar's pages, the categories, the panel's pages
            return {m->bottom_next, m->bottom_back, m->side_next, m->side_back, m->lens_button, m->hair_button,
                    m->eye_lash_button, m->eye_shadow_button, m->lips_button, m->blusher_button,
                    m->earring_button, m->necklace_button};
        if (auto* d = game.screen<Dressup_playarea>())  // the categories and the panel's pages
            return {d->side_next, d->side_back, d->hair_button, d->dress_button, d->earring_button,
                    d->necklace_button, d->bracelet_button, d->shoe_button};
        return {};
    }

    eng::Vec2 anywhere() { return {uniform(-120, 888), uniform(-120, 1144)}; }
    eng::Vec2 somewhere() {
        if (below(10) < 3) {
            std::vector<eng::Vec2> on;
            for (eng::Node* n : forward()) {
                if (!n || !n->isVisible()) continue;
                eng::Vec2 c = centre_on_screen(n);
                if (c.x >= 0 && c.x <= 768 && c.y >= 0 && c.y <= 1024) on.push_back(c);
            }
            if (!on.empty()) return on[size_t(below(int(on.size())))];
        }
        auto t = targets();
        if (t.empty() || below(10) < 2) return anywhere();
        eng::Vec2 c = t[size_t(below(int(t.size())))];
        return {c.x + uniform(-6, 6), c.y + uniform(-6, 6)};
    }
    static std::string at(eng::Vec2 p) {
        char b[64];
        std::snprintf(b, sizeof b, "%.0f %.0f", p.x, p.y);
        return b;
    }

    void step() {
        if (stay_at_spa && game.screen<spa_screen_playarea>() && below(10) < 5) return spa_drag();
        int r = below(100);
        if (r < 45) {
            eng::Vec2 p = somewhere();
            note("tap " + at(p));
            game.platform.press(p.x, p.y);
            frame();
            game.platform.release(p.x, p.y);
            frame();
            if (double_taps && below(3) == 0) {  // a bounce of the finger: the same spot again
                note("and again");
                game.platform.press(p.x, p.y);
                frame();
                game.platform.release(p.x, p.y);
                frame();
            }
            touch_held = false;
        } else if (r < 55 && game.screen<spa_screen_playarea>() && below(3) != 0) {
            spa_drag();
        } else if (r < 55) {
            eng::Vec2 a = somewhere(), b = below(2) ? somewhere() : anywhere();
            int n = 1 + below(50);
            note("drag " + at(a) + " " + at(b) + " in " + std::to_string(n) + " frames");
            game.platform.press(a.x, a.y);
            frame();
            for (int i = 1; i <= n && failure.empty(); ++i) {
                float t = float(i) / float(n);
                game.platform.move(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t);
                frame();
            }
            game.platform.release(b.x, b.y);
            frame();
            touch_held = false;
        } else if (r < 62) {
            eng::Vec2 p = somewhere();
            note("press " + at(p));
            game.platform.press(p.x, p.y);
            frame();
            touch_held = true;
        } else if (r < 69) {
            eng::Vec2 p = below(2) ? somewhere() : anywhere();
            note("move " + at(p));
            game.platform.move(p.x, p.y);
            frame();
        } else if (r < 75) {
            eng::Vec2 p = below(2) ? somewhere() : anywhere();
            note("release " + at(p));
            game.platform.release(p.x, p.y);
            frame();
            touch_held = false;
        } else if (r < 78 && !stay_at_spa) {
            note("back");
            game.platform.back();
            frame();
        } else if (r < 83) {
            float away = uniform(0, 3);
            note("background for " + std::to_string(away) + " s");
            game.background();
            wait(away);
            if (below(4) == 0) {  // a tap and a back key while away must not reach the game
                game.platform.tap(384, 200);
                game.platform.back();
            }
            game.foreground();
            frame();
        } else {
            float w = below(4) == 0 ? uniform(1, 3) : uniform(0, 0.8f);
            note("wait " + std::to_string(w));
            wait(w);
        }
    }

    // At the spa: most drags pick the current tool up and work it over the face, wandering
    // from one point to the next for up to four seconds.
    void spa_drag() {
        eng::Vec2 p = somewhere();
        note("spa drag from " + at(p));
        game.platform.press(p.x, p.y);
        frame();
        int n = 10 + below(240);
        eng::Vec2 goal = p;
        for (int i = 0; i < n && failure.empty(); ++i) {
            if (std::hypot(goal.x - p.x, goal.y - p.y) < 20) goal = {uniform(150, 620), uniform(430, 880)};
            float step = uniform(4, 30) / std::max(1.0f, std::hypot(goal.x - p.x, goal.y - p.y));
            p = p + (goal - p) * std::min(1.0f, step);
            game.platform.move(p.x, p.y);
            frame();
        }
        note("  released at " + at(p) + " after " + std::to_string(n) + " moves");
        game.platform.release(p.x, p.y);
        frame();
        touch_held = false;
    }

    // The kept screen's class, as the visits are counted.
    static const char* screen_type(ScreenId id) {
        switch (id) {
        case ScreenId::Makeup: return typeid(Makeup_screen_playarea).name();
        case ScreenId::Dressup: return typeid(Dressup_playarea).name();
        case ScreenId::PhotoView: return typeid(photo_view_playarea).name();
        default: return "";
        }
    }
    bool on_kept_screen() {
        eng::Scene* s = game.scene();
        if (!s || s->children().empty()) return false;
        eng::Node* screen = s->children().front();
        return typeid(*screen).name() == std::string(screen_type(*keep_on));
    }

    void run(int events) {
        std::fprintf(stderr, "monkey: seed %llu, %d events\n", (unsigned long long)seed, events);
        for (event = 0; event < events && failure.empty(); ++event) {
            if (keep_on && !on_kept_screen() && game.input_enabled() && game.context().stage->isLooping() &&
                !touch_held) {
                note("back to the screen it plays on");
                go_to(*keep_on);
                frame();
            }
            step();
            if (failure.empty()) check_event();
            if (event % 50 == 0 && failure.empty()) check_picture();
        }
        wait(3);  // every lock ends, every burst clears
        if (failure.empty()) check_event();
        if (failure.empty()) check_picture();
        std::fprintf(stderr,
                     "monkey: seed %llu: %zu screens, at most %zu nodes, %zu KiB of textures, longest lock "
                     "%d frames, %d pictures, the spa up to step %d\n",
                     (unsigned long long)seed, visited.size(), most_nodes, most_bytes >> 10, longest_input_off,
                     pictures_checked, furthest_spa_step);
        for (auto& v : visited) std::fprintf(stderr, "monkey:   %6d events on %s\n", v.second, v.first.c_str());
    }
};

// The environment's length is understood (a typo there must not shorten the long run).
TEST(RandomPlaySettings, TheEnvironmentIsUnderstood) {
    if (const char* v = env("MF_MONKEY_SEEDS")) {
        EXPECT_FALSE(parse_seeds(v).empty()) << "MF_MONKEY_SEEDS=" << v;
    }
    EXPECT_GT(kEventsPerSeed, 0) << "MF_MONKEY_EVENTS=" << env("MF_MONKEY_EVENTS");
    EXPECT_EQ(parse_seeds("3-5, 9"), (std::vector<uint64_t>{3, 4, 5, 9}));
    for (const char* bad : {"x", "5-3", "1-", "-4", "2.5"}) EXPECT_TRUE(parse_seeds(bad).empty()) << bad;
}

class RandomPlay : public ::testing::TestWithParam<uint64_t> {};

TEST_P(RandomPlay, KeepsEveryInvariant) {
    Monkey m(GetParam());
    m.run(kEventsPerSeed);
    ASSERT_TRUE(m.failure.empty()) << m.failure;
    // Every visit of the main menu asks the probe, and only ever on this machine.
    EXPECT_GT(m.game.http().requested.size(), 1u);
    for (auto& url : m.game.http().requested) EXPECT_EQ(url.rfind("http://127.0.0.1:", 0), 0u) << url;
    EXPECT_TRUE(m.game.input_enabled()) << "input off at the end (seed " << GetParam() << ")";
    // The play really travels: the main menu, the activity selection and at least one activity.
    EXPECT_GE(m.visited.size(), 3u) << "seed " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlay, ::testing::ValuesIn(seeds_or({1u, 20261223u, 777u, 4242u})));

// The same play with the real mixer on the dummy audio driver: effects, loops and music
// started and stopped at random.
TEST(RandomPlayWithTheMixer, KeepsEveryInvariant) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Monkey m(31, "", true);
    EXPECT_FALSE(m.game.log().contains("no audio device")) << "the mixer opened the dummy device";
    m.run(kEventsPerSeed / 3);
    ASSERT_TRUE(m.failure.empty()) << m.failure;
    EXPECT_TRUE(m.game.input_enabled());
    EXPECT_GE(m.visited.size(), 3u);
}

// The same play kept on one screen, which the whole game's play visits too seldom: the makeup
// table (its bar pages, categories, side pages and eighty items), the wardrobe (six
// categories of ten) and the photo view (its backgrounds, the camera and the popup), under
// random taps, doubled taps, drags, stray touches, back keys and lifecycle calls.
class RandomPlayKeptOn : public ::testing::TestWithParam<std::tuple<ScreenId, uint64_t>> {};

TEST_P(RandomPlayKeptOn, KeepsEveryInvariant) {
    auto [screen, seed] = GetParam();
    Monkey m(seed);
    m.keep_on = screen;
    m.double_taps = true;
    // Photos are slow to take and check (a capture, its file, its decoding): fewer events.
    const int events = screen == ScreenId::PhotoView ? kEventsPerSeed / 5 : kEventsPerSeed / 2;
    m.run(events);
    ASSERT_TRUE(m.failure.empty()) << m.failure;
    EXPECT_TRUE(m.game.input_enabled());
    EXPECT_GT(m.visited[Monkey::screen_type(screen)], events / 2) << "the play left the screen";
    if (screen == ScreenId::PhotoView) {
        EXPECT_GT(m.pictures_checked, 0) << "no photo was taken";
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, RandomPlayKeptOn,
                         ::testing::Combine(::testing::Values(ScreenId::Makeup, ScreenId::Dressup, ScreenId::PhotoView),
                                            ::testing::ValuesIn(seeds_or({1111u}))));

// The spa from a later step on (played there by a child), with mostly the spa's drags and no
// back key, so that the later tools (slices, removers, tweezers, lotion, steamer) see the
// random play too.
class RandomPlayAtTheSpa : public ::testing::TestWithParam<std::tuple<int, uint64_t>> {};

TEST_P(RandomPlayAtTheSpa, KeepsEveryInvariant) {
    auto [step, seed] = GetParam();
    Monkey m(seed + uint64_t(step));
    m.stay_at_spa = true;
    m.game.tap(384, 200);  // play
    m.game.wait(0.5f);
    m.game.tap(384, 600);  // the spa's tile
    m.game.wait(1.2f);
    auto* spa = m.game.screen<spa_screen_playarea>();
    ASSERT_NE(spa, nullptr);
    spa_test::Player child(m.game, spa);
    ASSERT_TRUE(child.play_to(step));
    m.run(kEventsPerSeed / 5);
    ASSERT_TRUE(m.failure.empty()) << m.failure;
    EXPECT_TRUE(m.game.input_enabled());
}

INSTANTIATE_TEST_SUITE_P(Steps, RandomPlayAtTheSpa,
                         ::testing::Combine(::testing::Values(7, 11, 13, 16), ::testing::ValuesIn(seeds_or({500u}))));

// A packaged folder with every particle description scrambled, every particle texture gone and
// a third of the worn items and backgrounds missing: links to the rest.
struct DamagedFolder {
    std::filesystem::path dir;
    DamagedFolder() {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / "mf-monkey-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return;
        dir = tmpl;
        std::vector<fs::path> files;
        for (auto& e : fs::directory_iterator(MF_RESOURCES_DIR)) files.push_back(e.path());
        std::sort(files.begin(), files.end());
        std::mt19937 rng(5);
        int k = 0;
        for (auto& f : files) {
            std::string name = f.filename().string();
            bool item = name.find("_Use") != std::string::npos || name.find("_use") != std::string::npos ||
                        name.find("Background-") == 0;
            if (name.find(".plist") != std::string::npos) {
                std::string junk(700, '\0');
                for (char& c : junk) c = char(rng());
                std::ofstream(dir / name, std::ios::binary).write(junk.data(), std::streamsize(junk.size()));
            } else if (name.find("fx_") == 0 || (item && k++ % 3 == 0)) {
                continue;
            } else {
                fs::create_symlink(fs::absolute(f), dir / name);
            }
        }
    }
    ~DamagedFolder() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

TEST(RandomPlayOnBrokenFiles, KeepsEveryInvariant) {
    DamagedFolder folder;
    ASSERT_FALSE(folder.dir.empty());
    Monkey m(99, folder.dir.string());
    m.run(kEventsPerSeed / 2);
    ASSERT_TRUE(m.failure.empty()) << m.failure;
    EXPECT_TRUE(m.game.input_enabled());
    EXPECT_GE(m.visited.size(), 3u);
    EXPECT_GT(m.game.context().textures->failedCount(), 0u) << "the damage was seen";
    m.game.shot("robustness_broken_files_end");
}

}  // namespace
