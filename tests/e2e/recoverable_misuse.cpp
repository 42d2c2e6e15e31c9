// The recoverable misuses: each writes its one line and the game carries on, on the main menu
// it was on, and still takes a child's taps.
#include <gtest/gtest.h>

#include <functional>

#include "engine/actions/actions.h"
#include "engine/scene/sprite.h"
#include "engine/scene/stage.h"
#include "game/menus/HelloWorld.h"
#include "game/menus/level_screen.h"
#include "game/screen/Setting_Playarea.h"
#include "game/screen/navigation.h"
#include "game/screen/screen.h"
#include "tests/harness/game_driver.h"

namespace {

// Searches only the direct children of the main menu and returns the first settings panel, or null
// when there is none. The main menu must be on show, as the screen is used without a check.
SettingsPanel* menu_panel(GameDriver& game) {
    for (eng::Node* child : game.screen<HelloWorld>()->children())
        if (auto* p = dynamic_cast<SettingsPanel*>(child)) return p;
    return nullptr;
}

struct Misuse {
    const char* what;
    std::function<void(GameDriver&)> act;
    const char* line;  // the one line it writes
};

// The table is built before any test runs, when there is no game yet. So each row looks up its
// nodes inside the lambda, on the game it is handed.
const Misuse misuses[] = {
    // the engine
    {"replace the scene with none", [](GameDriver& g) { g.context().stage->replaceScene(nullptr); },
     "replaceScene: no scene given; the running scene stays"},
    {"replace the scene with the running one", [](GameDriver& g) { g.context().stage->replaceScene(g.scene()); },
     "replaceScene: that scene is already running"},
    {"add no child", [](GameDriver& g) { g.screen<HelloWorld>()->addChild(nullptr); },
     "addChild: no child given (a node that could not be made?)"},
    {"add a child that has a parent",
     [](GameDriver& g) { g.scene()->addChild(g.screen<HelloWorld>()->play_button); },
     "addChild: the node already has a parent; left where it is"},
    {"run no action", [](GameDriver& g) { g.screen<HelloWorld>()->runAction(nullptr); },
     "runAction: no action given (one that could not be made?)"},
    {"run an action that runs already",
     [](GameDriver& g) {
         eng::Sprite* play = g.screen<HelloWorld>()->play_button;
         eng::Action* turn = play->runAction(eng::RotateBy::create(1, 10));
         // No frame passes between the two calls, so the action started above is still running
         // when it is given again.
         play->runAction(turn);
     },
     "runAction: this action is already running"},
    {"schedule no call-back", [](GameDriver& g) { g.screen<HelloWorld>()->scheduleOnce("nothing", 1, nullptr); },
     "scheduleOnce(nothing): no call-back given"},
    {"repeat no action", [](GameDriver&) { eng::RepeatForever::create(nullptr); }, "RepeatForever: no action to repeat"},
    {"a sprite of no texture", [](GameDriver&) { eng::Sprite::createWithTexture(nullptr); }, "Sprite: no texture given"},
    // the game
    {"show no scene", [](GameDriver&) { replace_scene(nullptr); }, "No scene to show: staying on this screen"},
    {"wrap no screen", [](GameDriver&) { wrap_in_scene(nullptr, "level_screen"); },
     "level_screen could not be built: its scene stays empty"},
    {"a settings tap without a button", [](GameDriver& g) { menu_panel(g)->panel_clicked(nullptr); },
     "Settings panel: a tap without a button is ignored"},
    {"a settings tap on a stranger",
     [](GameDriver& g) { menu_panel(g)->panel_clicked(g.screen<HelloWorld>()->play_button); },
     "Settings panel: no button has tag -1"},
};

TEST(RecoverableMisuse, EachWritesItsOneLineAndTheGameGoesOn) {
    for (const Misuse& m : misuses) {
        SCOPED_TRACE(m.what);
        // A new game for each row: the count below covers this misuse alone, and nothing it leaves
        // behind reaches the next row.
        GameDriver game;
        HelloWorld* menu = game.screen<HelloWorld>();
        ASSERT_NE(menu, nullptr);
        m.act(game);
        // Lines written during these frames count too, so a misuse that reports again on each
        // frame fails the check for exactly one.
        game.frames(2);
        EXPECT_EQ(game.log_count(m.line), 1);
        // Compares the object, not just the kind of screen: a second main menu built in place of
        // the first would fail here.
        EXPECT_EQ(game.screen<HelloWorld>(), menu) << "the menu is still on show";
        game.wait_for_input();
        // The tap needs the button still in its place on the menu, which also checks the row that
        // tries to add this same button to the scene.
        game.tap_on(menu->play_button);
        game.frames(1);
        EXPECT_NE(game.screen<level_screen>(), nullptr) << "and still plays";
    }
}

}  // namespace
