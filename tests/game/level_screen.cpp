// The activity selection: build, paging, tiles, bursts, switches, home and back.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/particles/emitter.h"
#include "engine/render/texture.h"
#include "engine/scene/stage.h"
#include "game/app/globals.h"
#include "game/dressup/Dressup_playarea.h"
#include "game/makeup/Makeup_screen_playarea.h"
#include "game/photo/photo_view_playarea.h"
#include "game/spa/spa_screen_playarea.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/level_screen.h"
#include "game/screen/navigation.h"
#include "tests/harness/game_driver.h"

namespace {

// Opens the activity selection the way a player does, from the menu's play button. The screen
// belongs to the stage, so the pointer is good only until the next switch, which ends the screen.
level_screen* open_level(GameDriver& game) {
    game.open(ScreenId::ActivitySelection);  // play on the main menu
    return game.screen<level_screen>();
}

// Allows a hundredth of a point for a strip that a slide has moved. Places that are set outright
// are compared exactly elsewhere.
void near(eng::Vec2 a, eng::Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 0.01f);
    EXPECT_NEAR(a.y, b.y, 0.01f);
}

// Both helpers tap a fixed place, not the arrow itself. An arrow parked off the screen is
// therefore not hit, and the tests use that at the ends of the strip.
void next(GameDriver& game) { game.tap(700, 220); }
void previous(GameDriver& game) { game.tap(70, 220); }

// The emitters on the screen itself (bursts are never on the strip).
std::vector<eng::ParticleEmitter*> bursts(level_screen* s) {
    // Looks at direct children only, so an emitter deeper in the tree, for instance one under a
    // tile, would not be found.
    std::vector<eng::ParticleEmitter*> out;
    for (eng::Node* child : s->children())
        if (auto* e = dynamic_cast<eng::ParticleEmitter*>(child)) out.push_back(e);
    return out;
}

}  // namespace

TEST(LevelScreen, BuildAsksForAnAdStopsEffectsAndLaysOutThePageStrip) {
    GameDriver game;
    // The main menu has already run by now. Clearing both recorders leaves just what the opening
    // of this screen adds to them.
    game.host().clear();
    game.audio().clear();
    level_screen* s = open_level(game);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(game.host().count("showFullAd"), 1);
    EXPECT_EQ(game.log_count("Android full screen called"), 1);
    bool stopped = false;
    for (const auto& c : game.audio().calls) stopped |= c.op == "stopAllEffects";
    EXPECT_TRUE(stopped);

    std::vector<std::string> steps;
    // The length is tested first because substr(1) throws on an empty line. "1_level" has seven
    // characters, so a step numbered 10 or above would not be picked up.
    for (const std::string& line : game.log().lines)
        if (line.size() == 7 && line.substr(1) == "_level") steps.push_back(line);
    EXPECT_EQ(steps, (std::vector<std::string>{"1_level", "2_level", "3_level", "4_level", "5_level", "6_level",
                                               "7_level", "8_level"}));

    EXPECT_EQ(s->pages->zOrder(), 50);
    // 6144 is eight pages of 768, while the four tiles below stand on the first four.
    EXPECT_EQ(s->pages->contentSize(), eng::Size(6144, 1024));
    EXPECT_EQ(s->pages->fill().a, 0);
    eng::Sprite* tiles[] = {s->spa_tile, s->makeup_tile, s->dress_tile, s->photo_tile};
    for (int k = 0; k < 4; k++) {
        ASSERT_NE(tiles[k], nullptr);
        EXPECT_EQ(tiles[k]->parent(), s->pages);
        // The tiles stand at x 384, 1152, 1920 and 2688, the middle of pages 0 to 3. The anchor is
        // the middle of the top edge, so 900 is where a tile's top lies.
        EXPECT_EQ(tiles[k]->position(), eng::Vec2(384 + 768.0f * k, 900));
        EXPECT_EQ(tiles[k]->anchor(), eng::Vec2(0.5f, 1.0f));
        EXPECT_FLOAT_EQ(tiles[k]->scaleX(), 0.8f);
        EXPECT_EQ(tiles[k]->file(), "Level-" + std::to_string(k + 1) + ".png");
    }
    EXPECT_EQ(s->video_button->position(), eng::Vec2(700.430603f, 958.25061f));
    EXPECT_EQ(s->home_menu->position(), eng::Vec2(60, 940));
    EXPECT_EQ(s->next_menu->position(), eng::Vec2(700, 220));
    // Page 0 has nothing before it, so the previous arrow starts beyond the left edge.
    EXPECT_EQ(s->previous_menu->position(), eng::Vec2(-70, 220));
    EXPECT_EQ(s->page_index, 0);
    EXPECT_EQ(s->selected_activity, 0);
}

TEST(LevelScreen, FourNextsEndOnThePhotoPageWithTheNextArrowGone) {
    GameDriver game;
    level_screen* s = open_level(game);
    // There are only three steps from page 0 to page 3. The fourth tap comes when the next arrow
    // has already moved away to x 1200, so it changes no page and adds no click, which is why
    // three clicks are expected.
    for (int i = 0; i < 4; i++) {
        next(game);
        // Long enough for the slide to finish, so that the following tap starts from a strip at
        // rest.
        game.wait(0.6f);
    }
    EXPECT_EQ(s->page_index, 3);
    // Page 3 is shown by moving the strip left by 3 * 768 = 2304.
    near(s->pages->position(), {-2304, 0});
    EXPECT_EQ(s->next_menu->position(), eng::Vec2(1200, 220));
    EXPECT_EQ(s->previous_menu->position(), eng::Vec2(70, 220));
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 3);

    previous(game);
    game.wait(0.6f);
    EXPECT_EQ(s->page_index, 2);
    near(s->pages->position(), {-1536, 0});
    EXPECT_EQ(s->next_menu->position(), eng::Vec2(700, 220));
    for (int i = 0; i < 2; i++) {
        previous(game);
        game.wait(0.6f);
    }
    EXPECT_EQ(s->page_index, 0);
    near(s->pages->position(), {0, 0});
    // After paging back the arrow is parked at -200, not at the -70 it has when the screen is
    // built. Both are off the screen, but they are not interchangeable in a check.
    EXPECT_EQ(s->previous_menu->position(), eng::Vec2(-200, 220));
}

TEST(LevelScreen, TwoQuickNextsMoveTheStripTwoPages) {
    GameDriver game;
    level_screen* s = open_level(game);
    next(game);
    // The second tap lands while the first slide is still running. The strip must still end at -2
    // * 768 = -1536: a second slide that moved one page on from the half-way place and dropped the
    // rest of the first would stop short.
    game.wait(0.1f);
    next(game);
    game.wait(0.7f);
    EXPECT_EQ(s->page_index, 2);
    near(s->pages->position(), {-1536, 0});
}

TEST(LevelScreen, EachTileSoundsBurstsAtTheFingerAndSwitchesOneSecondLater) {
    // One row for each page of the strip. The page is also the number of next taps needed to reach
    // it, and page + 1 is the activity number the tap must select.
    struct Case {
        int page;
        const char* burst;
        const char* switch_line;  // what a switch to a screen that is not there yet logs
        bool (*opened)(GameDriver&);  // nullptr: no screen yet, one line and stay
    };
    const Case cases[] = {
        {0, "ExplodingRing.plist", "",
         [](GameDriver& g) { return g.screen<spa_screen_playarea>() != nullptr; }},
        {1, "dress.plist", "",
         [](GameDriver& g) { return g.screen<Makeup_screen_playarea>() != nullptr; }},
        {2, "Complete_Star_Blue_Particle.plist", "",
         [](GameDriver& g) { return g.screen<Dressup_playarea>() != nullptr; }},
        {3, "Complete_Star_Blue_Particle.plist", "",
         [](GameDriver& g) { return g.screen<photo_view_playarea>() != nullptr; }},
    };
    for (const Case& c : cases) {
        // A fresh game for each row, because the switch at the end of a row replaces the selection
        // screen.
        GameDriver game;
        level_screen* s = open_level(game);
        for (int i = 0; i < c.page; i++) {
            next(game);
            game.wait(0.6f);
        }
        SCOPED_TRACE(c.burst);
        // Off the tile's middle at 384 on purpose: a burst placed at the tile instead of at the
        // finger would fail the position check.
        const eng::Vec2 finger(300, 600);
        game.tap(finger.x, finger.y);
        EXPECT_EQ(s->selected_activity, c.page + 1);
        EXPECT_EQ(game.audio().effectCount("level_viewtap.mp3"), 1);
        // The selection and the sound come with the tap itself, but the burst comes a moment
        // later, within the next tenth of a second.
        EXPECT_TRUE(bursts(s).empty());
        game.wait(0.1f);
        std::vector<eng::ParticleEmitter*> b = bursts(s);
        ASSERT_EQ(b.size(), 1u);
        EXPECT_EQ(b[0]->file(), c.burst);
        EXPECT_EQ(b[0]->position(), finger);
        EXPECT_EQ(b[0]->zOrder(), 5000);
        EXPECT_EQ(game.screen<level_screen>(), s);
        // The waits add up to 0.1 + 0.8 = 0.9 s, when the selection must still show, and then to
        // 1.0 s, when the switch must have happened. Together they pin the delay from both sides.
        game.wait(0.8f);
        EXPECT_EQ(game.screen<level_screen>(), s);
        EXPECT_EQ(game.log_count(c.switch_line), 0);
        game.wait(0.1f);
        if (c.opened) {
            EXPECT_TRUE(c.opened(game));
        } else {
            EXPECT_EQ(game.log_count(c.switch_line), 1);
            EXPECT_EQ(game.screen<level_screen>(), s);  // no screen to open yet: stay
        }
    }
}

TEST(LevelScreen, PhotoTileSetsAllSixPassNumbersToTen) {
    GameDriver game;
    level_screen* s = open_level(game);
    // Starting values other than 10, and different for the two groups, so that a 10 found later
    // can only have been written after this point.
    pass_dress_count = pass_earing_count = pass_hair_count = 3;
    pass_neckles_count = pass_braclate_count = pass_shoes_count = 7;
    for (int i = 0; i < 3; i++) {
        next(game);
        game.wait(0.6f);
    }
    game.tap(384, 600);
    EXPECT_EQ(s->selected_activity, 4);
    // Read straight after the tap with no wait between, so the numbers must be set by the tap and
    // not by the later switch.
    for (int32_t v : {pass_dress_count, pass_earing_count, pass_hair_count, pass_neckles_count,
                      pass_braclate_count, pass_shoes_count})
        EXPECT_EQ(v, 10);
}

TEST(LevelScreen, ASecondTileWithinTheSecondPlaysToo) {
    GameDriver game;
    level_screen* s = open_level(game);
    game.tap(384, 600);  // spa
    game.wait(0.2f);
    next(game);
    // The makeup tap comes 0.2 + 0.5 = 0.7 s after the spa tap, before the spa's switch at 1.0 s.
    game.wait(0.5f);
    game.tap(384, 600);  // makeup, under 0.8 s after the spa
    EXPECT_EQ(game.audio().effectCount("level_viewtap.mp3"), 2);
    EXPECT_EQ(s->selected_activity, 2);
    game.wait(0.12f);
    ASSERT_TRUE(s->burst);
    EXPECT_EQ(s->burst->file(), "dress.plist");
    // Ends 0.7 + 0.12 + 1.0 = 1.82 s after the spa tap. The makeup's own switch would have been
    // due at about 1.7 s, so this also shows that it never came. The pointer s must not be used
    // from here on.
    game.wait(1.0f);
    // The first switch wins: the spa opens, and the makeup's switch dies with the selection.
    EXPECT_NE(game.screen<spa_screen_playarea>(), nullptr);
    EXPECT_EQ(game.screen<Makeup_screen_playarea>(), nullptr);
}

TEST(LevelScreen, VideoTapBlocksArrowsTilesHomeAndBackForItsLock) {
    GameDriver game;
    level_screen* s = open_level(game);
    game.tap(700.43f, 958.25f);
    EXPECT_EQ(game.host().count("displayVideoAds"), 1);
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 1);
    // Next, tile, home and back follow the video tap with no wait between them, so they fall
    // inside the lock.
    next(game);
    game.tap(384, 600);
    game.tap(60, 940);
    game.back();
    // Gives a home, back or tile tap that had slipped through time to take effect before the
    // checks.
    game.wait(0.5f);
    EXPECT_EQ(game.screen<level_screen>(), s);
    EXPECT_EQ(s->page_index, 0);
    EXPECT_EQ(s->selected_activity, 0);
    game.wait(0.2f);
    // The lock ends by itself. The page number is read with no wait because it changes with the
    // tap, not at the end of the slide.
    next(game);
    EXPECT_EQ(s->page_index, 1);
}

TEST(LevelScreen, HomeAndBackLeadToTheMainMenuAndTheNextVisitStartsOnTheSpaPage) {
    GameDriver game;
    level_screen* s = open_level(game);
    next(game);
    game.wait(0.6f);
    ASSERT_EQ(s->page_index, 1);
    game.tap(60, 940);
    game.frames(1);
    // One click for the next arrow and one for home. The menu's play button has a sound of its own
    // and is not counted here.
    EXPECT_EQ(game.audio().effectCount("click.mp3"), 2);
    ASSERT_NE(game.screen<HelloWorld>(), nullptr);

    // This visit builds a new screen, and the page reached on the last one is not carried over.
    level_screen* again = open_level(game);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->page_index, 0);
    EXPECT_EQ(again->pages->position(), eng::Vec2(0, 0));
    game.back();
    game.frames(1);
    EXPECT_EQ(game.log_count("You pressed back button"), 1);
    EXPECT_NE(game.screen<HelloWorld>(), nullptr);
}

TEST(LevelScreen, WithNoPackagedFilesItStillPlaysAndGoesHome) {
    namespace fs = std::filesystem;
    fs::path empty = fs::path(MF_BINARY_DIR) / "empty_resources_level";
    // Does nothing when the folder is left from an earlier run, so the test can be repeated.
    fs::create_directories(empty);
    eng::headless::Options o = GameDriver::test_options();
    o.resources = empty.string();
    GameDriver game(o);
    // Puts the screen on the stage directly, since getting there through the menu would need a
    // play button with a picture.
    game.context().stage->replaceScene(level_screen::createScene());
    game.frames(1);
    level_screen* s = game.screen<level_screen>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->spa_tile, nullptr);
    // The places of the next arrow, a tile, home and the video button. With no pictures there the
    // taps must do no harm, and home must not lead away.
    for (eng::Vec2 p : {eng::Vec2(700, 220), eng::Vec2(384, 600), eng::Vec2(60, 940), eng::Vec2(700, 958)}) {
        game.tap(p.x, p.y);
        game.wait(0.2f);
    }
    // Longer than the one-second delay of a tile tap, so a switch started above would have shown
    // by now. The back key needs no picture and still works.
    game.wait(1.2f);
    EXPECT_EQ(game.screen<level_screen>(), s);
    game.back();
    game.frames(1);
    EXPECT_NE(game.screen<HelloWorld>(), nullptr);
}

TEST(LevelScreen, AVideoTapJustBeforeTheSwitchDoesNotLeaveTheActivityDead) {
    // The video lock's re-enable dies with this screen when the switch comes first; the
    // activity must still take touches.
    GameDriver game;
    open_level(game);
    for (int i = 0; i < 2; i++) {
        next(game);
        game.wait(0.6f);
    }
    game.tap(384, 600);  // dress-up
    game.wait(0.5f);
    game.tap(700.43f, 958.25f);  // video: input off for 0.8 s, past the switch
    EXPECT_FALSE(game.input_enabled());
    // With the tile tap at 0 and the video tap at 0.5 s, the switch comes at 1.0 s and the lock
    // would end at 1.3 s. This check is at about 1.1 s, so input must be back on because of the
    // switch, not because the lock ran out.
    game.wait(0.6f);
    ASSERT_NE(game.screen<Dressup_playarea>(), nullptr);
    EXPECT_TRUE(game.input_enabled());
    // Goes well past the lock's end, so that nothing left over from the old screen turns input off
    // again.
    game.wait(2.0f);
    EXPECT_TRUE(game.input_enabled());
}

TEST(LevelScreen, TheSecondBeforeASwitchDecodesTheActivitysImages) {
    struct Case {
        int page;
        std::vector<std::string> (*images)();
    };
    for (const Case& c : {Case{1, &Makeup_screen_playarea::image_files}, Case{2, &Dressup_playarea::image_files},
                          Case{3, &photo_view_playarea::image_files}}) {
        GameDriver game;
        open_level(game);
        for (int i = 0; i < c.page; i++) {
            next(game);
            game.wait(0.6f);
        }
        eng::TextureCache& cache = *game.context().textures;
        const std::vector<std::string> files = c.images();
        // Counted after the paging, just before the tap, so the growth below comes from the tap.
        size_t before = cache.textureCount();
        game.tap(384, 600);
        game.wait(0.9f);
        // Still on the selection, the images have landed in the cache by themselves, as in a
        // window: the switch has nothing left to decode.
        ASSERT_NE(game.screen<level_screen>(), nullptr);
        // Half is enough here because a file that was already in the cache adds nothing to the
        // count. The next check is the strict one: no file may still be on its way.
        EXPECT_GE(cache.textureCount(), before + files.size() / 2) << "page " << c.page;
        for (const std::string& f : files) EXPECT_FALSE(cache.isPreloading(f)) << f;
        game.wait(0.2f);
        EXPECT_TRUE(game.screen<Makeup_screen_playarea>() || game.screen<Dressup_playarea>() ||
                    game.screen<photo_view_playarea>());
        EXPECT_EQ(cache.failedCount(), 0u) << "every image of the activity is there";
    }
}

// What a tile tap has decoded lands a slice a frame: the pictures that fit in the slice
// together, or one larger picture alone, so that no frame of the strip pays for a whole
// activity's images.
TEST(LevelScreen, AnActivitysImagesLandASliceAFrame) {
    for (ScreenId activity : {ScreenId::Spa, ScreenId::Makeup, ScreenId::Dressup, ScreenId::PhotoView}) {
        GameDriver game;
        open_level(game);
        eng::TextureCache& cache = *game.context().textures;
        const size_t slice = game.platform.runtime().options().uploadBytesPerFrame;
        preload_screen(activity);  // as the tile tap does
        std::set<std::string> waiting;
        // Only files still on their way are followed. One that is already in the cache would look
        // like a landing in the first frame.
        for (const std::string& f : navigation_row(activity)->images())
            if (cache.isPreloading(f)) waiting.insert(f);
        ASSERT_GT(waiting.size(), 3u);
        // 54 frames are 0.9 s at sixty frames a second, just under the second between a tap and
        // its switch.
        for (int frame = 0; frame < 54 && !waiting.empty(); frame++) {
            game.frames(1);
            size_t bytes = 0, landed = 0;
            // The set shrinks while it is walked, so erase supplies the next position and f is
            // stepped by hand only for a file that stays.
            for (auto f = waiting.begin(); f != waiting.end();) {
                if (cache.isPreloading(*f)) {
                    ++f;
                    continue;
                }
                // A file that gave no texture still counts as landed but adds no bytes.
                if (eng::Texture* t = cache.get(*f)) bytes += t->bytes();
                ++landed;
                f = waiting.erase(f);
            }
            // One picture larger than the slice may land alone, so the limit holds only for frames
            // in which several landed.
            if (landed > 1) {
                EXPECT_LE(bytes, slice) << landed << " pictures in frame " << frame;
            }
        }
        EXPECT_TRUE(waiting.empty()) << "all landed within the second before the switch";
    }
}
