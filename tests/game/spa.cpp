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

// The fixture opens a new game and a new spa for each test. The ASSERT in SetUp is fatal, and
// gtest skips a test's body after a fatal failure in SetUp, so the bodies may use spa without a
// null check.
struct SpaTest : ::testing::Test {
    GameDriver game;
    spa_screen_playarea* spa = nullptr;
    void SetUp() override {
        spa = open_spa(game);
        ASSERT_NE(spa, nullptr);
    }
    // Builds a player over the fixture's own game and spa. Tests that open a second GameDriver
    // make their Player by hand, since this one would drive the fixture's game instead.
    Player child() { return Player(game, spa); }
};

// A null node ends this helper, not the calling test, because ASSERT returns from the function it
// stands in. The caller goes on to its next check, so a node that is used directly afterwards
// needs its own ASSERT there. The text in what is the only hint at which call failed.
void expect_at(const eng::Node* n, float x, float y, const std::string& what) {
    ASSERT_NE(n, nullptr) << what;
    EXPECT_NEAR(n->position().x, x, 0.001f) << what;
    EXPECT_NEAR(n->position().y, y, 0.01f) << what;
}

// Takes any running action for the hint pulse, so it is a fair test only where the icon has no
// other action, such as a move, under way. A null icon counts as not pulsing.
bool pulsing(const eng::Node* icon) { return icon && icon->runningActionCount() > 0; }

// Counts the emitters still among the spa's direct children, so a burst drops out of the count
// only once it has been removed from the tree, not merely when it stops emitting.
int bursts_of(spa_screen_playarea* spa, const std::string& file) {
    int n = 0;
    for (eng::Node* c : spa->children())
        if (auto* e = dynamic_cast<eng::ParticleEmitter*>(c)) n += e->file() == file ? 1 : 0;
    return n;
}

// Where a finger taps a button that stands half off the screen: the middle of what shows.
eng::Vec2 visible_middle(const eng::Node* n) {
    // Only the left and right edges are clipped to the 768 wide screen; the height is taken whole.
    // A box from X -80 to 40 is cut to 0 to 40 and tapped at X 20, where its own centre, -20,
    // would lie off the screen.
    eng::Rect box = n->boundingBox();
    float left = std::max(box.minX(), 0.0f), right = std::min(box.maxX(), 768.0f);
    return {(left + right) / 2, box.minY() + box.size.height / 2};
}

}  // namespace

// --- the build -----------------------------------------------------------------------------

TEST_F(SpaTest, OpensOnTheDirtyFaceWithEveryToolParked) {
    // These two numbers steer the whole sequence. tool_needto_use is the step whose tool is
    // wanted, 1 to 17, and 18 when the work is over. tool_using is 0 at the start, the step's
    // number while its tool is held, and 500 once the tool has been put away.
    EXPECT_EQ(spa->tool_needto_use, 1);
    EXPECT_EQ(spa->tool_using, 0);
    EXPECT_EQ(spa->panel_page, 0);
    // State 1 means that the held tool's looping sound has not been started; the first move that
    // works on the face turns it to 2, which keeps later moves from starting the loop again.
    EXPECT_EQ(spa->tool_sound_state, 1);
    EXPECT_FLOAT_EQ(spa->touch_reenable_delay, 1.0f);

    // The face: dirt, six pimples on their dots, dark circles, six stray hairs; both masks
    // clear, every drop at scale 0, both eye cucumbers hidden.
    EXPECT_TRUE(spa->dirt_layer->isVisible());
    EXPECT_EQ(spa->mask_layer_1->opacity(), 0);
    EXPECT_EQ(spa->mask_layer_2->opacity(), 0);
    const auto& kids = spa->children();
    // Gives a node's place in the child list, where a later place means drawn over an earlier one
    // of the same z-order. A node that is not in the list gets the list's length, which is higher
    // than any real place.
    auto order = [&](eng::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    // The spots are numbered from 1, as in the other lists here, so slot 0 is not looked at and
    // the last index equals the count.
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
    // The values are compared as floats. Near 735000 neighbouring floats are 1/16 apart, so
    // 735000.422363 becomes 735000.4375 on both sides, and with a tolerance of 0.001 nothing but
    // that same float passes. Rounding or tidying a value in the build therefore shows up here.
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
        expect_at(p.node, p.x, p.y, p.what);
        EXPECT_EQ(p.node->zOrder(), p.z) << p.what;
    }
    // The tips are hidden but still in use: they travel with their tools and the drag rules
    // measure from them. The tweezers' burst, for one, starts at tweezers_tip.
    for (eng::Sprite* tip : {spa->cream1_tip, spa->shower1_tip, spa->cream2_tip, spa->shower2_tip, spa->shower3_star,
                             spa->pimple_remover_tip, spa->dot_remover_tip, spa->tweezers_tip, spa->dark_remover_tip})
        EXPECT_FALSE(tip->isVisible()) << "tip markers never show";
    EXPECT_FLOAT_EQ(spa->cream2_tip->scale(), 0.8f);

    // Every row of the face and tool table is built, in its order within each z-order.
    std::vector<eng::Node*> built;
    // Flattens the table into one list in table order. A row with spots gives count nodes, read
    // from index 1 of its list; another row gives its single node. A row with a count of 6 thus
    // adds six entries, and the total must agree with face_sprite_count.
    for (int k = 0; k < face_row_count; ++k) {
        const FaceRow& r = face_rows[k];
        for (int i = 1; i <= (r.spots ? r.count : 1); ++i) built.push_back(r.spots ? r.slot.list(*spa)[i] : r.slot.get(*spa));
    }
    ASSERT_EQ(built.size(), size_t(face_sprite_count));
    for (size_t k = 0; k < built.size(); ++k) {
        ASSERT_NE(built[k], nullptr) << "row " << k + 1;
        // Each sprite is compared with those listed before it, but only within the same z-order,
        // because between different z-orders the place in the child list does not decide what
        // covers what.
        for (size_t j = 0; j < k; ++j)
            if (built[j] && built[j]->zOrder() == built[k]->zOrder()) {
                EXPECT_LT(order(built[j]), order(built[k])) << k + 1;
            }
    }

    // The tool panel shows page 1; page 2's X is 768 plus an unscaled offset.
    EXPECT_EQ(spa->tool_panel->parent(), spa);
    EXPECT_EQ(spa->tool_panel->zOrder(), 100);
    expect_at(spa->tool_panel, 0, 10, "tool panel");
    EXPECT_EQ(spa->tool_panel->fill().a, 0);
    expect_at(spa->cream1_icon, 140.376724f, 220.416504f, "cream icon");
    // Icon positions are in the panel's own coordinates: 922 is 768 + 154, on the second page. It
    // comes on show when the panel slides left by one page, without the icon itself moving.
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
    // The tap does not open the spa at once: after 0.9 s the strip is still showing, and the spa
    // is there 0.2 s later. The preloads are checked inside that gap, before the build would need
    // the images.
    game.wait(0.9f);
    ASSERT_NE(game.screen<level_screen>(), nullptr);
    cache.finishPreloads(true);
    for (const std::string& f : spa_screen_playarea::image_files()) EXPECT_FALSE(cache.isPreloading(f)) << f;
    game.wait(0.2f);
    spa_screen_playarea* spa = game.screen<spa_screen_playarea>();
    ASSERT_NE(spa, nullptr);
    EXPECT_TRUE(game.input_enabled());

    // Built with input off (a lock of the screen before), it switches input on.
    game.context().input->setEnabled(false);
    EXPECT_NE(open_spa(game), nullptr);
    EXPECT_TRUE(game.input_enabled());
}

// --- the seventeen steps ---------------------------------------------------------------------

namespace {

// What raises tool_needto_use once the tool's work is done: the next touch that ends, a scheduled
// callback such as cucumber_method or finel_change_var, or the drag itself while the finger is
// still down.
enum class MovesOn { release, timer, dragging };

// What a step must leave behind when it is done. Its tool, icon, name and page come from the
// game's own StepRow, so this table holds only the effects. A null pulsed or sound means that the
// test checks nothing there, not that it demands silence or stillness.
struct StepCase {
    int step;
    SpriteMember pulsed;     // the icon pulsing once the step is done
    bool slides;             // the panel slides one page
    bool burst;              // a reward burst during the step
    MovesOn moves_on;
    float pause;             // seconds of input pause after the finish of the drag (0: none)
    const char* finish_sound;
    const char* release_sound;  // played by the release that moves the step on
    // A release first moves the step on and then runs the new step's rule, which begins by
    // stopping the sounds. Step 5's "cool.mp3" is cut by rule 6 in this way. Step 6's sound plays
    // on because rule 7, for the slices, stops nothing, and step 17's because there is no rule 18.
    bool release_sound_stops;   // ... and stopped at once by the next step's rule
};

// The rows must stay in step order without gaps: the test plays them in one run and asserts at the
// top of each round that the game has reached the row's step.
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

// One spa is played from step 1 to 18, so every round starts from what the last one left: the
// panel's page, the running hint and the last burst. A fatal failure in one step ends the run,
// since the later steps could not be reached properly.
TEST_F(SpaTest, EachStepPicksUpFinishesAndMovesOnAsItsRowSays) {
    Player c = child();
    for (const StepCase& k : step_cases) {
        const StepRow& row = *spa_screen_playarea::step_row(k.step);
        SCOPED_TRACE("step " + std::to_string(k.step) + ", " + row.tool_name);
        ASSERT_EQ(spa->tool_needto_use, k.step);
        eng::Sprite* icon = spa->*row.icon;
        eng::Sprite* tool = spa->*row.tool;
        eng::Vec2 home = icon->position();
        float panel_x = spa->tool_panel->position().x;
        // Kept only to be compared by address at the end of the round: a reward replaces the
        // emitter in celebration_particle, so a different pointer means that a new burst was made.
        eng::ParticleEmitter* last_burst = spa->celebration_particle.get();

        // The panel shows the icon's page; the page buttons never moved it.
        eng::Vec2 on_screen = centre_on_screen(icon);
        EXPECT_TRUE(on_screen.x > 0 && on_screen.x < 768) << "page " << row.page << " on show";
        // Page 1 lies at X 0 and each further page one page_width more to the left, so a tool on
        // page 3 needs the panel at minus two page widths.
        EXPECT_NEAR(spa->tool_panel->position().x, -page_width * float(row.page - 1), 0.01f);

        // Pick-up: the click, the icon off the panel, the tool at the icon's panel place.
        game.audio().clear();
        ASSERT_TRUE(c.pick_up());
        EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
        expect_at(icon, 2000, 2000, "icon parked");
        // The tool takes over the icon's panel coordinates as they are, without allowing for the
        // panel's slide. The second cream, with its icon at panel X 922, so appears right of the
        // 768 wide screen, although the icon was touched in view; the first move brings it to the
        // finger.
        expect_at(tool, home.x, home.y, "tool at the icon's panel place");
        if (k.step != 1) {
            EXPECT_FALSE(pulsing(icon)) << "the pick-up stops the hint";
        }
        EXPECT_EQ(spa->tool_sound_state, 1);

        // The work; the finish (when it is the drag's) and its pause.
        c.work();
        if (k.finish_sound) {
            EXPECT_GE(game.audio().effectCount(k.finish_sound), 1);
        }
        if (k.moves_on == MovesOn::dragging) {
            EXPECT_EQ(spa->tool_needto_use, k.step + 1) << "moved on while dragging";
        }
        // Only step 15 is left out: its lotion is not put away by the drag, so there is neither a
        // 500 nor a pause to measure. Step 16 is checked with a pause of 0. wait_for_input counts
        // frames, hence the division by 60 and the tolerance of one and a half frames.
        if (k.moves_on != MovesOn::timer || k.pause > 0) {
            EXPECT_EQ(spa->tool_using, 500) << "the tool is put away by the finish";
            EXPECT_NEAR(c.wait_for_input() / 60.0, k.pause, 1.5 / 60) << "input pause after the finish";
        }
        c.lift();  // lost in the pause, or too early to move the step on
        if (k.moves_on == MovesOn::release) {
            // 2.1 s is longer than the slices' 1.0 s and 2.0 s timers, so a step that a callback
            // of that kind moved on would be caught here. The sounds are cleared after the wait,
            // so that what is heard next belongs to the one release that follows.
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
            // Gives the panel time to finish its slide, as its X is compared with the full page
            // width below.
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
        if (k.pulsed) {
            EXPECT_TRUE(pulsing(spa->*k.pulsed));
        }
        // The slices' icons are left out because they do not go back to the plate once laid; the
        // left one, for example, ends at 2000, 2000.
        if (k.step != 7 && k.step != 8) expect_at(icon, home.x, home.y, "icon home");
    }
    EXPECT_EQ(spa->tool_needto_use, 18);
}

TEST_F(SpaTest, AtStepEighteenNothingAnswersAndAReleaseOnlyLogs) {
    Player c = child();
    ASSERT_TRUE(c.play_to(18));
    game.wait(1.5f);
    game.audio().clear();
    game.log().clear();
    for (const IconRow& r : std::vector<IconRow>(icon_rows, icon_rows + icon_row_count)) {
        eng::Vec2 at = centre_on_screen(spa->*r.icon);
        game.tap(at.x, at.y);
    }
    EXPECT_EQ(spa->tool_using, 500);
    EXPECT_TRUE(game.audio().calls.empty()) << "no rule runs at step 18";
    EXPECT_EQ(game.log().count("tool_needto_use =18"), icon_row_count);
    EXPECT_EQ(game.log().count("TOOL USING =500"), icon_row_count);
    // Each tap writes exactly three lines: the touch position and the two state lines counted
    // above. The total therefore also proves that no rule or pick-up logged anything of its own.
    EXPECT_EQ(int(game.log().lines.size()), 3 * icon_row_count);
    // The face ends clean.
    EXPECT_EQ(spa->mask_layer_1->opacity(), 0);
    EXPECT_EQ(spa->mask_layer_2->opacity(), 0);
    EXPECT_FALSE(spa->dirt_layer->isVisible());
    EXPECT_TRUE(spa->drops_at(0));
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(spa->pimples[i]->scale(), 0.0f);
        EXPECT_EQ(spa->pimple_dots[i]->scale(), 0.0f);
        EXPECT_EQ(spa->brow_hairs[i]->scale(), 0.0f);
    }
    EXPECT_EQ(spa->left_dark_circle->scale(), 0.0f);
    EXPECT_EQ(spa->right_dark_circle->scale(), 0.0f);
    EXPECT_FALSE(spa->left_eye_cucumber->isVisible());
    EXPECT_FALSE(spa->right_eye_cucumber->isVisible());
}

// --- the drag rules ---------------------------------------------------------------------------

TEST_F(SpaTest, ACreamFillsOnItsHundredAndTwentiethMoveAndAWashClearsOnItsHundredAndThird) {
    struct Case {
        int step;
        eng::Sprite* Spa::*mask;
        eng::Vec2 finger;     // the tip lies on the mask there, and on no drop
        int moves;            // moves on the mask to the finish
        int before_last;      // the opacity after one move less
        const char* last_line;
        const char* finish_line;
        const char* loop;     // the tool's looping sound
    };
    // Both masks change by 2 a move until the last one jumps to the end. The cream reaches 2 x 119
    // = 238 and its 120th move sets 255; the wash comes down from 255 by 2 x 102 to 51 and its
    // 103rd move sets 0. The "opacity" lines are logged on that last move alone, so they mark the
    // finish exactly.
    const Case cases[] = {
        {1, &Spa::mask_layer_1, {380, 650}, 120, 238, "opacity increase....", "intersects....", "Cream_playing.mp3"},
        {2, &Spa::mask_layer_1, {420, 700}, 103, 51, "opacity decres....", "water... drop....", "shower.mp3"},
    };
    Player c = child();
    for (const Case& k : cases) {
        SCOPED_TRACE("step " + std::to_string(k.step));
        ASSERT_TRUE(c.play_to(k.step));
        ASSERT_TRUE(c.pick_up());
        eng::Sprite* mask = spa->*k.mask;
        uint8_t start = mask->opacity();
        if (k.step == 1) {  // off the mask the cream does nothing
            for (int i = 0; i < 10; ++i) c.move({730, 150});
            EXPECT_EQ(mask->opacity(), start);
            EXPECT_EQ(spa->tool_sound_state, 1);
        }
        game.audio().clear();
        game.log().clear();
        // The finger swings by one unit, between X 380 and 381 for the cream, so the tip stays on
        // the mask and the number of moves, not the distance covered, decides when the work is
        // done.
        for (int i = 1; i < k.moves; ++i) c.move(k.finger + eng::Vec2(float(i % 2), 0));
        EXPECT_EQ(mask->opacity(), k.before_last);
        EXPECT_EQ(spa->tool_using, k.step) << "not done one move early";
        EXPECT_EQ(game.log().count(k.last_line), 0);
        EXPECT_EQ(spa->tool_sound_state, 2);
        ASSERT_EQ(game.audio().calls.size() >= 1, true);
        // More than a hundred moves have touched the mask by now, yet the loop was started once:
        // tool_sound_state at 2 holds back a new start. Without that, looping copies of the sound
        // would pile up.
        EXPECT_EQ(game.audio().effectCount(k.loop), 1);
        EXPECT_EQ(game.audio().playingEffects.size(), 1u) << "the tool's sound loops";
        c.move(k.finger);
        EXPECT_EQ(game.log().count(k.last_line), 1);
        EXPECT_EQ(mask->opacity(), k.step == 1 ? 255 : 0);
        EXPECT_EQ(spa->tool_using, 500) << "done on that very move";
        EXPECT_TRUE(game.audio().playingEffects.empty());
        if (k.step == 2) {
            EXPECT_EQ(game.log().count("water... drop...."), 1);
            EXPECT_TRUE(spa->drops_at(1.0f)) << "the last wash fills every drop at once";
            EXPECT_FALSE(spa->dirt_layer->isVisible());
            expect_at(spa->shower1, 414.948761f, -2000, "shower parked");
            expect_at(spa->shower1_spray, 414.948761f, -2000, "spray parked");
        } else {
            expect_at(spa->cream1_applier, 154.376724f, -2000, "applier parked");
            expect_at(spa->cream1_tip, 154.376724f, -2000, "tip on it");
        }
        c.lift();
        EXPECT_TRUE(c.settle(k.step));
    }
}

TEST_F(SpaTest, AReleaseLostInThePauseMovesTheStepOnAtTheNextTouch) {
    Player c = child();
    ASSERT_TRUE(c.pick_up());
    c.work();
    ASSERT_EQ(spa->tool_using, 500);
    game.log().clear();
    c.lift();
    EXPECT_FALSE(game.log().contains("TOOL USING")) << "no touch ended in the pause";
    EXPECT_EQ(spa->tool_needto_use, 1);
    game.wait(1.0f);
    ASSERT_TRUE(game.input_enabled());

    // The next touch, even on the shower's icon, only moves the step on: its began still saw
    // step 1.
    eng::Vec2 shower = c.icon_centre(2);
    game.tap(shower.x, shower.y);
    EXPECT_EQ(spa->tool_needto_use, 2);
    EXPECT_EQ(spa->tool_using, 500);
    // One line since the log was cleared shows that the lift in the pause reached no handler. The
    // step is logged after it has been raised, so this first release that gets through already
    // reports 2.
    EXPECT_EQ(game.log().count("TOOL USING =500"), 1);
    EXPECT_EQ(game.log().count("tool_needto_use =2"), 1);
    EXPECT_TRUE(game.log().contains("x= "));
    // The touch after it picks the shower up.
    c.press(shower);
    EXPECT_EQ(spa->tool_using, 2);
}

TEST_F(SpaTest, ATapAnywhereRunsTheStepsRule) {
    Player c = child();
    for (int step : {1, 7}) {
        ASSERT_TRUE(c.play_to(step));
        game.audio().clear();
        game.tap(neutral.x, neutral.y);
        const StepRow& row = *spa_screen_playarea::step_row(step);
        // The rule ran at step 1 because it left at least one audio call, even with nothing to
        // stop. Step 7 must leave none at all, which is also why the sound of the release that led
        // to it can play on.
        EXPECT_EQ(game.audio().calls.empty(), step == 7) << "every rule but the slices' stops the sounds";
        eng::Vec2 home = (spa->*row.icon)->position();
        EXPECT_FALSE(home.x == 2000 && home.y == 2000) << "icon home";
        EXPECT_EQ(spa->tool_needto_use, step);
        // Waits out a pause of up to 1.0 s that the release may have set; with input still off,
        // play_to for the next step would lose its touches.
        game.wait(1.1f);
    }
    expect_at(spa->left_cucumber, 2000, 2000, "the slice parked, unscaled");
}

TEST_F(SpaTest, OnlyTheCurrentStepsIconAnswers) {
    Player c = child();
    // Steps 2 and 3 have their icons on page 1, in plain view beside the wanted one, so the
    // refusal comes from the step number and not from the icon being out of reach. The pick-up at
    // the end shows that the refused presses left nothing behind.
    for (int other : {2, 3}) {
        c.press(c.icon_centre(other));
        EXPECT_NE(spa->tool_using, other) << "icon of step " << other;
        c.lift();
    }
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 0);
    ASSERT_TRUE(c.pick_up());
}

TEST_F(SpaTest, AnUnlaidSliceFollowsALaterDragStartingAnywhere) {
    Player c = child();
    ASSERT_TRUE(c.play_to(7));
    ASSERT_TRUE(c.pick_up());
    c.move({150, 400});  // nowhere near the eye
    c.lift();
    EXPECT_EQ(spa->tool_using, 7) << "the release leaves the slice held";
    expect_at(spa->left_cucumber, 2000, 2000, "parked by the release");
    // Read after the release, so this is where the icon has been put back, not where it was before
    // the pick-up. Parked icons stand at X 2000.
    eng::Vec2 home = spa->left_cucumber_icon->position();
    EXPECT_LT(home.x, 2000) << "its icon back on the panel";

    // The press hits no icon. The drag moves the slice all the same because tool_using is still 7,
    // and a move looks at that number rather than at where the touch began.
    c.press({100, 450});
    c.move({150, 470});
    expect_at(spa->left_cucumber, 150, 470, "the slice follows");
    game.audio().clear();
    c.move(spa->left_eye_cucumber->position());
    EXPECT_TRUE(spa->left_eye_cucumber->isVisible()) << "laid on the eye";
    EXPECT_EQ(spa->tool_using, 500);
    expect_at(spa->left_cucumber, 2000, 2000, "put away");
    EXPECT_EQ(game.audio().effectCount("cool.mp3"), 0) << "no sound when a slice is laid";
    c.lift();
    // The two waits close in on the timer from both sides: still step 7 after 0.9 s, step 8 after
    // 1.0 s. The lift in between changes nothing, as the timer runs from the moment the slice was
    // laid.
    game.wait(0.9f);
    EXPECT_EQ(spa->tool_needto_use, 7);
    game.wait(0.1f);
    EXPECT_EQ(spa->tool_needto_use, 8) << "cucumber_method, 1.0 s after the slice was laid";
    expect_at(spa->left_cucumber_icon, 2000, 2000, "the left slice's icon leaves the plate");
    EXPECT_TRUE(pulsing(spa->right_cucumber_icon));
}

TEST_F(SpaTest, ThePimpleRemoverTakesOnlyTheFirstTargetItsTipTouches) {
    Player c = child();
    ASSERT_TRUE(c.play_to(11));
    // Two pimples side by side, so that the tip can touch both.
    eng::Sprite* first = spa->pimples[1];
    eng::Sprite* second = spa->pimples[2];
    second->setPosition(first->position() + eng::Vec2(10, 0));
    // The tip stands at the finger plus this offset, so taking the offset away from a wanted tip
    // position gives the finger's. With the pimples 10 apart, aiming 5 to the right of the first
    // puts the tip on both.
    const eng::Vec2 tip_offset = remover_rows[0].tip_offset;
    eng::Vec2 on_both = first->position() + eng::Vec2(5, 0) - tip_offset;
    ASSERT_TRUE(c.pick_up());
    game.audio().clear();
    c.move(on_both);
    EXPECT_EQ(first->runningActionCount(), 1);
    EXPECT_EQ(second->runningActionCount(), 0) << "one target a move";
    EXPECT_GE(game.audio().calls.size(), 1u);
    // The first call must be the stop, before the remover's own sound: in the other order the stop
    // would cut off the sound just started.
    EXPECT_EQ(game.audio().calls.front().op, "stopAllEffects");
    game.wait(1.05f);
    EXPECT_EQ(first->scale(), 0.0f);
    // Gone, its empty box still comes first.
    c.move(on_both + eng::Vec2(1, 0));
    EXPECT_EQ(second->runningActionCount(), 0) << "blocked by the empty box before it";
    EXPECT_EQ(second->scale(), 1.0f);
    // The second pimple is 10 right of the first, so this aims the tip 30 right of the first. That
    // clears the first one's empty box, and the search gets as far as the second.
    c.move(second->position() + eng::Vec2(20, 0) - tip_offset);
    EXPECT_EQ(second->runningActionCount(), 1) << "alone under the tip";
}

TEST_F(SpaTest, TheTweezersPluckEveryHairTouchedWithABurstEachAndAgainOverAPluckedSpot) {
    Player c = child();
    ASSERT_TRUE(c.play_to(13));
    ASSERT_TRUE(c.pick_up());
    // Hairs 2 and 3 stand side by side on the left brow.
    eng::Vec2 between = (spa->brow_hairs[2]->position() + spa->brow_hairs[3]->position()) * 0.5f;
    eng::Vec2 finger = between - tweezers_tip_offset;
    int before = bursts_of(spa, "eyebrow.plist");
    // A single move must take both hairs and make two bursts. The tweezers' loop does not end at
    // the first hit, as the pimple remover's does, nor does it skip a hair that is already at
    // scale 0, so the second move adds two more.
    c.move(finger);
    EXPECT_EQ(spa->brow_hairs[2]->scale(), 0.0f);
    EXPECT_EQ(spa->brow_hairs[3]->scale(), 0.0f);
    EXPECT_EQ(spa->brow_hairs[1]->scale(), 1.0f);
    EXPECT_EQ(bursts_of(spa, "eyebrow.plist"), before + 2);
    ASSERT_TRUE(spa->eyebrow_particle);
    EXPECT_EQ(spa->eyebrow_particle->position(), spa->tweezers_tip->position());
    c.move(finger + eng::Vec2(1, 0));
    EXPECT_EQ(bursts_of(spa, "eyebrow.plist"), before + 4) << "two more over the plucked spots";
    game.wait(2.0f);
    EXPECT_EQ(bursts_of(spa, "eyebrow.plist"), 0) << "the bursts end on their own";
    EXPECT_EQ(spa->tool_needto_use, 13);
}

TEST_F(SpaTest, TheSteamerFillsEveryDropThreePointSixSecondsAfterItsFirstMoveWhileStillDragging) {
    Player c = child();
    ASSERT_TRUE(c.play_to(16));
    ASSERT_TRUE(c.pick_up());
    game.audio().clear();
    eng::ParticleEmitter* last_burst = spa->celebration_particle.get();
    int moves = 0;
    bool drop_one_full_at_0_4 = false;
    // The limit of 12 x 60 moves ends the loop if the step is never finished, so that a fault
    // gives a failed check instead of a test that hangs.
    while (spa->tool_needto_use == 16 && moves < 12 * 60) {
        c.move({300.0f + float(moves % 7), 600});
        ++moves;
        // The 25th move comes just over 0.4 s after the start. If every move began the growth
        // anew, the drop could not be full by then, nor at any time while the finger keeps moving.
        if (moves == 25) drop_one_full_at_0_4 = spa->water_drops[1]->scale() == 1.0f;
        if (moves == 2) {
            EXPECT_EQ(game.audio().effectCount("steam_playing.mp3"), 1);
            EXPECT_EQ(game.audio().playingEffects.size(), 1u);
        }
    }
    // The first move's growths end 3.4 + 0.2 s later; the move after that finds them.
    EXPECT_GE(moves, 216);
    EXPECT_LE(moves, 218);
    EXPECT_TRUE(drop_one_full_at_0_4) << "a later move's growth leaves the running one alone";
    EXPECT_EQ(spa->tool_needto_use, 17);
    EXPECT_EQ(spa->tool_using, 500);
    EXPECT_TRUE(game.input_enabled()) << "no pause";
    EXPECT_EQ(spa->celebration_particle.get(), last_burst) << "no reward burst";
    EXPECT_EQ(game.audio().effectCount("ohwow.mp3"), 1);
    EXPECT_TRUE(game.audio().playingEffects.empty());
    expect_at(spa->steamer, 190.948761f, -2000, "steamer parked");
    expect_at(spa->steam, 170.948761f, -2000, "steam parked");
    EXPECT_TRUE(pulsing(spa->towel4_icon));
    // With tool_using at 500 this move has no tool to work with, so the drops stay full for the
    // towel of step 17 to wipe.
    c.move({320, 620});
    EXPECT_TRUE(spa->drops_at(1.0f));
}

TEST_F(SpaTest, TheLastTowelWorksTheSettingsToggleOutOrIn) {
    for (bool folded_out_first : {false, true}) {
        SCOPED_TRACE(folded_out_first ? "folded out before" : "folded in");
        // A second game runs beside the fixture's, so each round starts from a fresh settings
        // panel. Setting_Playarea is a global that names the panel of the spa opened last, so it
        // has to be read after open_spa, and anew in each round.
        GameDriver g;
        spa_screen_playarea* s = open_spa(g);
        Player c(g, s);
        ASSERT_TRUE(c.play_to(17));
        SettingsPanel* panel = Setting_Playarea;
        ASSERT_NE(panel, nullptr);
        if (folded_out_first) {
            g.tap(60, 960);
            g.wait(1.4f);
            ASSERT_TRUE(panel->panel_open);
        }
        g.audio().clear();
        ASSERT_TRUE(c.pick_up());
        c.work();
        EXPECT_EQ(s->tool_using, 500);
        EXPECT_EQ(panel->panel_open, !folded_out_first);
        EXPECT_EQ(g.audio().effectCount("tap_sound.mp3"), 1) << "exactly as a tap on the toggle";
        c.lift();
        g.wait(1.4f);
        // The last button rests at X 60, the place of the toggle, when folded in, and at 540 when
        // folded out. The waits of 1.4 s let the buttons finish their travel before this is read.
        float last_x = panel->button_menus[5]->position().x;
        EXPECT_NEAR(last_x, folded_out_first ? 60 : 540, 0.01f);
        EXPECT_TRUE(c.settle(17));
    }
}

TEST_F(SpaTest, TheLotionEndsFiveSecondsAfterItsFirstPickUpWhateverFollows) {
    Player c = child();
    ASSERT_TRUE(c.play_to(15));
    ASSERT_TRUE(c.pick_up());
    // The timer is checked against the stage's frame count, because the pauses and drags below
    // take a varying number of frames. 5.0 s are 300 frames: the step must still be 15 at frame
    // 297 and be 16 by frame 302. A timer started again by the second pick-up would be late for
    // that.
    const long long picked = game.context().stage->frameCount();
    c.move({300, 600});
    expect_at(spa->lotion_sparkle, 300, 600, "sparkle on the applier");
    game.wait(0.4f);
    game.audio().clear();
    c.lift();
    // Every release during the lotion: "ohwow.mp3", the tweezers' icon pulsing, 1.0 s pause.
    EXPECT_EQ(game.audio().effectCount("ohwow.mp3"), 1);
    EXPECT_TRUE(pulsing(spa->tweezers_icon));
    EXPECT_EQ(spa->tool_using, 15);
    expect_at(spa->lotion_applier, 190.948761f, -2000, "applier parked");
    EXPECT_NEAR(c.wait_for_input() / 60.0, 1.0, 1.5 / 60);
    // Still held: a drag starting anywhere moves the applier.
    c.press({500, 500});
    c.move({510, 520});
    expect_at(spa->lotion_applier, 510, 520, "follows a later drag");
    c.lift();
    c.wait_for_input();
    // A second pick-up keeps the first timer.
    ASSERT_TRUE(c.pick_up());
    while (game.context().stage->frameCount() < picked + 5 * 60 - 3) game.frames(1);
    EXPECT_EQ(spa->tool_needto_use, 15);
    game.frames(5);
    EXPECT_EQ(spa->tool_needto_use, 16) << "finel_change_var, 5.0 s after the first pick-up";
    expect_at(spa->lotion_applier, 190.948761f, -2000, "applier parked by the timer");
    EXPECT_TRUE(pulsing(spa->steamer_icon));
}

// --- the input pauses ---------------------------------------------------------------------

TEST_F(SpaTest, TheVideoButtonsAndTheSpasReEnablesRunIndependentlyTheFirstOpensInput) {
    // In seconds after the slice is laid: the first video tap near 1.5 sets a re-enable near 2.3,
    // and cucumber_method2 at 2.0 sets the spa's near 2.8. Input opens at 2.3 by the video's
    // callback. The second tap then asks for 3.1, but the spa's pending callback opens input at
    // 2.8. The 48 in the checks is 0.8 s in frames.
    Player c = child();
    ASSERT_TRUE(c.play_to(8));
    ASSERT_TRUE(c.pick_up());
    // The glide stops on the move that lays the slice, so the waits below count from the start of
    // its timer.
    c.glide(spa->right_eye_cucumber->position(), [&] { return spa->tool_using != 8; });
    ASSERT_EQ(spa->tool_using, 500);  // laid: cucumber_method2 in 2.0 s, input back in 1.0 s
    c.lift();
    const eng::Vec2 video(700, 948);
    auto now = [&] { return game.context().stage->frameCount(); };
    game.wait(1.5f);
    ASSERT_TRUE(game.input_enabled());
    game.tap(video.x, video.y);  // set_touch_enable in 0.8 s
    const long long video_tap = now();
    EXPECT_EQ(game.host().count("displayVideoAds"), 1);
    EXPECT_FALSE(game.input_enabled());
    while (spa->tool_needto_use == 8) game.frames(1);  // cucumber_method2: a spa pause of 0.8 s
    const long long spa_pause = now();
    c.wait_for_input();
    EXPECT_NEAR(double(now() - video_tap), 48, 2) << "the video's callback came first and opened input";
    game.tap(video.x, video.y);  // another 0.8 s, while the spa's callback is still pending
    const long long second_tap = now();
    EXPECT_FALSE(game.input_enabled());
    c.wait_for_input();
    EXPECT_NEAR(double(now() - spa_pause), 48, 2) << "the spa's callback came first this time";
    EXPECT_LT(now(), second_tap + 48);
    EXPECT_EQ(game.host().count("displayVideoAds"), 2);
}

TEST_F(SpaTest, TheBackKeyStopsALoopingToolSoundAndLeaves) {
    Player c = child();
    ASSERT_TRUE(c.pick_up());
    c.move({380, 650});
    ASSERT_EQ(game.audio().playingEffects.size(), 1u);
    // A loop has no end of its own, and the drag or release that would stop it no longer comes
    // once the screen is gone. The key handler has to stop it before leaving; the change of screen
    // itself is seen a frame later.
    game.back();
    EXPECT_TRUE(game.audio().playingEffects.empty());
    EXPECT_EQ(game.log_count("You pressed back button"), 1);
    game.frames(1);
    EXPECT_NE(game.screen<level_screen>(), nullptr);
}

// --- the panel's page buttons --------------------------------------------------------------

TEST_F(SpaTest, ThePageButtonsMoveThePanelAndEachOtherToTheirOddPlaces) {
    Player c = child();
    // The box is read again at each tap, since the handlers move the buttons between taps.
    auto tap_on = [&](eng::Node* n) {
        eng::Vec2 p = visible_middle(n);
        game.tap(p.x, p.y);
    };
    // The back button stands half off the left edge, yet leaves a finger's hold on the screen.
    eng::Rect back = spa->bottom_back->boundingBox();
    EXPECT_GE(back.maxX(), 30.0f) << "too little of the back button shows";
    // The back button first: the panel moves right at once, the next button comes in.
    game.audio().clear();
    tap_on(spa->bottom_back);
    // The counter starts at 0 and is not held there: going back leads to -1, and the panel follows
    // to one page right of its home, X 768.
    EXPECT_EQ(spa->panel_page, -1);
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
    expect_at(spa->bottom_next, 735.422363f, 380.334534f, "next button shown");
    expect_at(spa->bottom_back, -50, 360.334534f, "back button stays");
    EXPECT_NE(spa->tool_panel->position().x, 0.0f) << "no delay";
    // The pause began with the press, a frame before the tap ended.
    EXPECT_NEAR(c.wait_for_input() + 1, 60, 1);
    game.wait(0.1f);
    EXPECT_NEAR(spa->tool_panel->position().x, 768, 0.01f);

    // Next: half a second later the panel moves left; the back button comes to X 30.
    tap_on(spa->bottom_next);
    EXPECT_EQ(spa->panel_page, 0);
    expect_at(spa->bottom_back, 30, 380.334534f, "back button shown");
    // The wait of 0.5 s is 30 frames. With the frame of the tap, 28 have passed here, so the panel
    // must still stand where it was; the same 28 are added back when the 0.8 s pause, 48 frames,
    // is measured below.
    game.frames(27);
    EXPECT_NEAR(spa->tool_panel->position().x, 768, 0.01f) << "waits 0.5 s";
    EXPECT_NEAR(c.wait_for_input() + 1 + 27, 48, 1) << "a 0.8 s pause";
    game.wait(0.8f);
    EXPECT_NEAR(spa->tool_panel->position().x, 0, 0.01f);

    // Back to page 0 parks the back button at X -30.
    tap_on(spa->bottom_next);
    c.wait_for_input();
    tap_on(spa->bottom_back);
    EXPECT_EQ(spa->panel_page, 0);
    expect_at(spa->bottom_back, -30, 360.334534f, "back button parked");
    c.wait_for_input();

    // The counter reaching 5 parks the next button at X 1500.
    for (int k = 0; k < 5; ++k) {
        tap_on(spa->bottom_next);
        c.wait_for_input();
    }
    EXPECT_EQ(spa->panel_page, 5);
    expect_at(spa->bottom_next, 1500, 360.334534f, "next button parked");
    expect_at(spa->bottom_back, 30, 380.334534f, "back button");
    EXPECT_EQ(game.host().count("showChartboost_FULLAD"), 0) << "step 1: no advertisement";
}

TEST_F(SpaTest, TheNextButtonPulsesTheComingToolsAndAsksForTheSpasAdvertisements) {
    // A case needs both numbers to match: the step reached in the tool sequence and the value of
    // the page counter. pulsed may name several icons, as both slices are hinted together.
    struct Case {
        int step, page;
        std::vector<SpriteMember> pulsed;
        bool advert;
    };
    const Case cases[] = {
        {3, 1, {&Spa::cream2_icon}, false},
        {6, 2, {&Spa::left_cucumber_icon, &Spa::right_cucumber_icon}, true},
        {9, 3, {&Spa::pimple_remover_icon}, false},
        {12, 4, {&Spa::dark_remover_icon}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("step " + std::to_string(k.step));
        GameDriver g;
        spa_screen_playarea* s = open_spa(g);
        Player c(g, s);
        ASSERT_TRUE(c.play_to(k.step));
        g.host().clear();
        eng::Vec2 back = visible_middle(s->bottom_back);
        g.tap(back.x, back.y);  // the counter at -1, the next button shown
        // The next button is out of reach until the back button has been tapped, so the counter
        // sets out from -1 and needs page + 1 taps: three of them for page 2. The slides made by
        // the steps leave the counter alone, so this holds at step 12 as well. Each tap first
        // waits for the last one's pause.
        for (int p = 0; p <= k.page; ++p) {
            c.wait_for_input();
            eng::Vec2 next = visible_middle(s->bottom_next);
            g.tap(next.x, next.y);
        }
        EXPECT_EQ(s->panel_page, k.page);
        for (SpriteMember icon : k.pulsed) EXPECT_TRUE(pulsing(s->*icon));
        EXPECT_EQ(g.host().count("showChartboost_FULLAD"), k.advert ? 1 : 0);
    }
}

// --- missing files ----------------------------------------------------------------------------

TEST(Spa, WithNoPackagedFilesEveryRuleAndTimerRunsAndTheBackKeyLeaves) {
    namespace fs = std::filesystem;
    // The folder lies in the build tree and may remain from an earlier run, which
    // create_directories accepts.
    fs::path empty = fs::path(MF_BINARY_DIR) / "empty_resources_spa";
    fs::create_directories(empty);
    eng::headless::Options o = GameDriver::test_options();
    o.resources = empty.string();
    GameDriver game(o);
    spa_screen_playarea* spa = open_spa(game);
    ASSERT_NE(spa, nullptr);
    // A sprite whose image is missing is a null member, not an empty sprite, so the rules, timers
    // and button handlers called below have to cope with null for their nodes.
    EXPECT_EQ(spa->background, nullptr);
    EXPECT_EQ(spa->shower1_spray, nullptr);
    // Each tool's drag and release, as if it were held.
    for (int s = 1; s <= 17; ++s) {
        // Both numbers are set by hand because there are no icons to pick up. A drag then goes
        // through the step's move and release rules as if its tool were held, and the wait lets
        // the pause end before the next touch.
        spa->tool_needto_use = spa->tool_using = s;
        game.drag(700, 200, 300, 700, 0.3f);
        game.wait(1.1f);
    }
    // The callbacks and handlers are called directly, out of their usual order and without waiting
    // for their timers, so each must run whatever the current step is.
    spa->cucumber_method(0);
    spa->cucumber_method2(0);
    spa->finel_change_var(0);
    spa->complition_particle();
    spa->next_button();
    spa->back_button();
    game.wait(1.2f);
    // The back key is ignored while input is locked, so the pauses set by the calls above must be
    // over before it can leave the screen.
    ASSERT_TRUE(game.input_enabled());
    game.back();
    game.frames(1);
    EXPECT_NE(game.screen<level_screen>(), nullptr);
}
