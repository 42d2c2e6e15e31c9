// The makeup table: its starting look, the three-page category bar, the eight categories in the
// side panel (opening, paging, the leave rule), putting items on, the reward, the shared
// advertisement count and the touch boxes a child can reach.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/particles/emitter.h"
#include "engine/scene/menu.h"
#include "engine/scene/stage.h"
#include "game/app/globals.h"
#include "game/dressup/Dressup_playarea.h"
#include "game/makeup/Makeup_screen_playarea.h"
#include "game/menus/level_screen.h"
#include "game/screen/Setting_Playarea.h"
#include "game/screen/navigation.h"
#include "tests/harness/game_driver.h"

namespace {

using M = Makeup_screen_playarea;
using Items = eng::Sprite* (M::*)[11];
using SpriteMember = eng::Sprite* M::*;
using Ys = std::array<float, 5>;
using Ys10 = std::array<float, 10>;

const Ys slots = {925, 810, 695, 580, 465};
// Where the hair items are put at once whenever another category opens, and the eyelash items
// when the hair opens.
const Ys10 at_once = {770, 605, 580, 480, 380, 280, 780, 680, 580, 580};

struct CategoryCase {
    const char* name;
    SpriteMember button;
    Items items;
    SpriteMember layer;
    const char* applied;  // "%d" = item
    int M::*open;
    int bar_page;
    const char* open_sound;
    float item_scale;
    Ys10 built_y;
    float next_y;       // the side forward arrow as the category opens
    Ys open_y;          // items 1..5 at X 715 once opened
    Ys10 leave_y;       // where its items slide when another category opens (hair: placed at once)
    Ys forward_y;       // items 6..10 at X 715 after the forward arrow
    Ys forward_park;    // items 1..5 at X 1500 after the forward arrow
    Ys back_y;          // items 1..5 at X 715 after the back arrow
    float back_park_x;  // items 6..10 after the back arrow
    Ys back_park;
    float bounce_down, bounce_up;
};

const CategoryCase cases[] = {
    {"lens", &M::lens_button, &M::lens_items, &M::eye_ball_layer, "Lence %d_Use.png", &M::lens_open, 1,
     "tap_sound.mp3", 1.0f, {770, 605, 580, 480, 380, 280, 780, 680, 580, 580}, 370, slots,
     {810, 710, 610, 510, 510, 810, 710, 610, 510, 510}, slots, {810, 710, 610, 510, 410}, slots, 7150,
     {925, 810, 695, 580, 580}, 0.8f, 1.0f},
    {"hair", &M::hair_button, &M::hair_items, &M::hair_layer, "makeupHair %d_Use.png", &M::hair_open, 2,
     "tap_sound.mp3", 0.6f, {770, 605, 580, 480, 380, 280, 780, 680, 580, 580}, 375, slots, at_once,
     {915, 800, 685, 570, 455}, {780, 680, 580, 480, 380}, slots, 1500, {800, 650, 524, 390, 265}, 0.5f, 0.6f},
    {"eyelash", &M::eye_lash_button, &M::eye_lash_items, &M::eye_lash_layer, "Eye Lash %d_Use.png",
     &M::eye_lash_open, 1, "tap_sound.mp3", 0.8f, {770, 605, 580, 480, 380, 280, 780, 680, 580, 480}, 375,
     {915, 810, 695, 580, 465}, {810, 710, 610, 510, 410, 310, 810, 710, 610, 510}, {920, 810, 695, 580, 465},
     {770, 605, 455, 295, 380}, {915, 810, 695, 580, 465}, 1500, {705, 590, 483, 381, 240}, 0.5f, 0.8f},
    {"eye shadow", &M::eye_shadow_button, &M::eye_shadow_items, &M::eye_shadow_layer, "Eye Shadow %d_Use.png",
     &M::eye_shadow_open, 1, "tap_sound.mp3", 0.7f, {780, 680, 580, 480, 380, 280, 780, 680, 580, 480}, 375, slots,
     {810, 710, 610, 510, 410, 310, 810, 710, 610, 510}, slots, {800, 650, 524, 414, 265}, slots, 1500,
     {800, 650, 524, 390, 265}, 0.5f, 0.7f},
    {"lips", &M::lips_button, &M::lips_items, &M::lips_layer, "Lips %d_Use.png", &M::lips_open, 2, "tap_sound.mp3",
     1.0f, {780, 680, 580, 480, 380, 280, 780, 680, 580, 580}, 375, slots,
     {810, 710, 610, 510, 410, 310, 810, 710, 610, 465}, slots, {780, 680, 580, 480, 380}, slots, 1500,
     {780, 780, 680, 580, 465}, 0.5f, 1.0f},
    {"blusher", &M::blusher_button, &M::blusher_items, &M::blusher_layer, "Blusher %d_Use.png", &M::blusher_open, 2,
     "tap_sound.mp3", 1.0f, {780, 680, 580, 480, 380, 280, 780, 680, 580, 480}, 375, slots,
     {810, 710, 610, 510, 410, 310, 810, 710, 610, 510}, slots, {790, 650, 518, 376, 248}, slots, 1500,
     {730, 620, 500, 370, 260}, 0.5f, 1.0f},
    {"earring", &M::earring_button, &M::earring_items, &M::earring_layer, "Earing %d_Use.png", &M::earring_open, 3,
     "click.mp3", 1.0f, {780, 680, 580, 480, 380, 280, 780, 680, 580, 480}, 375, slots,
     {810, 710, 610, 510, 410, 310, 810, 710, 610, 465}, slots, {790, 650, 518, 376, 248}, slots, 1500,
     {730, 620, 500, 370, 260}, 0.5f, 0.7f},
    {"necklace", &M::necklace_button, &M::necklace_items, &M::necklace_layer, "Neckless %d_Use.png",
     &M::necklace_open, 3, "tap_sound.mp3", 0.5f, {780, 680, 580, 480, 380, 280, 780, 680, 580, 480}, 375, slots,
     {810, 710, 610, 510, 410, 310, 810, 710, 610, 465}, {915, 810, 695, 580, 450}, {790, 650, 518, 376, 248},
     {920, 810, 695, 580, 465}, 1500, {730, 620, 500, 370, 260}, 0.3f, 0.5f},
};
const CategoryCase& hair_case = cases[1];
const CategoryCase& eyelash_case = cases[2];

std::string numbered(const char* pattern, int i) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, i);
    return name;
}

void expect_at(const eng::Node* n, float x, float y, const std::string& what) {
    ASSERT_NE(n, nullptr) << what;
    EXPECT_FLOAT_EQ(n->position().x, x) << what;
    EXPECT_FLOAT_EQ(n->position().y, y) << what;
}

// The screen's settings panel (the global of the same name is the spa's: the class is written
// `class Setting_Playarea` here).
class Setting_Playarea* settings_panel_of(eng::Node* screen) {
    for (eng::Node* n : screen->children())
        if (auto* panel = dynamic_cast<class Setting_Playarea*>(n)) return panel;
    return nullptr;
}

int cheers(GameDriver& game) {
    return game.audio().effectCount("pretty.mp3") + game.audio().effectCount("ohwow.mp3") +
           game.audio().effectCount("Perfect.mp3");
}

// The game on a fresh makeup table.
struct MakeupTest : ::testing::Test {
    GameDriver game;
    M* screen = nullptr;

    void SetUp() override {
        reset_game_globals();
        enter();
    }
    void enter() {
        go_to(ScreenId::Makeup);
        game.frames(1);
        screen = game.screen<M>();
        ASSERT_NE(screen, nullptr);
    }
    eng::Sprite* item(const CategoryCase& c, int i) { return (screen->*c.items)[i]; }
    // The bar's arrows to `page`; the bar takes no lock.
    void show_bar_page(int page) {
        for (int n = 0; n < 4 && screen->bottom_page < page; ++n) game.tap_on(screen->bottom_next);
        for (int n = 0; n < 4 && screen->bottom_page > page; ++n) game.tap_on(screen->bottom_back);
        ASSERT_EQ(screen->bottom_page, page);
    }
    // Opens a category from its bar page and waits for the panel and the lock.
    void open(const CategoryCase& c) {
        show_bar_page(c.bar_page);
        game.tap_on(screen->*c.button);
        game.wait(0.9f);
    }
    void page(eng::Sprite* arrow) {
        game.tap_on(arrow);
        game.wait(0.9f);
    }
    // Taps item i and returns the lowest and the final scale of its bounce, input back on.
    std::pair<float, float> apply(const CategoryCase& c, int i) {
        eng::Sprite* it = item(c, i);
        game.tap_on(it);
        float lowest = it->scaleX();
        for (int n = 0; n < 42; ++n) {
            game.frames(1);
            lowest = std::min(lowest, it->scaleX());
        }
        return {lowest, it->scaleX()};
    }
};

TEST_F(MakeupTest, OpensOnTheStartingLookWithThePanelParked) {
    const std::pair<SpriteMember, const char*> look[] = {
        {&M::eye_ball_layer, "Eye-Ball.png"},       {&M::eye_shadow_layer, "Eye Shadow 1_Use.png"},
        {&M::eye_lash_layer, "Eye Lash 4_Use.png"}, {&M::necklace_layer, "Neckless 3_Use.png"},
        {&M::earring_layer, "Earing 10_Use.png"},   {&M::hair_layer, "makeupHair 4_Use.png"},
        {&M::lips_layer, "Lips 1_Use.png"},         {&M::blusher_layer, "Blusher 1_Use.png"},
    };
    for (auto& [layer, file] : look) {
        ASSERT_NE(screen->*layer, nullptr) << file;
        EXPECT_EQ((screen->*layer)->file(), file);
    }
    EXPECT_EQ(screen->bottom_page, 1);
    EXPECT_EQ(screen->side_page, 0);
    expect_at(screen->lens_button, 150, 190, "lens button");
    expect_at(screen->eye_lash_button, 370, 230, "eyelash button");
    expect_at(screen->eye_shadow_button, 650, 200, "eye shadow button");
    expect_at(screen->bottom_next, 735.422363f, 310.334534f, "bar next");
    expect_at(screen->bottom_back, -30, 310.334534f, "bar back");
    expect_at(screen->hair_button, 1650, 200, "hair button");
    for (SpriteMember b : {&M::lips_button, &M::blusher_button, &M::earring_button, &M::necklace_button})
        expect_at(screen->*b, 1500, 150, "a later page's button");
    expect_at(screen->side_panel, 1500, 520, "side panel");
    EXPECT_FLOAT_EQ(screen->side_panel->scaleY(), 0.8f);
    expect_at(screen->side_next, 1500, 140, "side next");
    expect_at(screen->side_back, 1500, 905, "side back");
    for (const CategoryCase& c : cases) {
        EXPECT_EQ(screen->*c.open, 0) << c.name;
        for (int i = 1; i <= 10; ++i) {
            expect_at(item(c, i), 1500, c.built_y[i - 1], std::string(c.name) + " item " + std::to_string(i));
            EXPECT_FLOAT_EQ(item(c, i)->scaleX(), c.item_scale) << c.name;
            EXPECT_FLOAT_EQ(item(c, i)->scaleY(), c.item_scale) << c.name;
        }
    }
    ASSERT_NE(screen->video_menu, nullptr);
    expect_at(screen->video_menu, 60.430603f, 850.25061f, "video button");
    EXPECT_EQ(screen->video_menu->zOrder(), 100);
    EXPECT_GT(screen->video_button->runningActionCount(), 0) << "it pulses";
}

// The portrait draws in its table's order, the earring layer alone above the settings panel.
TEST_F(MakeupTest, TheEarringsDrawAboveTheSettingsPanelAndTheRestBelow) {
    const auto& kids = screen->children();
    auto index_of = [&](const eng::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    auto panel = std::find(kids.begin(), kids.end(), settings_panel_of(screen));
    ASSERT_NE(panel, kids.end());
    EXPECT_EQ((*panel)->zOrder(), 5);
    const SpriteMember portrait[] = {&M::background, &M::eye_white, &M::eye_ball_layer, &M::character,
                                     &M::eye_shadow_layer, &M::eye_lash_layer, &M::necklace_layer,
                                     &M::hair_layer, &M::lips_layer, &M::blusher_layer};
    for (size_t k = 0; k < std::size(portrait); ++k) {
        EXPECT_LT(index_of(screen->*portrait[k]), panel - kids.begin()) << k;
        if (k > 0) {
            EXPECT_LT(index_of(screen->*portrait[k - 1]), index_of(screen->*portrait[k])) << k;
        }
    }
    EXPECT_EQ(screen->earring_layer->zOrder(), 10);
    EXPECT_GT(index_of(screen->earring_layer), panel - kids.begin());
    EXPECT_LT(index_of(screen->earring_layer), index_of(screen->video_menu));
}

TEST_F(MakeupTest, TheBarGoesNextNextBackBackByInstantMoves) {
    game.tap_on(screen->bottom_next);
    EXPECT_EQ(screen->bottom_page, 2);
    EXPECT_TRUE(game.input_enabled()) << "the bar takes no lock";
    expect_at(screen->bottom_back, 30, 310.334534f, "bar back shown");
    expect_at(screen->lens_button, -1500, 200, "lens away");
    expect_at(screen->eye_lash_button, -370, 230, "eyelash away");
    expect_at(screen->eye_shadow_button, -650, 200, "eye shadow away");
    expect_at(screen->hair_button, 150, 200, "hair");
    expect_at(screen->lips_button, 380, 230, "lips, reached forward");
    expect_at(screen->blusher_button, 650, 200, "blusher");
    EXPECT_EQ(screen->lips_button->runningActionCount(), 0);

    game.tap_on(screen->bottom_next);
    EXPECT_EQ(screen->bottom_page, 3);
    expect_at(screen->bottom_next, 7350.422363f, 310.334534f, "bar next out of reach");
    expect_at(screen->hair_button, -1500, 200, "hair away");
    expect_at(screen->lips_button, -3800, 230, "lips away");
    expect_at(screen->blusher_button, -6500, 200, "blusher away");
    expect_at(screen->earring_button, 150, 200, "earring");
    expect_at(screen->necklace_button, 620, 200, "necklace");
    game.tap(735.422363f, 310.334534f);  // where the next arrow stood
    EXPECT_EQ(screen->bottom_page, 3);

    game.tap_on(screen->bottom_back);
    EXPECT_EQ(screen->bottom_page, 2);
    expect_at(screen->bottom_next, 735.422363f, 310.334534f, "bar next back");
    expect_at(screen->earring_button, 1500, 200, "earring away");
    expect_at(screen->necklace_button, 6500, 200, "necklace away");
    expect_at(screen->hair_button, 150, 200, "hair");
    expect_at(screen->lips_button, 370, 230, "lips, reached backward");
    expect_at(screen->blusher_button, 650, 200, "blusher");

    game.tap_on(screen->bottom_back);
    EXPECT_EQ(screen->bottom_page, 1);
    expect_at(screen->lens_button, 150, 190, "lens");
    expect_at(screen->eye_lash_button, 370, 230, "eyelash");
    expect_at(screen->eye_shadow_button, 650, 200, "eye shadow");
    expect_at(screen->bottom_next, 735.422363f, 310.334534f, "bar next");
    expect_at(screen->bottom_back, -30, 320.334534f, "bar back parked a little higher");
    expect_at(screen->hair_button, 1500, 200, "hair parked");
    expect_at(screen->lips_button, 3700, 230, "lips parked");
    expect_at(screen->blusher_button, 6500, 200, "blusher parked");
    expect_at(screen->earring_button, 1500, 200, "earring parked");
    expect_at(screen->necklace_button, 6500, 200, "necklace parked");
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 4);
}

// On the first page the back arrow peeks in at the left edge, where a child taps it: it clicks
// and goes nowhere, and the next arrow still turns the bar at its first tap.
TEST_F(MakeupTest, TheBackArrowOnTheFirstPageLeavesTheNextArrowWorking) {
    for (int n = 0; n < 3; ++n) {
        game.tap(12, 310.334534f);  // the tip of the parked back arrow
        EXPECT_EQ(screen->bottom_page, 1);
    }
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 3);
    expect_at(screen->bottom_back, -30, 310.334534f, "bar back stays parked");
    expect_at(screen->lens_button, 150, 190, "lens stays");
    game.tap_on(screen->bottom_next);
    EXPECT_EQ(screen->bottom_page, 2);
    expect_at(screen->hair_button, 150, 200, "hair at the first next");
}

// Each category: its opening, a choice from each page, and the pages' own places.
TEST_F(MakeupTest, EachCategoryOpensPagesAndPutsItsLooksOn) {
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        show_bar_page(c.bar_page);
        game.audio().clear();
        game.tap_on(screen->*c.button);
        EXPECT_EQ(game.audio().effectCount(c.open_sound), 1);
        EXPECT_EQ(game.audio().effectCount(c.open_sound == std::string("click.mp3") ? "tap_sound.mp3" : "click.mp3"), 0);
        for (const CategoryCase& other : cases) EXPECT_EQ(screen->*other.open, &other == &c ? 1 : 0) << other.name;
        EXPECT_EQ(screen->side_page, 0);
        game.wait(0.6f);
        EXPECT_FALSE(game.input_enabled()) << "the opening's lock";
        game.wait(0.1f);
        EXPECT_TRUE(game.input_enabled()) << "0.7 s later";
        game.wait(0.2f);
        expect_at(screen->side_panel, 700, 680, "side panel");
        expect_at(screen->side_next, 725.437134f, c.next_y, "side next");
        expect_at(screen->side_back, 1500, 970, "side back");
        for (int k = 0; k < 5; ++k) expect_at(item(c, k + 1), 715, c.open_y[k], "opened");

        eng::Sprite* layer = screen->*c.layer;
        const eng::Vec2 place = layer->position();
        auto check_choice = [&](int i) {
            SCOPED_TRACE(i);
            game.audio().clear();
            auto [lowest, settled] = apply(c, i);
            EXPECT_EQ(layer->file(), numbered(c.applied, i));
            expect_at(layer, place.x, place.y, "the layer keeps its place");
            EXPECT_FLOAT_EQ(layer->scaleX(), 1.0f);
            EXPECT_FLOAT_EQ(layer->scaleY(), 1.0f);
            EXPECT_FLOAT_EQ(lowest, c.bounce_down);
            EXPECT_FLOAT_EQ(settled, c.bounce_up);
            EXPECT_EQ(game.audio().effectCount("texture_change.mp3"), 1);
            EXPECT_EQ(cheers(game), 1);
            EXPECT_TRUE(game.input_enabled());
        };
        check_choice(2);

        game.audio().clear();
        page(screen->side_next);
        EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
        EXPECT_EQ(screen->side_page, 1);
        expect_at(screen->side_next, 1500, 170, "side next away");
        expect_at(screen->side_back, 716, 1000, "side back shown");
        for (int k = 0; k < 5; ++k) {
            expect_at(item(c, k + 6), 715, c.forward_y[k], "paged forward");
            expect_at(item(c, k + 1), 1500, c.forward_park[k], "first page parked");
        }
        check_choice(7);

        game.audio().clear();
        page(screen->side_back);
        EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
        EXPECT_EQ(screen->side_page, 0);
        expect_at(screen->side_back, 1500, 970, "side back away");
        expect_at(screen->side_next, 726.437134f, 370, "side next shown");
        for (int k = 0; k < 5; ++k) {
            expect_at(item(c, k + 1), 715, c.back_y[k], "paged back");
            expect_at(item(c, k + 6), c.back_park_x, c.back_park[k], "second page parked");
        }
        // The open category's button does nothing at all.
        show_bar_page(c.bar_page);
        game.audio().clear();
        game.tap_on(screen->*c.button);
        EXPECT_TRUE(game.input_enabled());
        EXPECT_EQ(game.audio().effectCount(c.open_sound), 0);
    }
}

// Every opening sends the other categories' items to their own leave places over 0.8 s,
// except the hair items, put at once, and the eyelash items, put at once when the hair opens.
// Each opening comes while the category before it shows its second page.
TEST_F(MakeupTest, TheOthersLeaveByTheirOwnRuleWhateverPageWasShown) {
    const CategoryCase* before = nullptr;
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        show_bar_page(c.bar_page);
        game.tap_on(screen->*c.button);
        auto at_once_now = [&](const CategoryCase& o) {
            return &o == &hair_case ? &c != &hair_case : (&o == &eyelash_case && &c == &hair_case);
        };
        for (const CategoryCase& o : cases) {
            if (&o == &c) continue;
            for (int i = 1; i <= 10; ++i) {
                std::string what = std::string(o.name) + " item " + std::to_string(i);
                if (at_once_now(o)) {
                    expect_at(item(o, i), 1500, at_once[i - 1], what + " put at once");
                    EXPECT_EQ(item(o, i)->runningActionCount(), 0) << what;
                } else {
                    EXPECT_GT(item(o, i)->runningActionCount(), 0) << what << " slides";
                }
            }
        }
        game.wait(0.9f);
        for (const CategoryCase& o : cases) {
            if (&o == &c) continue;
            const Ys10& y = at_once_now(o) ? at_once : o.leave_y;
            for (int i = 1; i <= 10; ++i)
                expect_at(item(o, i), 1500, y[i - 1], std::string(o.name) + " item " + std::to_string(i));
        }
        // Opened over the second page of the category before: the first page shows, the
        // back arrow leaves and the forward arrow returns.
        if (before) {
            EXPECT_EQ(screen->side_page, 0);
            expect_at(screen->side_back, 1500, 970, "side back away");
            expect_at(screen->side_next, 725.437134f, c.next_y, "side next back");
        }
        for (int k = 0; k < 5; ++k) expect_at(item(c, k + 1), 715, c.open_y[k], "shown");
        page(screen->side_next);
        before = &c;
    }
}

// A second tap that catches a side arrow on its way out (two fingers, a bounce) does nothing:
// the panel never counts past its two pages, and the other arrow always brings a page back.
TEST_F(MakeupTest, ASecondTapOnALeavingSideArrowDoesNothing) {
    for (const CategoryCase* c : {&eyelash_case, &cases[7]}) {
        SCOPED_TRACE(c->name);
        open(*c);
        game.audio().clear();
        game.tap_on(screen->side_next);
        game.tap_on(screen->side_next);  // caught again, a little further out
        EXPECT_EQ(screen->side_page, 1);
        EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
        game.wait(0.9f);
        for (int k = 0; k < 5; ++k) expect_at(item(*c, k + 6), 715, c->forward_y[k], "second page");

        game.tap_on(screen->side_back);
        game.tap_on(screen->side_back);
        EXPECT_EQ(screen->side_page, 0);
        EXPECT_EQ(game.audio().effectCount("click.mp3"), 2);
        game.wait(0.9f);
        for (int k = 0; k < 5; ++k) expect_at(item(*c, k + 1), 715, c->back_y[k], "first page again");
        // And the panel still pages as before.
        page(screen->side_next);
        for (int k = 0; k < 5; ++k) expect_at(item(*c, k + 6), 715, c->forward_y[k], "second page again");
    }
}

// One touch runs every test of the handler: a lens item lying over the bar's next arrow pages
// the bar and puts the lens on.
TEST_F(MakeupTest, OneTouchRunsEveryTest) {
    open(cases[0]);
    eng::Sprite* lens = item(cases[0], 1);
    lens->stopAllActions();
    lens->setPosition(screen->bottom_next->position());
    game.tap_on(screen->bottom_next);
    EXPECT_EQ(screen->bottom_page, 2);
    EXPECT_EQ(screen->eye_ball_layer->file(), "Lence 1_Use.png");
}

TEST_F(MakeupTest, ASecondChoiceWithinTheRewardsLockDoesNothing) {
    const CategoryCase& lips = cases[4];
    open(lips);
    game.audio().clear();
    game.tap_on(item(lips, 2));
    EXPECT_FALSE(game.input_enabled());
    game.wait(0.3f);
    game.tap_on(item(lips, 3));
    game.back();
    EXPECT_EQ(screen->lips_layer->file(), "Lips 2_Use.png");
    EXPECT_EQ(FullScreen_ad, 1);
    EXPECT_EQ(game.audio().effectCount("texture_change.mp3"), 1);
    EXPECT_NE(game.screen<M>(), nullptr) << "the back key is locked out too";
    game.wait(0.4f);
    EXPECT_TRUE(game.input_enabled());
    // The same item again is a choice like any other.
    game.tap_on(item(lips, 2));
    EXPECT_EQ(FullScreen_ad, 2);
    EXPECT_EQ(game.audio().effectCount("texture_change.mp3"), 2);
    EXPECT_EQ(cheers(game), 2);
}

// Every reward burst is at the middle of the face, z-order 5, under the earrings.
TEST_F(MakeupTest, TheRewardBurstsAtTheMiddleOfTheFace) {
    open(cases[6]);
    game.log().clear();
    game.tap_on(item(cases[6], 4));
    ASSERT_TRUE(screen->celebration_particle);
    eng::ParticleEmitter* burst = screen->celebration_particle.get();
    expect_at(burst, 358, 560, "burst");
    EXPECT_EQ(burst->zOrder(), 5);
    EXPECT_FLOAT_EQ(burst->scaleX(), 1.0f);
    EXPECT_EQ(burst->parent(), screen);
    EXPECT_EQ(game.log_count("case1") + game.log_count("case2") + game.log_count("case3"), 1);
    const auto& kids = screen->children();
    EXPECT_LT(std::find(kids.begin(), kids.end(), burst), std::find(kids.begin(), kids.end(), screen->earring_layer));
}

// Item choices here and on the dress-up count toward the same full-screen advertisement.
TEST_F(MakeupTest, ChoicesCountTogetherWithTheDressUp) {
    const CategoryCase& lens = cases[0];
    open(lens);
    for (int n = 0; n < 10; ++n) {
        apply(lens, 1 + n % 5);
    }
    EXPECT_EQ(FullScreen_ad, 10);
    game.back();
    game.frames(1);
    ASSERT_NE(game.screen<level_screen>(), nullptr);

    go_to(ScreenId::Dressup);
    game.frames(1);
    auto* dress = game.screen<Dressup_playarea>();
    ASSERT_NE(dress, nullptr);
    game.wait(0.6f);
    game.tap_on(dress->dress_button);
    game.wait(1.0f);
    for (int n = 0; n < 5; ++n) {
        game.tap_on(dress->dress_items[1 + n]);
        game.wait(1.0f);
    }
    EXPECT_EQ(FullScreen_ad, 15);
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 0);
    game.back();
    game.frames(1);

    enter();
    open(lens);
    game.tap_on(item(lens, 3));
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 1) << "the sixteenth choice of the two screens";
    EXPECT_EQ(FullScreen_ad, 1);
}

TEST_F(MakeupTest, VideoButtonLocksForPointEightSecondsAndBackLeaves) {
    game.tap_on(screen->video_button);
    EXPECT_EQ(game.host().count("displayVideoAds"), 1);
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
    game.tap_on(screen->bottom_next);
    game.back();
    EXPECT_EQ(screen->bottom_page, 1) << "touches are locked out";
    EXPECT_NE(game.screen<M>(), nullptr) << "and the back key";
    game.wait(0.8f);
    game.back();
    game.frames(1);
    EXPECT_NE(game.screen<level_screen>(), nullptr);
    EXPECT_TRUE(game.log().contains("You pressed back button"));
}

TEST_F(MakeupTest, NothingChosenOutlivesTheScreen) {
    open(cases[4]);
    game.tap_on(item(cases[4], 5));
    game.wait(0.7f);
    game.back();
    game.frames(1);
    enter();
    EXPECT_EQ(screen->lips_layer->file(), "Lips 1_Use.png");
    EXPECT_EQ(screen->lips_open, 0);
    EXPECT_EQ(screen->bottom_page, 1);
}

// --- the touch boxes a child can reach -----------------------------------------------------

// A node's box in the scene's coordinates.
eng::Rect screen_box(const eng::Node* n) {
    eng::Rect b = n->boundingBox();
    const eng::Node* parent = n->parent();
    if (!parent) return b;
    eng::Vec2 lo = parent->toWorldSpace({b.minX(), b.minY()});
    eng::Vec2 hi = parent->toWorldSpace({b.maxX(), b.maxY()});
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

struct Box {
    std::string name;
    eng::Rect rect;
};

// Where two boxes meet, one tap does both things. The one overlap the layout cannot avoid: the
// video button under the settings panel's buttons at home (the topmost menu alone takes the
// touch). The earring cards, at their built scale 1.0 until their first tap, stay clear of
// the side back arrow above the top slot.
bool known_overlap(const std::string& a, const std::string& b) {
    for (auto [x, y] : {std::pair{a, b}, std::pair{b, a}})
        if (x == "video button" && y.rfind("settings", 0) == 0) return true;
    return a.rfind("settings", 0) == 0 && b.rfind("settings", 0) == 0;  // stacked menus: the top one
}

struct BoxesTest : MakeupTest {
    std::vector<std::string> problems;

    std::vector<Box> reachable() {
        std::vector<Box> out;
        auto add = [&](const std::string& name, const eng::Node* n) {
            if (!n) return;
            eng::Rect r = screen_box(n);
            if (r.intersects(eng::Rect(0, 0, 768, 1024))) out.push_back({name, r});
        };
        add("bar next", screen->bottom_next);
        add("bar back", screen->bottom_back);
        add("side next", screen->side_next);
        add("side back", screen->side_back);
        add("video button", screen->video_button);
        for (const CategoryCase& c : cases) {
            add(std::string(c.name) + " button", screen->*c.button);
            for (int i = 1; i <= 10; ++i) {
                eng::Sprite* it = item(c, i);
                char scale[16];
                std::snprintf(scale, sizeof scale, "%.1f", it->scaleX());
                add(std::string(c.name) + " " + std::to_string(i) + " at " + scale, it);
            }
        }
        if (auto* panel = settings_panel_of(screen))
            for (int m = 1; m <= 5; ++m) add("settings " + std::to_string(m), panel->button_menus[m]->children().front());
        return out;
    }
    void check(const std::string& state) {
        std::vector<Box> boxes = reachable();
        for (size_t i = 0; i < boxes.size(); ++i) {
            const eng::Rect& r = boxes[i].rect;
            for (size_t j = i + 1; j < boxes.size(); ++j)
                if (r.intersects(boxes[j].rect) && !known_overlap(boxes[i].name, boxes[j].name))
                    problems.push_back(state + ": " + boxes[i].name + " / " + boxes[j].name);
        }
    }
};

// Every way the bar and the side panel rest, with the settings folded in and out: no two
// boxes meet but the video button under the settings panel.
TEST_F(BoxesTest, NoTwoReachableBoxesMeetButTheVideoButtonUnderTheSettings) {
    check("start");
    for (const CategoryCase& c : cases) {
        open(c);
        check(std::string(c.name) + " opened, bar page " + std::to_string(c.bar_page));
        page(screen->side_next);
        check(std::string(c.name) + " paged forward");
        page(screen->side_back);
        check(std::string(c.name) + " paged back");
    }
    show_bar_page(2);
    check("bar page 2 reached back");
    show_bar_page(1);
    check("bar page 1 reached back");

    class Setting_Playarea* panel = settings_panel_of(screen);
    ASSERT_NE(panel, nullptr);
    panel->panel_clicked(panel->toggle_button);
    game.wait(1.5f);
    ASSERT_TRUE(panel->panel_open);
    for (int page = 1; page <= 3; ++page) {
        show_bar_page(page);
        check("settings folded out, bar page " + std::to_string(page));
    }
    for (const std::string& p : problems) ADD_FAILURE() << p;
}

// --- a celebration whose description is missing ---------------------------------------------

// The packaged files without the three burst descriptions.
struct WithoutBursts {
    std::filesystem::path dir;
    WithoutBursts() {
        namespace fs = std::filesystem;
        std::string tmpl = (fs::temp_directory_path() / "mf-makeup-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) return;
        dir = tmpl;
        for (auto& e : fs::directory_iterator(MF_RESOURCES_DIR)) {
            std::string name = e.path().filename().string();
            if (name == "like.plist" || name == "ToolCompleteParticle.plist" || name == "dress.plist") continue;
            fs::create_symlink(fs::absolute(e.path()), dir / name);
        }
    }
    ~WithoutBursts() {
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
};

TEST(MakeupWithoutBursts, AChoiceStillCheersAndLocksButAddsNothing) {
    WithoutBursts folder;
    ASSERT_FALSE(folder.dir.empty());
    eng::headless::Options o = GameDriver::test_options();
    o.resources = folder.dir.string();
    GameDriver game(o);
    reset_game_globals();
    go_to(ScreenId::Makeup);
    game.frames(1);
    M* screen = game.screen<M>();
    ASSERT_NE(screen, nullptr);
    game.tap_on(screen->lens_button);
    game.wait(0.9f);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        size_t before = screen->children().size();
        game.audio().clear();
        game.tap_on(screen->lens_items[n]);
        EXPECT_EQ(screen->eye_ball_layer->file(), numbered("Lence %d_Use.png", n));
        EXPECT_EQ(cheers(game), 1);
        EXPECT_FALSE(screen->celebration_particle);
        EXPECT_EQ(screen->children().size(), before);
        EXPECT_FALSE(game.input_enabled());
        game.wait(0.7f);
        EXPECT_TRUE(game.input_enabled()) << "the lock ends as usual";
    }
}

}  // namespace
