// The spa: its build, the tool sequence over the seventeen steps, the drag rules, the release
// rules and the timed step changes, the input pauses and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/render/texture.h"
#include "engine/scene/menu.h"
#include "engine/scene/stage.h"
#include "game/app/globals.h"
#include "game/menus/level_screen.h"
#include "game/screen/Setting_Playarea.h"
#include "tests/game/spa_player.h"

using namespace spa_test;

namespace {

struct SpaTest : ::testing::Test {
    GameDriver game;
    spa_screen_playarea* spa = nullptr;
    void SetUp() override {
        spa = open_spa(game);
        ASSERT_NE(spa, nullptr);
    }
    Player child() { return Player(game, spa); }
};

void expect_at(const eng::Node* n, float x, float y, const std::string& what) {
    ASSERT_NE(n, nullptr) << what;
    EXPECT_NEAR(n->position().x, x, 0.001f) << what;
    EXPECT_NEAR(n->position().y, y, 0.01f) << what;
}

bool pulsing(const eng::Node* icon) { return icon && icon->runningActionCount() > 0; }

int bursts_of(spa_screen_playarea* spa, const std::string& file) {
    int n = 0;
    for (eng::Node* c : spa->children())
        if (auto* e = dynamic_cast<eng::ParticleEmitter*>(c)) n += e->file() == file ? 1 : 0;
    return n;
}

bool arrows_packaged() {
    return std::filesystem::exists(std::string(MF_RESOURCES_DIR) + "/down_panal_next_button.png") &&
           std::filesystem::exists(std::string(MF_RESOURCES_DIR) + "/down_panal_back_button.png");
}

}  // namespace

// --- the build -----------------------------------------------------------------------------

TEST_F(SpaTest, OpensOnTheDirtyFaceWithEveryToolParked) {
    EXPECT_EQ(spa->tool_needto_use, 1);
    EXPECT_EQ(spa->tool_using, 0);
    EXPECT_EQ(spa->panel_page, 0);
    EXPECT_EQ(spa->tool_sound_state, 1);
    EXPECT_FLOAT_EQ(spa->touch_reenable_delay, 1.0f);

    // The face: dirt, six pimples on their dots, dark circles, six stray hairs; both masks
    // clear, every drop at scale 0, both eye cucumbers hidden.
    EXPECT_TRUE(spa->dirt_layer->isVisible());
    EXPECT_EQ(spa->mask_layer_1->opacity(), 0);
    EXPECT_EQ(spa->mask_layer_2->opacity(), 0);
    const auto& kids = spa->children();
    auto order = [&](eng::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(spa->pimples[i]->position(), spa->pimple_dots[i]->position()) << i;
        EXPECT_GT(order(spa->pimples[i]), order(spa->pimple_dots[i])) << "pimple " << i << " over its dot";
        EXPECT_EQ(spa->brow_hairs[i]->scale(), 1.0f);
    }
    EXPECT_FLOAT_EQ(spa->brow_hairs[3]->rotation(), 180);
    for (int i = 1; i <= 10; ++i) EXPECT_EQ(spa->water_drops[i]->scale(), 0.0f) << i;
    EXPECT_FALSE(spa->left_eye_cucumber->isVisible());
    EXPECT_FALSE(spa->right_eye_cucumber->isVisible());
    EXPECT_GT(order(spa->mask_layer_2), order(spa->water_drops[10])) << "the second mask over the drops";

    // The odd places the tools are kept at.
    struct Parked {
        eng::Node* node;
        float x, y;
        int z;
        const char* what;
    };
    const Parked parked[] = {
        {spa->bottom_next, 735000.422363f, 380.334534f, 0, "next button, far right"},
        {spa->bottom_back, -50, 360.334534f, 0, "back button, left edge"},
        {spa->shower1, 514.948761f, -5000, 500, "first shower"},
        {spa->towel1, 665.53717f, -5000, 500, "first towel"},
        {spa->shower2_tip, 4140.948761f, -2000, 0, "second shower's tip"},
        {spa->towel2, 6650.53717f, -2000, 500, "second towel"},
        {spa->steam, 665.53717f, -2200, 501, "steam, under the steamer"},
        {spa->lotion_sparkle, 1500, 2666.66667f, 0, "lotion sparkle"},
        {spa->cream2_tip, 364.03241f, -2000, 0, "second cream's tip"},
        {spa->left_cucumber, 665.53717f, -2000, 101, "left slice"},
    };
    for (const Parked& p : parked) {
        if (!p.node && !arrows_packaged()) continue;  // the shared page buttons are not packaged yet
        expect_at(p.node, p.x, p.y, p.what);
        EXPECT_EQ(p.node->zOrder(), p.z) << p.what;
    }
    for (eng::Sprite* tip : {spa->cream1_tip, spa->shower1_tip, spa->cream2_tip, spa->shower2_tip, spa->shower3_star,
                             spa->pimple_remover_tip, spa->dot_remover_tip, spa->tweezers_tip, spa->dark_remover_tip})
        EXPECT_FALSE(tip->isVisible()) << "tip markers never show";
    EXPECT_FLOAT_EQ(spa->cream2_tip->scale(), 0.8f);

    // Every row of the face and tool table is built, in its order within each z-order.
    std::vector<eng::Node*> built;
    for (int k = 0; k < face_row_count; ++k) {
        const FaceRow& r = face_rows[k];
        for (int i = 1; i <= (r.spots ? r.count : 1); ++i) built.push_back(r.spots ? r.slot.list(*spa)[i] : r.slot.get(*spa));
    }
    ASSERT_EQ(built.size(), size_t(face_sprite_count));
    for (size_t k = 0; k < built.size(); ++k) {
        if (!built[k] && !arrows_packaged()) continue;
        ASSERT_NE(built[k], nullptr) << "row " << k + 1;
        for (size_t j = 0; j < k; ++j)
            if (built[j] && built[j]->zOrder() == built[k]->zOrder()) EXPECT_LT(order(built[j]), order(built[k])) << k + 1;
    }

    // The tool panel shows page 1; page 2's X is 768 plus an unscaled offset.
    EXPECT_EQ(spa->tool_panel->parent(), spa);
    EXPECT_EQ(spa->tool_panel->zOrder(), 100);
    expect_at(spa->tool_panel, 0, 10, "tool panel");
    EXPECT_EQ(spa->tool_panel->fill().a, 0);
    expect_at(spa->cream1_icon, 140.376724f, 220.416504f, "cream icon");
    expect_at(spa->cream2_icon, 922, 187.549347f, "second cream icon");
    EXPECT_FLOAT_EQ(spa->cream2_icon->scale(), 0.9f);
    for (eng::Sprite* icon : {spa->cream1_icon, spa->shower1_icon, spa->towel1_icon}) {
        eng::Vec2 c = centre_on_screen(icon);
        EXPECT_TRUE(c.x > 0 && c.x < 768) << "page 1 is on show";
    }
    EXPECT_GT(centre_on_screen(spa->cream2_icon).x, 768);

    // The settings panel in its global, the video-ad button top right.
    ASSERT_NE(Setting_Playarea, nullptr);
    EXPECT_EQ(Setting_Playarea->parent(), spa);
    EXPECT_EQ(Setting_Playarea->zOrder(), 5);
    EXPECT_FALSE(Setting_Playarea->panel_open);
    expect_at(spa->video_menu, 700.430603f, 948.25061f, "video button");
    EXPECT_EQ(spa->video_menu->zOrder(), 100);
}

TEST(Spa, TheStripsFirstTileOpensItWithItsImagesDecodedAhead) {
    GameDriver game;
    game.context().input->setEnabled(false);  // a screen before may leave input off
    game.context().input->setEnabled(true);
    game.tap(384, 200);  // play
    game.frames(1);
    ASSERT_NE(game.screen<level_screen>(), nullptr);
    eng::TextureCache& cache = *game.context().textures;
    game.tap(384, 600);  // the spa's tile
    game.wait(0.9f);
    ASSERT_NE(game.screen<level_screen>(), nullptr);
    cache.finishPreloads(true);
    for (const std::string& f : spa_screen_playarea::image_files()) EXPECT_FALSE(cache.isPreloading(f)) << f;
    game.wait(0.2f);
    spa_screen_playarea* spa = game.screen<spa_screen_playarea>();
    ASSERT_NE(spa, nullptr);
    EXPECT_EQ(game.log_count("The spa is not ready yet"), 0);
    EXPECT_TRUE(game.input_enabled());

    // Built with input off (a lock of the screen before), it switches input on.
    game.context().input->setEnabled(false);
    EXPECT_NE(open_spa(game), nullptr);
    EXPECT_TRUE(game.input_enabled());
}

// --- the seventeen steps ---------------------------------------------------------------------

namespace {

enum class MovesOn { release, timer, dragging };

struct StepCase {
    int step;
    SpriteMember pulsed;     // the icon pulsing once the step is done
    bool slides;             // the panel slides one page
    bool burst;              // a reward burst during the step
    MovesOn moves_on;
    float pause;             // seconds of input pause after the finish of the drag (0: none)
    const char* finish_sound;
    const char* release_sound;  // played by the release that moves the step on
    bool release_sound_stops;   // ... and stopped at once by the next step's rule
};

const StepCase step_cases[] = {
    // step  pulsed                     slides burst  moves on           pause  finish sound  release sound  stopped
    {1,  &Spa::shower1_icon,         false, true,  MovesOn::release,  1.0f, "ohwow.mp3",  "ohwow.mp3",  true},
    {2,  &Spa::towel1_icon,          false, true,  MovesOn::release,  1.0f, "cool.mp3",   "cool.mp3",   true},
    {3,  nullptr,                    true,  true,  MovesOn::release,  1.0f, "nice1.mp3",  "nice1.mp3",  true},
    {4,  &Spa::shower2_icon,         false, true,  MovesOn::release,  1.0f, "ohwow.mp3",  nullptr,      false},
    {5,  &Spa::towel2_icon,          false, true,  MovesOn::release,  1.0f, "cool.mp3",   "cool.mp3",   true},
    {6,  nullptr,                    true,  true,  MovesOn::release,  1.0f, "nice1.mp3",  "nice1.mp3",  false},
    {7,  &Spa::right_cucumber_icon,  false, false, MovesOn::timer,    1.0f, nullptr,      nullptr,      false},
    {8,  nullptr,                    false, true,  MovesOn::timer,    1.0f, nullptr,      nullptr,      false},
    {9,  &Spa::towel3_icon,          false, true,  MovesOn::release,  1.0f, "cool.mp3",   "cool.mp3",   true},
    {10, nullptr,                    true,  true,  MovesOn::release,  1.0f, "nice1.mp3",  "nice1.mp3",  true},
    {11, &Spa::dot_remover_icon,     false, true,  MovesOn::release,  1.0f, "ohwow.mp3",  "nice1.mp3",  true},
    {12, &Spa::tweezers_icon,        false, true,  MovesOn::release,  1.0f, "ohwow.mp3",  "nice1.mp3",  true},
    {13, &Spa::tweezers_icon,        true,  false, MovesOn::release,  1.0f, "ohwow.mp3",  "nice1.mp3",  true},
    {14, &Spa::lotion_icon,          false, true,  MovesOn::release,  1.0f, "ohwow.mp3",  "nice1.mp3",  true},
    {15, &Spa::steamer_icon,         true,  true,  MovesOn::timer,    0,    nullptr,      nullptr,      false},
    {16, &Spa::towel4_icon,          false, false, MovesOn::dragging, 0,    "ohwow.mp3",  nullptr,      false},
    {17, nullptr,                    false, true,  MovesOn::release,  1.0f, "nice1.mp3",  "nice1.mp3",  false},
};

}  // namespace

TEST_F(SpaTest, EachStepPicksUpFinishesAndMovesOnAsItsRowSays) {
    Player c = child();
    for (const StepCase& k : step_cases) {
        SCOPED_TRACE("step " + std::to_string(k.step));
        ASSERT_EQ(spa->tool_needto_use, k.step);
        const StepRow& row = *spa_screen_playarea::step_row(k.step);
        eng::Sprite* icon = spa->*row.icon;
        eng::Sprite* tool = spa->*row.tool;
        eng::Vec2 home = icon->position();
        float panel_x = spa->tool_panel->position().x;
        eng::ParticleEmitter* last_burst = spa->celebration_particle.get();

        // Pick-up: the click, the icon off the panel, the tool at the icon's panel place.
        game.audio().clear();
        ASSERT_TRUE(c.pick_up());
        EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
        expect_at(icon, 2000, 2000, "icon parked");
        expect_at(tool, home.x, home.y, "tool at the icon's panel place");
        if (k.step != 1) EXPECT_FALSE(pulsing(icon)) << "the pick-up stops the hint";
        EXPECT_EQ(spa->tool_sound_state, 1);

        // The work; the finish (when it is the drag's) and its pause.
        c.work();
        if (k.finish_sound) EXPECT_GE(game.audio().effectCount(k.finish_sound), 1);
        if (k.moves_on == MovesOn::dragging) EXPECT_EQ(spa->tool_needto_use, k.step + 1) << "moved on while dragging";
        if (k.moves_on != MovesOn::timer || k.pause > 0) {
            EXPECT_EQ(spa->tool_using, 500) << "the tool is put away by the finish";
            EXPECT_NEAR(c.wait_for_input() / 60.0, k.pause, 1.5 / 60) << "input pause after the finish";
        }
        c.lift();  // lost in the pause, or too early to move the step on
        if (k.moves_on == MovesOn::release) {
            game.wait(2.1f);
            c.wait_for_input();
            EXPECT_EQ(spa->tool_needto_use, k.step) << "the step waits for a release";
            game.audio().clear();
            game.tap(neutral.x, neutral.y);
            EXPECT_EQ(spa->tool_needto_use, k.step + 1);
            int played = k.release_sound ? last_play(game.audio(), k.release_sound) : -1;
            if (k.release_sound) {
                ASSERT_GE(played, 0) << k.release_sound;
                EXPECT_EQ(stopped_after(game.audio(), played), k.release_sound_stops) << "rule s + 1 ran in the same release";
            }
            c.wait_for_input();
            game.wait(0.6f);
        } else {
            EXPECT_TRUE(c.settle(k.step));
        }
        EXPECT_EQ(spa->tool_needto_use, k.step + 1);
        // The lotion's timer moves the step on under the finger and leaves the lotion "held";
        // the lift is lost in that timer's pause.
        EXPECT_EQ(spa->tool_using, k.step == 15 ? 15 : 500);

        EXPECT_EQ(spa->celebration_particle.get() != last_burst, k.burst) << "reward burst";
        EXPECT_NEAR(spa->tool_panel->position().x, panel_x - (k.slides ? page_width : 0), 0.01f);
        if (k.pulsed) EXPECT_TRUE(pulsing(spa->*k.pulsed));
        if (k.step != 7 && k.step != 8) expect_at(icon, home.x, home.y, "icon home");
    }
    EXPECT_EQ(spa->tool_needto_use, 18);
}
