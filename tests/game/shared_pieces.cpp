// The shared screen pieces over tables of their own (the dress-up's are in dressup.cpp): the
// category side panel with per-category sounds and leave rows, items placed at once instead
// of sliding, a slot that differs and a parking X of its own; and a pager that waits before
// it slides and places its pieces in design units.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "game/app/globals.h"
#include "game/screen/pager.h"
#include "game/screen/screen.h"
#include "game/screen/side_panel.h"
#include "tests/harness/game_driver.h"

namespace {

// Three categories: A and B with the regular slots, C whose first slot differs.
const std::array<float, 5> slots = {925, 810, 695, 580, 465};
// Heights for items 1 to 10, at index item - 1. The first six step down by 100 from 810, then
// items 7 to 10 start at 810 again.
const std::array<float, 10> leave_a = {810, 710, 610, 510, 410, 310, 810, 710, 610, 510};
// Like leave_a except for item 10, which goes to 465 instead of 510, so a mix-up of the two rows
// shows up in that item.
const std::array<float, 10> leave_c = {810, 710, 610, 510, 410, 310, 810, 710, 610, 465};
// Differs from both leave rows at every index, for instance 770 against 810 for item 1. An item
// that was placed can therefore not pass for one that slid.
const std::array<float, 10> at_once = {770, 605, 580, 480, 380, 280, 780, 680, 580, 580};
const std::array<float, 10> built = {780, 680, 580, 480, 380, 280, 780, 680, 580, 480};

// One row per category, in the order of the enum below. The rows disagree on purpose-made points:
// only A parks its second page at X 7150, and only C opens its first item at 915 instead of 925.
// The bounce need not return to item_scale: A is built at 0.6 but bounces up to 1.0.
const SideCategory rows[3] = {
    {.item_file = "Dress %d_Penal.png", .applied_file = "Dress %d_Use.png", .item_scale = 0.6f, .built_y = built,
     .open_sound = "tap_sound.mp3", .button_bounce = 0, .next_arrow_y = 370, .open_y = slots, .leave_y = leave_a,
     .forward_y = slots, .forward_park = {1500, {810, 710, 610, 510, 410}},
     .back_y = slots, .back_park = {7150, {925, 810, 695, 580, 580}}, .bounce_down = 0.8f, .bounce_up = 1.0f},
    {.item_file = "Shoe_panel_%d.png", .applied_file = "Shoe %d_use.png", .item_scale = 1.0f, .built_y = built,
     .open_sound = "click.mp3", .button_bounce = 0, .next_arrow_y = 375, .open_y = slots, .leave_y = leave_a,
     .forward_y = slots, .forward_park = {1500, {780, 680, 580, 480, 380}},
     .back_y = slots, .back_park = {1500, {730, 620, 500, 370, 260}}, .bounce_down = 0.5f, .bounce_up = 0.6f},
    {.item_file = "Hair %d_Penal.png", .applied_file = "Hair-%d_Use.png", .item_scale = 0.8f, .built_y = built,
     .open_sound = "tap_sound.mp3", .button_bounce = 0, .next_arrow_y = 375, .open_y = {915, 810, 695, 580, 465},
     .leave_y = leave_c, .forward_y = slots, .forward_park = {1500, {770, 605, 455, 295, 380}},
     .back_y = {915, 810, 695, 580, 465}, .back_park = {1500, {705, 590, 483, 381, 240}},
     .bounce_down = 0.5f, .bounce_up = 0.8f},
};
// These values index rows and the member table in init alike, and are also what item_chosen
// receives.
enum { A, B, C };

// B's items are placed at once whenever B leaves; when B opens, C's are too.
const InstantPlacing placings[] = {
    {any_category, B, at_once},
    {B, C, at_once},
};

// The lock of 0.7 s ends before the items' 0.8 s slide does, so touches are accepted while items
// still move. For each arrow, self is where the tapped arrow goes and other is where its
// counterpart goes. instant_count has to match the length of placings.
const SideLayout layout = {
    .panel_file = "Side-Penal.png", .panel_built = {1500, 520}, .panel_scale_y = 0.8f,
    .next_file = "dress_up_next_button.png", .next_built = {1500, 140},
    .back_file = "dress_up_back_button.png", .back_built = {1500, 905},
    .shown_x = 715, .parked_x = 1500, .arrow_seconds = 0.5f, .item_seconds = 0.8f,
    .open_lock = 0.7f, .panel_open = {700, 680}, .next_open_x = 725.437134f, .back_open = {1500, 970},
    .forward_self = {1500, 170}, .forward_other = {716, 1000}, .forward_sound = "click.mp3",
    .back_self = {1500, 970}, .back_other = {726.437134f, 370}, .back_sound = "click.mp3",
    .choice_sound = "texture_change.mp3", .instant = placings, .instant_count = 2,
};

// A minimal screen around the side panel. It keeps the panel's sprites in named fields of its own,
// as the member table needs, and records what the panel hands over when an item is chosen.
struct PanelProbe : GameScreen, CategorySidePanel {
    int a_open, b_open, c_open;
    eng::Sprite *a_button, *b_button, *c_button;
    // Eleven entries for ten items: they are used from index 1 to 10, and index 0 stays empty.
    eng::Sprite *a_items[11], *b_items[11], *c_items[11];
    eng::Sprite *a_layer, *b_layer, *c_layer;
    int chosen = -1;
    eng::Sprite* chosen_layer = nullptr;

    // Most fields have no initialiser, so it is the zero filling that gives the open flags and
    // sprite pointers a defined start.
    static PanelProbe* create() { return create_zero_filled<PanelProbe>(); }
    bool init() override {
        // The probe has no row of its own and borrows the makeup screen's for the common build
        // steps.
        const ScreenRow& row = screen_row(ScreenId::Makeup);
        if (!begin_build(row)) return false;
        a_button = add_sprite(this, "Dress button.png", {150, 190}, 1, 1);
        b_button = add_sprite(this, "Shoe_Buttoon.png", {370, 190}, 1, 1);
        c_button = add_sprite(this, "Hair Button.png", {600, 190}, 1, 1);
        a_layer = add_sprite(this, "Dress 4_Use.png", {400, 450}, 1, 1);
        b_layer = nullptr;  // a layer whose image is missing
        c_layer = add_sprite(this, "Hair-8_Use.png", {400, 875}, 1, 1);
        using P = PanelProbe;
        // Pointers to members let the shared code reach this screen's own fields by category. The
        // entries must stand in the order A, B, C to agree with rows, and being static the table
        // outlives init.
        static const SideMembers<P> members[3] = {
            {&P::a_open, &P::a_button, &P::a_items, &P::a_layer},
            {&P::b_open, &P::b_button, &P::b_items, &P::b_layer},
            {&P::c_open, &P::c_button, &P::c_items, &P::c_layer},
        };
        // The 3 is the length of both rows and members; a category has to be added to both and
        // counted here.
        build_side_panel(*this, layout, rows, members, 3);
        finish_build(row);
        return true;
    }
    bool on_touch_began(eng::Vec2 p) override {
        side_panel_touch(p);
        return true;
    }
    // Stores the hand-over for the tests. The layer may be nullptr, as it is for category B.
    void item_chosen(int category, eng::Sprite* layer) override {
        chosen = category;
        chosen_layer = layer;
    }
    eng::Sprite** items(int c) { return c == A ? a_items : c == B ? b_items : c_items; }
};

struct SidePanelTest : ::testing::Test {
    GameDriver game;
    PanelProbe* probe = nullptr;

    void SetUp() override {
        // The choice test expects FullScreen_ad to read 1 and then 2, so each test has to start
        // from fresh shared variables.
        reset_game_globals();
        eng::Scene* scene = eng::Scene::create();
        probe = PanelProbe::create();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use probe
        // without checking it again.
        ASSERT_NE(probe, nullptr);
        scene->addChild(probe);
        game.context().stage->replaceScene(scene);
        game.frames(1);
    }
    eng::Sprite* button(int c) { return c == A ? probe->a_button : c == B ? probe->b_button : probe->c_button; }
    void open(int c) {
        game.tap_on(button(c));
        // One second covers the 0.7 s lock and the 0.8 s slide: afterwards the items are at rest
        // and the next tap counts.
        game.wait(1.0f);
    }
};

void expect_at(eng::Node* n, float x, float y, const char* what, int i) {
    // This leaves only the helper, not the calling test, but it keeps a missing node from being
    // dereferenced below.
    ASSERT_NE(n, nullptr) << what << " " << i;
    EXPECT_FLOAT_EQ(n->position().x, x) << what << " " << i;
    EXPECT_FLOAT_EQ(n->position().y, y) << what << " " << i;
}

TEST_F(SidePanelTest, BuildsItsItemsParkedAtTheirScales) {
    for (int c : {A, B, C})
        for (int i = 1; i <= 10; ++i) {
            expect_at(probe->items(c)[i], 1500, built[i - 1], "built", i);
            EXPECT_FLOAT_EQ(probe->items(c)[i]->scaleX(), rows[c].item_scale);
        }
    expect_at(probe->side_panel, 1500, 520, "panel", 0);
    EXPECT_FLOAT_EQ(probe->side_panel->scaleY(), 0.8f);
    expect_at(probe->side_next, 1500, 140, "next", 0);
}

TEST_F(SidePanelTest, EachOpeningHasItsSoundLockAndSlotsAndTheOthersLeaveByTheirOwnRule) {
    struct Case {
        int opens;
        const char* sound;
        float next_y;
        // The entry of the opening category itself is false and is never looked at.
        bool slid[3];  // per other category: slides to its leave row (else placed at once)
    };
    // These follow from placings. Opening A matches only the rule for B, so C slides; opening B
    // matches the rule for C, so A slides. All cases run on one probe, each starting where the
    // last one ended. In the first no category is open yet, and still B and C are moved.
    const Case cases[] = {
        {A, "tap_sound.mp3", 370, {false, false, true}},  // B at once, C slides
        {B, "click.mp3", 375, {true, false, false}},      // A slides, C at once
        {C, "tap_sound.mp3", 375, {true, false, false}},  // A slides, B at once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opens);
        game.audio().clear();
        game.tap_on(button(c.opens));
        EXPECT_EQ(game.audio().effectCount(c.sound), 1);
        EXPECT_FALSE(game.input_enabled());
        EXPECT_EQ(probe->side_page, 0);
        for (int other : {A, B, C}) {
            if (other == c.opens || c.slid[other]) continue;
            // Checked right after the tap, before any wait: the items must already be in place,
            // with no action left that could carry them off again.
            for (int i = 1; i <= 10; ++i) {
                expect_at(probe->items(other)[i], 1500, at_once[i - 1], "placed at once", i);
                EXPECT_EQ(probe->items(other)[i]->runningActionCount(), 0);
            }
        }
        // The tap has used up one frame of the lock, so this wait reaches just its end.
        game.wait(0.7f - 1.0f / 60);
        EXPECT_TRUE(game.input_enabled()) << "the opening's 0.7 s lock";
        // Brings the time to 0.9 s, past the 0.8 s item slide, so that the resting places can be
        // compared.
        game.wait(0.2f);
        expect_at(probe->side_panel, 700, 680, "panel", 0);
        expect_at(probe->side_next, 725.437134f, c.next_y, "next", 0);
        expect_at(probe->side_back, 1500, 970, "back", 0);
        // Opening shows the first page only, items 1 to 5, hence k + 1.
        for (int k = 0; k < 5; ++k) expect_at(probe->items(c.opens)[k + 1], 715, rows[c.opens].open_y[k], "shown", k);
        for (int other : {A, B, C})
            if (other != c.opens && c.slid[other])
                for (int i = 1; i <= 10; ++i)
                    expect_at(probe->items(other)[i], 1500, rows[other].leave_y[i - 1], "slid away", i);
    }
}

TEST_F(SidePanelTest, ArrowsPageTheOpenCategoryToItsOwnPlaces) {
    open(A);
    game.tap_on(probe->side_next);
    game.wait(0.9f);
    EXPECT_EQ(probe->side_page, 1);
    expect_at(probe->side_next, 1500, 170, "next", 0);
    expect_at(probe->side_back, 716, 1000, "back", 0);
    for (int k = 0; k < 5; ++k) {
        // The second page holds items 6 to 10, so slot k belongs to item k + 6, while item k + 1
        // leaves for its parking place.
        expect_at(probe->a_items[k + 6], 715, slots[k], "second page", k);
        expect_at(probe->a_items[k + 1], 1500, rows[A].forward_park.y[k], "first page parked", k);
    }
    game.audio().clear();
    game.tap_on(probe->side_back);
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
    game.wait(0.9f);
    EXPECT_EQ(probe->side_page, 0);
    for (int k = 0; k < 5; ++k) {
        expect_at(probe->a_items[k + 1], 715, slots[k], "first page", k);
        // A parks its second page at its own X of 7150 rather than at the 1500 used everywhere
        // else.
        expect_at(probe->a_items[k + 6], 7150, rows[A].back_park.y[k], "second page parked", k);
    }
    // The other categories are not paged.
    for (int i = 1; i <= 10; ++i) EXPECT_FLOAT_EQ(probe->c_items[i]->position().x, 1500);
}

TEST_F(SidePanelTest, AChoicePutsTheLookOnBouncesCountsAndHandsOverToTheScreen) {
    open(C);
    game.audio().clear();
    game.tap_on(probe->c_items[2]);
    EXPECT_EQ(probe->chosen, C);
    EXPECT_EQ(probe->chosen_layer, probe->c_layer);
    // The item's number goes into the category's applied_file pattern: item 2 with
    // "Hair-%d_Use.png" gives this name. The layer was built with look 8, so the change is
    // visible.
    EXPECT_EQ(probe->c_layer->file(), "Hair-2_Use.png");
    EXPECT_EQ(game.audio().effectCount("texture_change.mp3"), 1);
    EXPECT_EQ(FullScreen_ad, 1);
    // The low point lies in the middle of the bounce, so the scale is read after every frame.
    // Thirty frames are half a second at 60 per second.
    float lowest = probe->c_items[2]->scaleX();
    for (int n = 0; n < 30; ++n) {
        game.frames(1);
        lowest = std::min(lowest, probe->c_items[2]->scaleX());
    }
    EXPECT_FLOAT_EQ(lowest, 0.5f) << "down to its first scale";
    EXPECT_FLOAT_EQ(probe->c_items[2]->scaleX(), 0.8f) << "and up to its second";

    // A category whose layer is missing still sounds, counts and hands over, with no layer.
    open(B);
    game.tap_on(probe->b_items[1]);
    EXPECT_EQ(probe->chosen, B);
    EXPECT_EQ(probe->chosen_layer, nullptr);
    // The second choice still counts, so a missing layer must not end the handling early.
    EXPECT_EQ(FullScreen_ad, 2);
}

// A pager whose strip waits half a second before it slides, with pieces in design units.
TEST(Pager, ATurnSoundsCountsSlidesAfterItsDelayAndPlacesItsPieces) {
    GameDriver game;
    // The screen from the launch only serves as a parent for the nodes and as the owner of the
    // turn.
    GameScreen* screen = game.screen<GameScreen>();
    ASSERT_NE(screen, nullptr);
    eng::Node* strip = eng::Node::create();
    eng::Node* next = eng::Node::create();
    eng::Node* back = eng::Node::create();
    for (eng::Node* n : {strip, next, back}) screen->addChild(n);
    // The placings refer to these by index: 0 is next, 1 is back.
    eng::Node* const pieces[] = {next, back};
    // Delay, duration and distance. A turn moves the strip by 768, the design width, and only the
    // forward one waits first.
    const PageSlide forward = {0.5f, 1.0f, -768}, backward = {0, 1.0f, 768};
    // Each row gives the direction of the turn, the page reached, the piece and its place. Turning
    // forward to page 2 matches the first two rows, so back goes to {30, 380} and next to {1500,
    // 360}; turning back to page 0 matches the last two.
    const PagePlacing placings[] = {
        {+1, every_page, 1, 30, 380}, {+1, 2, 0, 1500, 360}, {-1, every_page, 0, 735, 380}, {-1, 0, 1, -30, 360},
    };
    const PagerRows rows = {&forward, &backward, placings, 4, true};
    int page = 0;

    turn_page(*screen, rows, +1, page, strip, pieces);
    EXPECT_EQ(page, 1);
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
    // Pieces are placed at once, without waiting for the strip's delay.
    EXPECT_EQ(back->position(), eng::Vec2(30, 380));
    EXPECT_EQ(next->position(), eng::Vec2(0, 0)) << "page 2 not reached";
    game.wait(0.45f);
    EXPECT_EQ(strip->position(), eng::Vec2(0, 0)) << "still waiting";
    // 0.45 + 1.1 = 1.55 s, just past the 0.5 s delay plus the 1.0 s slide.
    game.wait(1.1f);
    EXPECT_NEAR(strip->position().x, -768, 0.01f);

    turn_page(*screen, rows, +1, page, strip, pieces);
    EXPECT_EQ(next->position(), eng::Vec2(1500, 360));
    // Both turns back are made while the second forward slide is still waiting, so three slides
    // overlap. The strip only returns to 0 if each adds its own distance: -768 - 768 + 768 + 768.
    turn_page(*screen, rows, -1, page, strip, pieces);
    turn_page(*screen, rows, -1, page, strip, pieces);
    EXPECT_EQ(page, 0);
    EXPECT_EQ(next->position(), eng::Vec2(735, 380));
    EXPECT_EQ(back->position(), eng::Vec2(-30, 360));
    game.wait(2.0f);
    EXPECT_NEAR(strip->position().x, 0, 0.01f) << "the slides add up";
}

}  // namespace
