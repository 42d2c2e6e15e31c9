// The two settings panels: build, folds, the button lock, the sound switch and each button.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/stage.h"
#include "game/app/globals.h"
#include "game/menus/HelloWorld.h"
#include "game/screen/Setting_Playarea.h"
#include "game/menus/level_screen.h"
#include "game/dressup/Dressup_playarea.h"
#include "game/photo/photo_view_playarea.h"
#include "tests/harness/game_driver.h"

namespace {

using ActivityPanel = class Setting_Playarea;

enum class Kind { Activity, MainMenu };

// A scene holding one panel of the given kind, as an activity screen would carry it.
SettingsPanel* show_panel(GameDriver& game, Kind kind) {
    // The main menu is already on stage once the driver has launched, so its panel is searched for
    // among the screen's children. The activity panel has to be put on stage by its own scene,
    // which replaces the main menu.
    if (kind == Kind::MainMenu) {
        for (eng::Node* child : game.screen<HelloWorld>()->children())
            if (auto* p = dynamic_cast<Baby_setting_panel*>(child)) return p;
        return nullptr;
    }
    eng::Scene* scene = ActivityPanel::scene();
    game.context().stage->replaceScene(scene);
    game.frames(1);
    // The panel is expected as the scene's first child. If another type stands there the cast
    // gives nullptr, which callers have to check before they use the result.
    return dynamic_cast<SettingsPanel*>(scene->children().front());
}

// What differs between the two panels. All five menus share home while folded in, and step gives
// both the direction and the spacing of the fold.
struct KindRow {
    Kind kind;
    eng::Vec2 home;
    eng::Vec2 step;  // from one folded-out button to the next
    // Image of the second button; it also serves as the label that tells the two panels apart in
    // failure messages.
    const char* second_file;
    // Whether the toggle stands at 180 degrees while the panel is out; otherwise it stays at 0.
    bool toggle_turns;
};
// The order matters: several tests take kinds[0] as the activity panel and kinds[1] as the main
// menu's.
const KindRow kinds[] = {
    {Kind::Activity, {60, 960}, {120, 0}, "Menu-Button.png", true},
    {Kind::MainMenu, {700, 200}, {0, 120}, "Rate-Us.png", false},
};

// Menu 1 is the toggle and stays at home, so the offset counts from menu - 1. Menu 4 of the main
// menu lands at {700, 200} + {0, 120} * 3 = {700, 560}.
eng::Vec2 folded_out(const KindRow& k, int menu) {  // menu 1..5
    return k.home + k.step * float(menu - 1);
}

// Positions reached through moves are sums of float steps, so they are compared with a small
// tolerance. A position that was only set can be compared exactly.
void near(eng::Vec2 a, eng::Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 0.01f) << what;
    EXPECT_NEAR(a.y, b.y, 0.01f) << what;
}

}  // namespace

TEST(SettingsPanel, BuildsFiveStackedMenusFoldedIn) {
    for (const KindRow& k : kinds) {
        GameDriver game;
        SettingsPanel* p = show_panel(game, k.kind);
        ASSERT_NE(p, nullptr);
        EXPECT_FALSE(p->panel_open);
        EXPECT_EQ(p->button_count, 5);
        EXPECT_EQ(p->open_direction, k.kind == Kind::Activity ? FoldDirection::Right : FoldDirection::Up);
        // This array counts from 0, while tags and button_menus count from 1, hence the i - 1 in
        // the loop below.
        eng::ImageButton* in_fold_order[] = {p->toggle_button, p->second_button, p->sound_button,
                                             p->share_button, p->more_button};
        const char* files[] = {"Setting-Button.png", k.second_file, "Sound-On.png", "main_Share-Button.png",
                               "More.png"};
        for (int i = 1; i <= 5; i++) {
            ASSERT_NE(in_fold_order[i - 1], nullptr) << files[i - 1];
            EXPECT_EQ(in_fold_order[i - 1]->tag(), i);
            EXPECT_EQ(in_fold_order[i - 1]->file(), files[i - 1]);
            // Only the toggle is built enlarged, at 1.2; the other four start at their natural
            // scale.
            EXPECT_FLOAT_EQ(in_fold_order[i - 1]->scaleX(), i == 1 ? 1.2f : 1.0f);
            EXPECT_EQ(p->button_menus[i]->position(), k.home);
            EXPECT_EQ(p->button_menus[i]->zOrder(), 100);
        }
        // The toggle, added last, is on top and takes a tap on the stack.
        EXPECT_EQ(p->children().back(), p->button_menus[1]);
    }
}

TEST(SettingsPanel, FoldsOutAndBackHomeOnceEveryMoveHasEnded) {
    for (const KindRow& k : kinds) {
        GameDriver game;
        SettingsPanel* p = show_panel(game, k.kind);
        ASSERT_NE(p, nullptr);
        SCOPED_TRACE(k.second_file);
        // All five menus lie at home now, so this tap reaches the toggle only because that is on
        // top of the stack.
        game.tap(k.home.x, k.home.y);
        EXPECT_TRUE(p->panel_open);
        // 1.4 s outlasts both the one-second button lock and the last button's move, so the
        // positions are final and the next tap is accepted.
        game.wait(1.4f);
        for (int i = 1; i <= 5; i++) near(p->button_menus[i]->position(), folded_out(k, i), "out");
        EXPECT_FLOAT_EQ(p->toggle_button->rotation(), k.toggle_turns ? 180.0f : 0.0f);

        // The toggle's folded-out place is home itself, so the same point folds the panel in
        // again.
        game.tap(k.home.x, k.home.y);
        EXPECT_FALSE(p->panel_open);
        game.wait(1.4f);
        for (int i = 1; i <= 5; i++) near(p->button_menus[i]->position(), k.home, "in");
        EXPECT_FLOAT_EQ(p->toggle_button->rotation(), 0.0f);
    }
}

// For a while the outward and inward moves of a button run together. It ends at home only if both
// run their full distance: menu 5 goes 480 right and 480 left, wherever it was when the second tap
// came. A move cut short would leave it off by the rest.
TEST(SettingsPanel, FoldingInWhileStillFoldingOutAddsUpToHome) {
    GameDriver game;
    const KindRow& k = kinds[0];
    SettingsPanel* p = show_panel(game, k.kind);
    game.tap(k.home.x, k.home.y);
    game.wait(1.0f);  // the last buttons are still moving when the lock ends
    game.tap(k.home.x, k.home.y);
    game.wait(1.4f);
    for (int i = 1; i <= 5; i++) near(p->button_menus[i]->position(), k.home, "home");
}

TEST(SettingsPanel, ButtonsIgnoreTapsForOneSecond) {
    GameDriver game;
    const KindRow& k = kinds[1];
    SettingsPanel* p = show_panel(game, k.kind);
    game.tap(k.home.x, k.home.y);
    game.wait(0.5f);
    game.tap(k.home.x, k.home.y);  // a second toggle within the second: ignored
    EXPECT_TRUE(p->panel_open);
    // The ignored tap has to be silent too, so the count stays at the one sound of the first tap.
    EXPECT_EQ(game.audio().effectCount("tap_sound.mp3"), 1);
    eng::Vec2 share = folded_out(k, 4);
    // Together with the 0.5 s above this makes 1.4 s since the first tap: the lock is over and the
    // share button has arrived at the point tapped next.
    game.wait(0.9f);
    game.tap(share.x, share.y);
    EXPECT_EQ(game.host().count("shareApp"), 1);
    // The screen beneath is not locked meanwhile.
    EXPECT_TRUE(game.input_enabled());
}

TEST(SettingsPanel, SoundSwitchSilencesAndRestores) {
    GameDriver game;
    const KindRow& k = kinds[1];
    SettingsPanel* p = show_panel(game, k.kind);
    game.tap(k.home.x, k.home.y);
    game.wait(1.4f);
    eng::Vec2 sound = folded_out(k, 3);

    // Drops the calls made by the launch and the fold, so that the count below covers the sound
    // button alone.
    game.audio().clear();
    game.tap(sound.x, sound.y);
    EXPECT_FALSE(is_music_on);
    EXPECT_EQ(p->sound_button->file(), "Sound-Off.png");
    EXPECT_FLOAT_EQ(game.audio().effectVolume(), 0);
    EXPECT_FLOAT_EQ(game.audio().musicVolume(), 0);
    // Switching off plays the tap sound once; switching on, further down, plays it twice.
    EXPECT_EQ(game.audio().effectCount("tap_sound.mp3"), 1);

    // A screen built with sound off keeps everything silent.
    game.wait(1.1f);
    game.tap(384, 200);
    game.frames(1);
    game.context().stage->replaceScene(ActivityPanel::scene());
    game.frames(1);
    EXPECT_FLOAT_EQ(game.audio().effectVolume(), 0);
    EXPECT_FLOAT_EQ(game.audio().musicVolume(), 0);
    // The new scene has a panel of its own. The pointer p belongs to the replaced scene and must
    // not be used from here on.
    auto* activity_panel = dynamic_cast<SettingsPanel*>(game.scene()->children().front());
    ASSERT_NE(activity_panel, nullptr);
    EXPECT_EQ(activity_panel->sound_button->file(), "Sound-Off.png");

    // Turning sound on restores the volumes, then plays the tap sound a second time.
    game.tap(60, 960);
    game.wait(1.4f);
    game.audio().clear();
    eng::Vec2 on = folded_out(kinds[0], 3);
    game.tap(on.x, on.y);
    EXPECT_TRUE(is_music_on);
    EXPECT_EQ(activity_panel->sound_button->file(), "Sound-On.png");
    std::vector<std::string> ops;
    // Calls without a file, such as the volume ones, are listed by their name alone; the others
    // get the file appended, as in "playEffect tap_sound.mp3".
    for (const auto& c : game.audio().calls) ops.push_back(c.op + (c.file.empty() ? "" : " " + c.file));
    // The order is the point: the first tap sound goes out while the effect volume is still 0, so
    // only the one after the volume calls can be heard.
    EXPECT_EQ(ops, (std::vector<std::string>{"playEffect tap_sound.mp3", "setEffectVolume", "setMusicVolume",
                                             "playEffect tap_sound.mp3"}));
    EXPECT_FLOAT_EQ(game.audio().effectVolume(), 1.0f);
    EXPECT_FLOAT_EQ(game.audio().musicVolume(), 0.5f);
}

TEST(SettingsPanel, BuildWithSoundOnSetsVolumesAndResumesMusic) {
    GameDriver game;
    // The launch has already started music and set volumes for the main menu; clearing leaves only
    // the calls of the build below.
    game.audio().clear();
    game.context().stage->replaceScene(ActivityPanel::scene());
    game.frames(1);
    std::vector<std::string> ops;
    for (const auto& c : game.audio().calls) ops.push_back(c.op);
    EXPECT_EQ(ops, (std::vector<std::string>{"setMusicVolume", "setEffectVolume", "resumeMusic"}));
    EXPECT_FLOAT_EQ(game.audio().musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(game.audio().effectVolume(), 1.0f);
}

// The inner scope ends the first driver before the second one is made, so it is the second launch
// that has to turn the sound on again.
TEST(SettingsPanel, SoundIsOnAgainAfterARestart) {
    {
        GameDriver game;
        is_music_on = false;
    }
    GameDriver again;
    EXPECT_TRUE(is_music_on);
}

TEST(SettingsPanel, EachButtonOfEachPanel) {
    struct Case {
        Kind kind;
        int menu;                 // 2 second, 4 share, 5 more
        const char* host_method;  // nullptr: none
        const char* line;         // nullptr: none
        int tap_sounds;
        // A value of 1.0 means the button is at its built scale at that moment; 0.85 or 0.75 means
        // it is caught in the middle of its bounce.
        float scale_at_0_45;      // the bounce, in built scales, 0.45 s after the tap
    };
    // Sharing from the main menu is the one case with two tap sounds. The second button does
    // unlike things on the two panels: it leaves the activity, but asks for a rating on the main
    // menu.
    const Case cases[] = {
        {Kind::Activity, 2, nullptr, nullptr, 1, 1.0f},
        {Kind::MainMenu, 2, "rateUs", "RATE US", 1, 0.85f},
        {Kind::Activity, 4, "shareApp", nullptr, 1, 1.0f},
        {Kind::MainMenu, 4, "shareApp", nullptr, 2, 1.0f},
        {Kind::Activity, 5, "moreGames", "More_games", 1, 0.75f},
        {Kind::MainMenu, 5, "moreGames", "More_games", 1, 0.85f},
    };
    for (const Case& c : cases) {
        const KindRow& k = kinds[c.kind == Kind::Activity ? 0 : 1];
        GameDriver game;
        SettingsPanel* p = show_panel(game, c.kind);
        SCOPED_TRACE(testing::Message() << k.second_file << " menu " << c.menu);
        game.tap(k.home.x, k.home.y);
        game.wait(1.4f);
        game.audio().clear();
        eng::Vec2 at = folded_out(k, c.menu);
        game.tap(at.x, at.y);
        game.wait(0.45f - 1.0f / 60);  // the button fires as the finger lifts, one frame in
        eng::Node* button = p->button_menus[c.menu]->children().front();
        // The bounce advances in whole frames, so the sampled scale can be slightly off the ideal
        // value; hence the wide tolerance.
        EXPECT_NEAR(button->scaleX(), c.scale_at_0_45, 0.03f);
        // A null entry skips the check; it does not assert that the host was left alone. The same
        // goes for the log line below.
        if (c.host_method) {
            EXPECT_EQ(game.host().count(c.host_method), 1);
        }
        if (c.line) {
            EXPECT_EQ(game.log_count(c.line), 1);
        }
        EXPECT_EQ(game.audio().effectCount("tap_sound.mp3"), c.tap_sounds);
        // Waiting on would take the button away with its screen, and the pointer read below would
        // no longer be valid.
        if (c.kind == Kind::Activity && c.menu == 2) continue;  // it leaves the screen at 0.5 s
        // Now about 0.95 s after the tap, by which time the bounce must have ended exactly at the
        // built scale.
        game.wait(0.5f);
        EXPECT_FLOAT_EQ(button->scaleX(), 1.0f);
    }
}

TEST(SettingsPanel, MenuButtonLeavesForTheActivitySelectionHalfASecondLater) {
    GameDriver game;
    const KindRow& k = kinds[0];
    show_panel(game, k.kind);
    game.tap(k.home.x, k.home.y);
    game.wait(1.4f);
    eng::Vec2 menu = folded_out(k, 2);
    game.tap(menu.x, menu.y);
    // The two waits bracket the half second: at 0.4 s the selection must not be there yet, at 0.55
    // s it must be.
    game.wait(0.4f);
    EXPECT_EQ(game.screen<level_screen>(), nullptr);
    game.wait(0.15f);
    EXPECT_NE(game.screen<level_screen>(), nullptr);
}

TEST(SettingsPanel, EveryScreenWithAPanelKeepsSoundOffWhenBuilt) {
    struct Maker {
        const char* name;
        eng::Scene* (*make)();
    };
    const Maker makers[] = {
        {"main menu", HelloWorld::createScene},
        {"dress-up", Dressup_playarea::createScene},
        {"photo view", photo_view_playarea::createScene},
    };
    for (const Maker& m : makers) {
        GameDriver game;
        // This has to come after the driver, whose launch turns the sound on, and before make,
        // which builds the panel that reads the switch.
        is_music_on = false;
        game.audio().clear();
        eng::Scene* scene = m.make();
        ASSERT_NE(scene, nullptr) << m.name;
        game.context().stage->replaceScene(scene);
        game.frames(1);
        SCOPED_TRACE(m.name);
        EXPECT_FLOAT_EQ(game.audio().effectVolume(), 0);
        EXPECT_FLOAT_EQ(game.audio().musicVolume(), 0);
        // Setting volumes to 0 is allowed here, but resuming the music is not; that call belongs
        // to a build with sound on.
        for (const auto& c : game.audio().calls) EXPECT_NE(c.op, "resumeMusic");
    }
}

TEST(SettingsPanel, AToggleWhoseImageIsMissingTurnsTheSpasFoldIntoOneLine) {
    // The spa folds its panel by calling the handler with the panel's toggle; with the
    // toggle's image missing that is no button at all.
    namespace fs = std::filesystem;
    // The folder is created but left without files, so no image can be found in it.
    fs::path empty = fs::path(MF_BINARY_DIR) / "empty_resources_panel";
    fs::create_directories(empty);
    eng::headless::Options o = GameDriver::test_options();
    o.resources = empty.string();
    GameDriver game(o);
    SettingsPanel* p = show_panel(game, Kind::Activity);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->toggle_button, nullptr);
    game.audio().clear();
    // Passes nullptr, since the toggle was not built. The handler must leave the panel closed,
    // stay silent and log one line.
    p->panel_clicked(p->toggle_button);
    EXPECT_FALSE(p->panel_open);
    EXPECT_EQ(game.audio().effectCount("tap_sound.mp3"), 0);
    EXPECT_EQ(game.log_count("Settings panel: a tap without a button is ignored"), 1);
    game.wait(1.5f);
    game.tap(60, 960);
    EXPECT_NE(game.scene(), nullptr);
}
