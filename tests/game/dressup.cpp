// The dress-up screen: its starting look, the category panels, paging, putting items on and
// the reward after each choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/render/texture.h"
#include "game/app/globals.h"
#include "game/dressup/Dressup_playarea.h"
#include "game/menus/level_screen.h"
#include "tests/harness/game_driver.h"

namespace {

using Items = eng::Sprite* (Dressup_playarea::*)[11];
using SpriteMember = eng::Sprite* Dressup_playarea::*;

// Pointers to members let one loop drive all six categories on whichever screen object is current.
// The item arrays have 11 slots, of which the tests use 1 to 10.
struct CategoryCase {
    const char* name;
    SpriteMember button;
    Items items;
    SpriteMember worn;
    // A printf pattern with one %d for the item number. The result is compared letter by letter,
    // so the spelling must match the image names exactly.
    const char* worn_pattern;
    int Dressup_playarea::*open;
};

// Order matters: tests pick hair as cases[0] and dress as cases[1], and the loops open each
// category while the one before it is still open.
const CategoryCase cases[] = {
    {"hair", &Dressup_playarea::hair_button, &Dressup_playarea::hair_items, &Dressup_playarea::hair_layer,
     "Hair-%d_Use.png", &Dressup_playarea::hair_open},
    {"dress", &Dressup_playarea::dress_button, &Dressup_playarea::dress_items, &Dressup_playarea::dress_layer,
     "Dress %d_Use.png", &Dressup_playarea::dress_open},
    {"earrings", &Dressup_playarea::earring_button, &Dressup_playarea::earring_items, &Dressup_playarea::earring_layer,
     "Earing-%d_Use.png", &Dressup_playarea::earring_open},
    {"necklace", &Dressup_playarea::necklace_button, &Dressup_playarea::necklace_items, &Dressup_playarea::necklace_layer,
     "Neckless-%d_Use.png", &Dressup_playarea::necklace_open},
    {"bracelet", &Dressup_playarea::bracelet_button, &Dressup_playarea::bracelet_items, &Dressup_playarea::bracelet_layer,
     "Braclate %d_Use.png", &Dressup_playarea::bracelet_open},
    {"shoes", &Dressup_playarea::shoe_button, &Dressup_playarea::shoe_items, &Dressup_playarea::shoe_layer,
     "Shoe %d_use.png", &Dressup_playarea::shoe_open},
};

// The visible area. y grows upwards, so an item further down the panel has the smaller y; things
// parked at x = 1500 stand well beyond the right edge at 768.
const eng::Rect design_space(0, 0, 768, 1024);

// Touching an edge still counts as inside.
bool inside(const eng::Rect& outer, const eng::Rect& r) {
    return r.minX() >= outer.minX() && r.maxX() <= outer.maxX() && r.minY() >= outer.minY() && r.maxY() <= outer.maxY();
}
eng::Vec2 middle(const eng::Rect& r) { return {r.minX() + r.size.width / 2, r.minY() + r.size.height / 2}; }
// Two boxes that share area (cards drawn to meet edge to edge do not).
bool share_area(const eng::Rect& a, const eng::Rect& b) {
    // The comparisons are strict, so boxes spanning 0 to 100 and 100 to 200 share nothing: 100 <
    // 100 is false.
    return a.minX() < b.maxX() && b.minX() < a.maxX() && a.minY() < b.maxY() && b.minY() < a.maxY();
}

// What a child sees of a page of the side panel: items first..first+4 stand in the panel, top
// to bottom in item order, wholly on screen and apart from each other (a tap picks one), while
// the other five items and every other category's items are out of view.
void expect_page_on_show(Dressup_playarea* s, const CategoryCase& c, int first) {
    // The callers pass 1 for the first page and 6 for the second, so first + 4 stays within item
    // 10.
    eng::Sprite** items = s->*c.items;
    eng::Rect panel = s->side_panel->boundingBox();
    for (int i = first; i < first + 5; ++i) {
        eng::Rect box = items[i]->boundingBox();
        EXPECT_TRUE(inside(design_space, box)) << c.name << " item " << i << " on screen";
        EXPECT_TRUE(panel.contains(middle(box))) << c.name << " item " << i << " in the panel";
        // Comparing each item with the one above is enough for the order, since the middles must
        // fall step by step.
        if (i > first) {
            eng::Rect above = items[i - 1]->boundingBox();
            EXPECT_LT(middle(box).y, middle(above).y) << c.name << " items " << i - 1 << " and " << i << " in order";
            EXPECT_FALSE(share_area(box, above)) << c.name << " items " << i - 1 << " and " << i << " apart";
        }
    }
    for (const CategoryCase& other : cases)
        for (int i = 1; i <= 10; ++i) {
            // Skips the five items on show; the other 55 of the 60 must lie outside the visible
            // area.
            if (&other == &c && i >= first && i < first + 5) continue;
            EXPECT_FALSE(design_space.intersects((s->*other.items)[i]->boundingBox()))
                << other.name << " item " << i << " out of view";
        }
}

// For example, "Hair-%d_Use.png" with 8 gives "Hair-8_Use.png".
std::string numbered(const char* pattern, int i) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, i);
    return name;
}

// A null sprite turns into a name that matches no image, so a missing layer fails the comparison
// instead of crashing the test.
std::string file_of(eng::Sprite* s) { return s ? s->file() : std::string("<missing>"); }

// The game on the dress-up screen, with the category buttons slid in.
struct DressupTest : ::testing::Test {
    GameDriver game;
    Dressup_playarea* screen = nullptr;

    // The globals are reset first because the choice counter outlives a screen and would carry
    // over from an earlier test. The frame lets the new scene take its place before it is looked
    // up, and 0.6 s covers the half-second glide of the buttons.
    void SetUp() override {
        reset_game_globals();
        game.context().stage->replaceScene(Dressup_playarea::createScene());
        game.frames(1);
        screen = game.screen<Dressup_playarea>();
        ASSERT_NE(screen, nullptr);
        game.wait(0.6f);
    }
    // Opens a category with its button and waits for the panel and the lock.
    void open(const CategoryCase& c) {
        // The wait matters because input is locked while the panel slides, and a tap sent too
        // early would be lost. Calling this for the category already open changes nothing, as its
        // button is dead.
        game.tap_on(screen->*c.button);
        game.wait(1.0f);
    }
};

// A failed ASSERT leaves only this helper; the calling test goes on with its next line.
void expect_at(eng::Sprite* s, float x, float y, const std::string& what) {
    ASSERT_NE(s, nullptr) << what;
    EXPECT_FLOAT_EQ(s->position().x, x) << what;
    EXPECT_FLOAT_EQ(s->position().y, y) << what;
}

TEST_F(DressupTest, OpensOnTheStartingLookWithThePanelParked) {
    EXPECT_EQ(file_of(screen->hair_layer), "Hair-8_Use.png");
    EXPECT_EQ(file_of(screen->dress_layer), "Dress 4_Use.png");
    EXPECT_EQ(file_of(screen->earring_layer), "Earing-4_Use.png");
    EXPECT_EQ(file_of(screen->necklace_layer), "Neckless-8_Use.png");
    EXPECT_EQ(file_of(screen->bracelet_layer), "Braclate 10_Use.png");
    EXPECT_EQ(file_of(screen->shoe_layer), "Shoe 3_use.png");
    EXPECT_EQ(file_of(screen->eye_shadow_layer), "Eye-Shadow-8_Use.png");
    EXPECT_EQ(file_of(screen->lips_layer), "Lips-1_Use.png");

    for (const CategoryCase& c : cases) {
        EXPECT_EQ(screen->*c.open, 0) << c.name;
        EXPECT_FLOAT_EQ((screen->*c.button)->position().x, 70) << c.name << " button slid in";
        // All items wait at the same x off screen, but keep heights of their own, as the two y
        // checks below show.
        for (int i = 1; i <= 10; ++i) EXPECT_FLOAT_EQ((screen->*c.items)[i]->position().x, 1500) << c.name << i;
    }
    EXPECT_FLOAT_EQ(screen->hair_items[2]->position().y, 605);
    EXPECT_FLOAT_EQ(screen->dress_items[2]->position().y, 680);
    expect_at(screen->side_panel, 1500, 520, "side panel");
    expect_at(screen->side_next, 1500, 150, "forward arrow");
    expect_at(screen->side_back, 1500, 905, "back arrow");
    EXPECT_EQ(screen->side_page, 0);
    EXPECT_FLOAT_EQ(screen->side_panel->scaleY(), 0.9f);
}

TEST_F(DressupTest, CategoryButtonsGlideInOverHalfASecond) {
    // The scene from SetUp has already finished its glide, so a new one is needed to catch the
    // buttons on their way. The screen pointer must then be fetched again, since it still names
    // the replaced screen.
    game.context().stage->replaceScene(Dressup_playarea::createScene());
    game.frames(1);
    screen = game.screen<Dressup_playarea>();
    EXPECT_LT(screen->hair_button->position().x, 0);
    game.wait(0.25f);
    // Halfway through, the button has to be strictly between its two end points, which rules out a
    // jump at either end of the glide.
    EXPECT_GT(screen->hair_button->position().x, -1500);
    EXPECT_LT(screen->hair_button->position().x, 70);
    // Together with the first wait this makes 0.55 s, just past the end of the glide.
    game.wait(0.3f);
    expect_at(screen->hair_button, 70, 560, "hair button");
    expect_at(screen->shoe_button, 70, 170, "shoe button");
}

TEST_F(DressupTest, BraceletDrawsAboveTheCharacterAndBelowTheSettingsPanel) {
    const auto& kids = screen->children();
    // The position in the child list stands for the draw order: a later child is drawn over an
    // earlier one.
    auto index_of = [&](eng::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    auto bracelet = index_of(screen->bracelet_layer);
    for (eng::Node* n : kids) {
        if (n == screen->bracelet_layer) continue;
        // A z-order of 550 is the dividing line: children from there up must come after the
        // bracelet, and the rest before it.
        if (n->zOrder() >= 550) EXPECT_GT(index_of(n), bracelet);
        else EXPECT_LT(index_of(n), bracelet);
    }
    EXPECT_LT(index_of(screen->side_panel), index_of(screen->dress_layer));
    EXPECT_LT(index_of(screen->hair_items[1]), index_of(screen->earring_layer));
}

TEST_F(DressupTest, EachCategoryOpensItsFirstFiveItemsAndParksTheRest) {
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared in every round, so the sound count below belongs to this one tap.
        game.audio().clear();
        game.tap_on(screen->*c.button);
        EXPECT_FALSE(game.input_enabled()) << "locked while the panel slides";
        EXPECT_EQ(game.audio().effectCount("tap_sound.mp3"), 1);
        // The two waits bracket the end of the lock: still on after 0.95 s, off after 1.05 s.
        game.wait(0.95f);
        EXPECT_FALSE(game.input_enabled());
        game.wait(0.1f);
        EXPECT_TRUE(game.input_enabled());

        EXPECT_EQ(screen->*c.open, 1);
        expect_at(screen->side_panel, 700, 500, "panel");
        expect_at(screen->side_back, 1500, 820, "back arrow");
        // The dress button sends the forward arrow one unit lower than the others do.
        expect_at(screen->side_next, 726.437134f, c.name == std::string("dress") ? 170.559189f : 171.559189f,
                  "forward arrow");
        expect_page_on_show(screen, c, 1);
        // From the second round on this also shows that opening a category closes the one before:
        // its flag drops to 0 and its items go back to x = 1500.
        for (const CategoryCase& other : cases) {
            if (&other == &c) continue;
            EXPECT_EQ(screen->*other.open, 0);
            for (int i = 1; i <= 10; ++i) EXPECT_FLOAT_EQ((screen->*other.items)[i]->position().x, 1500) << other.name;
        }

        // The open category's button is dead: no sound, no moves, no lock.
        game.audio().clear();
        game.tap_on(screen->*c.button);
        EXPECT_TRUE(game.input_enabled());
        EXPECT_EQ(game.audio().effectCount("tap_sound.mp3"), 0);
        // With no action started, the button cannot drift from its place after repeated taps.
        EXPECT_EQ((screen->*c.button)->runningActionCount(), 0);
    }
}

TEST_F(DressupTest, PagingForwardAndBackUsesTheirOwnPlaces) {
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c);
        game.tap_on(screen->side_next);
        game.wait(0.9f);
        EXPECT_EQ(screen->side_page, 1);
        // The parked forward arrow stands at y = 170 here, against 150 before any panel was
        // opened. Likewise the back arrow is shown at about 839 but parked at 820.
        expect_at(screen->side_next, 1500, 170, "forward arrow parked");
        expect_at(screen->side_back, 716, 839.46051f, "back arrow shown");
        expect_page_on_show(screen, c, 6);
        game.tap_on(screen->side_back);
        game.wait(0.9f);
        EXPECT_EQ(screen->side_page, 0);
        // Paging back brings the arrow to the same height in every category, dress included,
        // although the dress button first puts it one unit lower.
        expect_at(screen->side_next, 726.437134f, 171.559189f, "forward arrow shown");
        expect_page_on_show(screen, c, 1);
    }
}

TEST_F(DressupTest, HairItemsComeBackHigherUpThanTheyOpened) {
    // Only the first item differs: it opens at y = 755 and returns to 750, five units lower on an
    // axis that grows upwards. The other four come back to the heights they opened at.
    const float opened[5] = {755, 650, 530, 400, 280}, paged_back[5] = {750, 650, 530, 400, 280};
    open(cases[0]);
    for (int k = 0; k < 5; ++k) expect_at(screen->hair_items[k + 1], 715, opened[k], "opened");
    game.tap_on(screen->side_next);
    game.wait(0.9f);
    game.tap_on(screen->side_back);
    game.wait(0.9f);
    for (int k = 0; k < 5; ++k) expect_at(screen->hair_items[k + 1], 715, paged_back[k], "paged back");
}

// A second tap that catches an arrow on its way out (two fingers, a bounce) does nothing: the
// panel stays on the page it shows and the other arrow still brings the first page back.
TEST_F(DressupTest, ASecondTapOnALeavingArrowDoesNothing) {
    const CategoryCase& hair = cases[0];
    open(hair);
    // Cleared after opening, because the category button plays tap_sound.mp3 too and would spoil
    // the count for the back arrow below.
    game.audio().clear();
    game.tap_on(screen->side_next);
    // No time passes between the two taps, so the arrow is still in reach and the second tap
    // really lands on it.
    game.tap_on(screen->side_next);  // caught again on its way out
    EXPECT_EQ(screen->side_page, 1);
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
    game.wait(0.9f);
    expect_page_on_show(screen, hair, 6);

    game.tap_on(screen->side_back);
    game.tap_on(screen->side_back);
    EXPECT_EQ(screen->side_page, 0);
    // The two arrows have different sounds: click.mp3 for forward and tap_sound.mp3 for back.
    EXPECT_EQ(game.audio().effectCount("tap_sound.mp3"), 1);
    game.wait(0.9f);
    expect_page_on_show(screen, hair, 1);
    expect_at(screen->side_next, 726.437134f, 171.559189f, "forward arrow back in view");
    expect_at(screen->side_back, 1500, 820, "back arrow parked");
}

TEST_F(DressupTest, EveryItemOfEveryCategoryIsWorn) {
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c);
        // Taken before the first choice, so the comparison after the loop covers all ten image
        // changes.
        eng::Vec2 worn_at = (screen->*c.worn)->position();
        for (int i = 1; i <= 10; ++i) {
            // Items 6 to 10 stand on the second page, so one step forward is needed here. The
            // category is left on that page, and the next one must still open with items 1 to 5.
            if (i == 6) {
                game.tap_on(screen->side_next);
                game.wait(0.9f);
            }
            game.tap_on((screen->*c.items)[i]);
            EXPECT_EQ(file_of(screen->*c.worn), numbered(c.worn_pattern, i));
            // Each choice locks the input while its reward plays; without this wait the next tap
            // would be ignored.
            game.wait(1.0f);
        }
        // The worn layer keeps its place whatever image it shows.
        eng::Sprite* worn = screen->*c.worn;
        EXPECT_EQ(worn->scaleX(), 1.0f);
        expect_at(worn, worn_at.x, worn_at.y, "worn layer");
    }
    // Six categories of ten items make 60 sounds. The audio record is not cleared in this test, so
    // one lost or doubled choice shows up.
    EXPECT_EQ(game.audio().effectCount("texture_change.mp3"), 60);
}

TEST_F(DressupTest, AnItemTapRewardsAtTheWornLayer) {
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c);
        game.log().clear();
        game.audio().clear();
        game.tap_on((screen->*c.items)[3]);
        EXPECT_FALSE(game.input_enabled());
        eng::Sprite* worn = screen->*c.worn;
        // The celebration coordinates are whole numbers: the cast drops any fraction of the
        // layer's position, and the burst is then placed at the shortened values.
        EXPECT_EQ(screen->celebration_x, int(worn->position().x));
        EXPECT_EQ(screen->celebration_y, int(worn->position().y));
        ASSERT_TRUE(screen->celebration_particle);
        EXPECT_FLOAT_EQ(screen->celebration_particle->position().x, float(screen->celebration_x));
        EXPECT_FLOAT_EQ(screen->celebration_particle->position().y, float(screen->celebration_y));
        EXPECT_EQ(screen->celebration_particle->zOrder(), 25);
        // The cheer is picked at random, so the three counts are added up: exactly one of them
        // must have played.
        int cheers = game.audio().effectCount("pretty.mp3") + game.audio().effectCount("ohwow.mp3") +
                     game.audio().effectCount("Perfect.mp3");
        EXPECT_EQ(cheers, 1);
        // The item bounces down and back to its panel size.
        game.wait(0.5f);
        EXPECT_FLOAT_EQ((screen->*c.items)[3]->scaleX(), 0.6f);
        game.wait(0.5f);
        EXPECT_TRUE(game.input_enabled());
    }
}

TEST_F(DressupTest, OverlappingItemsAreBothApplied) {
    open(cases[1]);
    // Put dress 2 exactly over dress 1 in the panel.
    screen->dress_items[2]->stopAllActions();
    // With both boxes in the same place, one touch lands on two items. Each is applied and
    // counted, and dress 2 is what remains on the layer.
    screen->dress_items[2]->setPosition(screen->dress_items[1]->position());
    game.audio().clear();
    game.tap_on(screen->dress_items[1]);
    EXPECT_EQ(game.audio().effectCount("texture_change.mp3"), 2);
    EXPECT_EQ(file_of(screen->dress_layer), "Dress 2_Use.png");
    EXPECT_EQ(FullScreen_ad, 2);
}

TEST_F(DressupTest, TheSixteenthChoiceAsksForAnAdvertisement) {
    open(cases[1]);
    for (int n = 1; n <= 15; ++n) {
        // The index runs 2, 3, 4, 5, 1 and round again, so it stays on the first page and
        // consecutive taps in the loop hit different items.
        game.tap_on(screen->dress_items[1 + n % 5]);
        game.wait(1.0f);
    }
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 0);
    EXPECT_EQ(FullScreen_ad, 15);
    game.tap_on(screen->dress_items[1]);
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 1);
    // The counter restarts at 1, not 0: the choice that brings the advertisement is already the
    // first of the next run.
    EXPECT_EQ(FullScreen_ad, 1);
    EXPECT_TRUE(game.log().contains("AppLovin_FullAd CALLED"));
}

TEST_F(DressupTest, ChoicesCountTogetherWithOtherScreens) {
    // Set after SetUp, which resets the globals, and read by a screen that had already been
    // created.
    FullScreen_ad = 15;  // fifteen choices made on the makeup screen
    open(cases[0]);
    game.tap_on(screen->hair_items[2]);
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 1);
    EXPECT_EQ(FullScreen_ad, 1);
}

TEST_F(DressupTest, TheThreeCheersComeAboutEquallyOften) {
    int counts[3] = {0, 0, 0};
    const char* lines[3] = {"case1", "case2", "case3"};
    const int draws = 3000;
    for (int n = 0; n < draws; ++n) {
        game.log().clear();
        // Called directly, so the 3000 draws need no taps and no waiting for the lock.
        screen->finel_particle(0.1f);
        for (int r = 0; r < 3; ++r) counts[r] += game.log_count(lines[r]);
        if (n % 50 == 0) game.frames(1);
    }
    // Each cheer is expected 1000 times. For a fair draw the standard deviation is about 26, so a
    // margin of 150 is almost six of them and chance alone will hardly ever fail the test.
    for (int r = 0; r < 3; ++r) {
        EXPECT_GT(counts[r], draws / 3 - 150) << lines[r];
        EXPECT_LT(counts[r], draws / 3 + 150) << lines[r];
    }
    // The sum shows that no draw went without a cheer or logged two.
    EXPECT_EQ(counts[0] + counts[1] + counts[2], draws);
}

TEST_F(DressupTest, FinishedBurstsLeaveTheScene) {
    open(cases[1]);
    // Counted after the panel is open, so that only the bursts can change the number.
    size_t before = screen->children().size();
    for (int n = 0; n < 20; ++n) {
        game.tap_on(screen->dress_items[1 + n % 5]);
        game.wait(1.0f);
    }
    // Gives the last bursts time to end; up to one extra child is still accepted.
    game.wait(5.0f);
    EXPECT_LE(screen->children().size(), before + 1) << "bursts pile up";
}

TEST_F(DressupTest, VideoButtonLocksForPointEightSeconds) {
    game.tap_on(screen->video_button);
    EXPECT_EQ(game.host().count("displayVideoAds"), 1);
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
    // This first press falls within the lock and must leave the screen in place. The same press
    // after 0.8 s leads to the level screen.
    game.back();
    EXPECT_NE(game.screen<Dressup_playarea>(), nullptr) << "back key blocked while locked";
    game.wait(0.8f);
    game.back();
    game.frames(1);
    EXPECT_NE(game.screen<level_screen>(), nullptr);
}

TEST_F(DressupTest, BackAndAgainStartsFromTheStartingLook) {
    open(cases[1]);
    game.tap_on(screen->dress_items[2]);
    game.wait(1.0f);
    game.back();
    game.frames(1);
    ASSERT_NE(game.screen<level_screen>(), nullptr);
    game.context().stage->replaceScene(Dressup_playarea::createScene());
    game.frames(1);
    // Fetched again because the old pointer belongs to the screen that was left.
    screen = game.screen<Dressup_playarea>();
    ASSERT_NE(screen, nullptr);
    // Dress 2 was chosen before leaving, so dress 4 here shows that the choice is not carried into
    // a new screen.
    EXPECT_EQ(file_of(screen->dress_layer), "Dress 4_Use.png");
    EXPECT_EQ(screen->dress_open, 0);
}

}  // namespace
