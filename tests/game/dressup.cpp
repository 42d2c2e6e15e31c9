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

struct CategoryCase {
    const char* name;
    SpriteMember button;
    Items items;
    SpriteMember worn;
    const char* worn_pattern;
    int Dressup_playarea::*open;
    float open_y[5];      // items 1..5 at X 715 after the button
    float forward_y[5];   // items 6..10 at X 715 after the forward arrow
    float back_y[5];      // items 1..5 at X 715 after forward then back
    float next_arrow_y;   // the forward arrow's Y once the button has opened the panel
};

const CategoryCase cases[] = {
    {"hair", &Dressup_playarea::hair_button, &Dressup_playarea::hair_items, &Dressup_playarea::hair_layer,
     "Hair-%d_Use.png", &Dressup_playarea::hair_open,
     {755, 650, 530, 400, 280}, {740, 630, 540, 400, 280}, {750, 650, 530, 400, 280}, 171.559189f},
    {"dress", &Dressup_playarea::dress_button, &Dressup_playarea::dress_items, &Dressup_playarea::dress_layer,
     "Dress %d_Use.png", &Dressup_playarea::dress_open,
     {750, 620, 495, 375, 255}, {750, 620, 495, 375, 255}, {750, 620, 495, 375, 255}, 170.559189f},
    {"earrings", &Dressup_playarea::earring_button, &Dressup_playarea::earring_items, &Dressup_playarea::earring_layer,
     "Earing-%d_Use.png", &Dressup_playarea::earring_open,
     {750, 630, 515, 415, 300}, {750, 630, 515, 415, 300}, {750, 630, 515, 415, 300}, 171.559189f},
    {"necklace", &Dressup_playarea::necklace_button, &Dressup_playarea::necklace_items, &Dressup_playarea::necklace_layer,
     "Neckless-%d_Use.png", &Dressup_playarea::necklace_open,
     {730, 630, 530, 420, 300}, {730, 630, 530, 420, 300}, {730, 630, 530, 420, 300}, 171.559189f},
    {"bracelet", &Dressup_playarea::bracelet_button, &Dressup_playarea::bracelet_items, &Dressup_playarea::bracelet_layer,
     "Braclate %d_Use.png", &Dressup_playarea::bracelet_open,
     {730, 620, 500, 370, 260}, {730, 620, 500, 370, 260}, {730, 620, 500, 370, 260}, 171.559189f},
    {"shoes", &Dressup_playarea::shoe_button, &Dressup_playarea::shoe_items, &Dressup_playarea::shoe_layer,
     "Shoe %d_use.png", &Dressup_playarea::shoe_open,
     {745, 610, 485, 365, 250}, {725, 610, 485, 365, 260}, {740, 610, 485, 365, 250}, 171.559189f},
};

std::string numbered(const char* pattern, int i) {
    char name[128];
    std::snprintf(name, sizeof name, pattern, i);
    return name;
}

std::string file_of(eng::Sprite* s) { return s ? s->file() : std::string("<missing>"); }

// The game on the dress-up screen, with the category buttons slid in.
struct DressupTest : ::testing::Test {
    GameDriver game;
    Dressup_playarea* screen = nullptr;

    void SetUp() override {
        reset_game_globals();
        game.context().stage->replaceScene(Dressup_playarea::createScene());
        game.frames(1);
        screen = game.screen<Dressup_playarea>();
        ASSERT_NE(screen, nullptr);
        game.wait(0.6f);
    }
    void tap_on(eng::Node* node) {
        ASSERT_NE(node, nullptr);
        eng::Vec2 p = centre_on_screen(node);
        game.tap(p.x, p.y);
    }
    // Opens a category with its button and waits for the panel and the lock.
    void open(const CategoryCase& c) {
        tap_on(screen->*c.button);
        game.wait(1.0f);
    }
};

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
    game.context().stage->replaceScene(Dressup_playarea::createScene());
    game.frames(1);
    screen = game.screen<Dressup_playarea>();
    EXPECT_LT(screen->hair_button->position().x, 0);
    game.wait(0.25f);
    EXPECT_GT(screen->hair_button->position().x, -1500);
    EXPECT_LT(screen->hair_button->position().x, 70);
    game.wait(0.3f);
    expect_at(screen->hair_button, 70, 560, "hair button");
    expect_at(screen->shoe_button, 70, 170, "shoe button");
}

TEST_F(DressupTest, BraceletDrawsAboveTheCharacterAndBelowTheSettingsPanel) {
    const auto& kids = screen->children();
    auto index_of = [&](eng::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    auto bracelet = index_of(screen->bracelet_layer);
    for (eng::Node* n : kids) {
        if (n == screen->bracelet_layer) continue;
        if (n->zOrder() >= 550) EXPECT_GT(index_of(n), bracelet);
        else EXPECT_LT(index_of(n), bracelet);
    }
    EXPECT_LT(index_of(screen->side_panel), index_of(screen->dress_layer));
    EXPECT_LT(index_of(screen->hair_items[1]), index_of(screen->earring_layer));
}

TEST_F(DressupTest, EachCategoryOpensItsFirstFiveItemsAndParksTheRest) {
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        game.audio().clear();
        tap_on(screen->*c.button);
        EXPECT_FALSE(game.input_enabled()) << "locked while the panel slides";
        EXPECT_EQ(game.audio().effectCount("tap_sound.mp3"), 1);
        game.wait(0.95f);
        EXPECT_FALSE(game.input_enabled());
        game.wait(0.1f);
        EXPECT_TRUE(game.input_enabled());

        EXPECT_EQ(screen->*c.open, 1);
        expect_at(screen->side_panel, 700, 500, "panel");
        expect_at(screen->side_back, 1500, 820, "back arrow");
        expect_at(screen->side_next, 726.437134f, c.next_arrow_y, "forward arrow");
        for (int k = 0; k < 5; ++k) expect_at((screen->*c.items)[k + 1], 715, c.open_y[k], "shown item");
        for (const CategoryCase& other : cases) {
            if (&other == &c) continue;
            EXPECT_EQ(screen->*other.open, 0);
            for (int i = 1; i <= 10; ++i) EXPECT_FLOAT_EQ((screen->*other.items)[i]->position().x, 1500) << other.name;
        }

        // The open category's button is dead: no sound, no moves, no lock.
        game.audio().clear();
        tap_on(screen->*c.button);
        EXPECT_TRUE(game.input_enabled());
        EXPECT_EQ(game.audio().effectCount("tap_sound.mp3"), 0);
        EXPECT_EQ((screen->*c.button)->runningActionCount(), 0);
    }
}

TEST_F(DressupTest, PagingForwardAndBackUsesTheirOwnPlaces) {
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c);
        tap_on(screen->side_next);
        game.wait(0.9f);
        EXPECT_EQ(screen->side_page, 1);
        expect_at(screen->side_next, 1500, 170, "forward arrow parked");
        expect_at(screen->side_back, 716, 839.46051f, "back arrow shown");
        for (int k = 0; k < 5; ++k) {
            expect_at((screen->*c.items)[k + 6], 715, c.forward_y[k], "second page");
            EXPECT_FLOAT_EQ((screen->*c.items)[k + 1]->position().x, 1500);
        }
        tap_on(screen->side_back);
        game.wait(0.9f);
        EXPECT_EQ(screen->side_page, 0);
        for (int k = 0; k < 5; ++k) {
            expect_at((screen->*c.items)[k + 1], 715, c.back_y[k], "first page again");
            EXPECT_FLOAT_EQ((screen->*c.items)[k + 6]->position().x, 1500);
        }
    }
}

// A second tap that catches an arrow on its way out (two fingers, a bounce) does nothing: the
// panel stays on the page it shows and the other arrow still brings the first page back.
TEST_F(DressupTest, ASecondTapOnALeavingArrowDoesNothing) {
    const CategoryCase& hair = cases[0];
    open(hair);
    game.audio().clear();
    tap_on(screen->side_next);
    tap_on(screen->side_next);  // caught again on its way out
    EXPECT_EQ(screen->side_page, 1);
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
    game.wait(0.9f);
    for (int k = 0; k < 5; ++k) expect_at(screen->hair_items[k + 6], 715, hair.forward_y[k], "second page");

    tap_on(screen->side_back);
    tap_on(screen->side_back);
    EXPECT_EQ(screen->side_page, 0);
    EXPECT_EQ(game.audio().effectCount("tap_sound.mp3"), 1);
    game.wait(0.9f);
    for (int k = 0; k < 5; ++k) {
        expect_at(screen->hair_items[k + 1], 715, hair.back_y[k], "first page again");
        EXPECT_FLOAT_EQ(screen->hair_items[k + 6]->position().x, 1500);
    }
    expect_at(screen->side_next, 726.437134f, 171.559189f, "forward arrow back in view");
    expect_at(screen->side_back, 1500, 820, "back arrow parked");
}

TEST_F(DressupTest, EveryItemOfEveryCategoryIsWorn) {
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c);
        eng::Vec2 worn_at = (screen->*c.worn)->position();
        for (int i = 1; i <= 10; ++i) {
            if (i == 6) {
                tap_on(screen->side_next);
                game.wait(0.9f);
            }
            tap_on((screen->*c.items)[i]);
            EXPECT_EQ(file_of(screen->*c.worn), numbered(c.worn_pattern, i));
            game.wait(1.0f);
        }
        // The worn layer keeps its place whatever image it shows.
        eng::Sprite* worn = screen->*c.worn;
        EXPECT_EQ(worn->scaleX(), 1.0f);
        expect_at(worn, worn_at.x, worn_at.y, "worn layer");
    }
    EXPECT_EQ(game.audio().effectCount("texture_change.mp3"), 60);
}

TEST_F(DressupTest, AnItemTapRewardsAtTheWornLayer) {
    for (const CategoryCase& c : cases) {
        SCOPED_TRACE(c.name);
        open(c);
        game.log().clear();
        game.audio().clear();
        tap_on((screen->*c.items)[3]);
        EXPECT_FALSE(game.input_enabled());
        eng::Sprite* worn = screen->*c.worn;
        EXPECT_EQ(screen->celebration_x, int(worn->position().x));
        EXPECT_EQ(screen->celebration_y, int(worn->position().y));
        ASSERT_TRUE(screen->celebration_particle);
        EXPECT_FLOAT_EQ(screen->celebration_particle->position().x, float(screen->celebration_x));
        EXPECT_FLOAT_EQ(screen->celebration_particle->position().y, float(screen->celebration_y));
        EXPECT_EQ(screen->celebration_particle->zOrder(), 25);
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
    screen->dress_items[2]->setPosition(screen->dress_items[1]->position());
    game.audio().clear();
    tap_on(screen->dress_items[1]);
    EXPECT_EQ(game.audio().effectCount("texture_change.mp3"), 2);
    EXPECT_EQ(file_of(screen->dress_layer), "Dress 2_Use.png");
    EXPECT_EQ(FullScreen_ad, 2);
}

TEST_F(DressupTest, TheSixteenthChoiceAsksForAnAdvertisement) {
    open(cases[1]);
    for (int n = 1; n <= 15; ++n) {
        tap_on(screen->dress_items[1 + n % 5]);
        game.wait(1.0f);
    }
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 0);
    EXPECT_EQ(FullScreen_ad, 15);
    tap_on(screen->dress_items[1]);
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 1);
    EXPECT_EQ(FullScreen_ad, 1);
    EXPECT_TRUE(game.log().contains("AppLovin_FullAd CALLED"));
}

TEST_F(DressupTest, ChoicesCountTogetherWithOtherScreens) {
    FullScreen_ad = 15;  // fifteen choices made on the makeup screen
    open(cases[0]);
    tap_on(screen->hair_items[2]);
    EXPECT_EQ(game.host().count("AppLovin_FullAd"), 1);
    EXPECT_EQ(FullScreen_ad, 1);
}

TEST_F(DressupTest, TheThreeCheersComeAboutEquallyOften) {
    int counts[3] = {0, 0, 0};
    const char* lines[3] = {"case1", "case2", "case3"};
    const int draws = 3000;
    for (int n = 0; n < draws; ++n) {
        game.log().clear();
        screen->finel_particle(0.1f);
        for (int r = 0; r < 3; ++r) counts[r] += game.log_count(lines[r]);
        if (n % 50 == 0) game.frames(1);
    }
    for (int r = 0; r < 3; ++r) {
        EXPECT_GT(counts[r], draws / 3 - 150) << lines[r];
        EXPECT_LT(counts[r], draws / 3 + 150) << lines[r];
    }
    EXPECT_EQ(counts[0] + counts[1] + counts[2], draws);
}

TEST_F(DressupTest, FinishedBurstsLeaveTheScene) {
    open(cases[1]);
    size_t before = screen->children().size();
    for (int n = 0; n < 20; ++n) {
        tap_on(screen->dress_items[1 + n % 5]);
        game.wait(1.0f);
    }
    game.wait(5.0f);
    EXPECT_LE(screen->children().size(), before + 1) << "bursts pile up";
}

TEST_F(DressupTest, VideoButtonLocksForPointEightSeconds) {
    tap_on(screen->video_button);
    EXPECT_EQ(game.host().count("displayVideoAds"), 1);
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
    game.back();
    EXPECT_NE(game.screen<Dressup_playarea>(), nullptr) << "back key blocked while locked";
    game.wait(0.8f);
    game.back();
    game.frames(1);
    EXPECT_NE(game.screen<level_screen>(), nullptr);
}

TEST_F(DressupTest, BackAndAgainStartsFromTheStartingLook) {
    open(cases[1]);
    tap_on(screen->dress_items[2]);
    game.wait(1.0f);
    game.back();
    game.frames(1);
    ASSERT_NE(game.screen<level_screen>(), nullptr);
    game.context().stage->replaceScene(Dressup_playarea::createScene());
    game.frames(1);
    screen = game.screen<Dressup_playarea>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(file_of(screen->dress_layer), "Dress 4_Use.png");
    EXPECT_EQ(screen->dress_open, 0);
}

}  // namespace
