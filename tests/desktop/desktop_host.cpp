// The desktop stand-in for the host activity: every request names itself in one log line,
// the exit dialog shows over the game in a window and never blocks headless, and anything
// that is not one of the game's ten methods on its own class is refused.
#include <gtest/gtest.h>

#include "apps/desktop_host.h"
#include "apps/exit_dialog.h"
#include "game/bridge/AdmobHelper.h"
#include "game/menus/HelloWorld.h"
#include "tests/harness/game_driver.h"

TEST(DesktopHost, EveryOperationOfTheGameIsAnsweredWithOneLine) {
    GameDriver game;
    std::unique_ptr<eng::HostMethods> host = makeDesktopHost(nullptr);
    game.context().host = host.get();
    void (*ops[])() = {AdmobHelper::showAdFullScreen, AdmobHelper::AppLovin_FullAd,
                       AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN, AdmobHelper::showVideo,
                       AdmobHelper::shareApp, AdmobHelper::rateUs, AdmobHelper::moreGames,
                       AdmobHelper::shareTwitter, AdmobHelper::ShareFb, AdmobHelper::exitDialog};
    for (auto op : ops) {
        game.log().clear();
        op();
        int host_lines = 0;
        for (const std::string& line : game.log().lines) host_lines += line.rfind("host: ", 0) == 0;
        EXPECT_EQ(host_lines, 1);
        EXPECT_FALSE(game.log().contains("host: no method"));
    }
    EXPECT_EQ(game.log_count("host: exit dialog \"Leave the game?\" (headless: staying)"), 1);
}

TEST(DesktopHost, RefusesOtherClassesSignaturesAndMethods) {
    GameDriver game;
    std::unique_ptr<eng::HostMethods> host = makeDesktopHost(nullptr);
    EXPECT_TRUE(host->callStatic(AppActivityClassName, "shareApp", "()V"));
    EXPECT_FALSE(host->callStatic("org/other/Activity", "shareApp", "()V"));
    EXPECT_FALSE(host->callStatic(AppActivityClassName, "shareApp", "(I)V"));
    EXPECT_FALSE(host->callStatic(AppActivityClassName, "exitDialog", "()V"));  // the host spells it "extiDialog"
    EXPECT_EQ(game.log_count("host: no method shareApp()V on org/other/Activity"), 1);
}

TEST(DesktopHost, TheMainMenuBackKeyHeadlessStaysOnTheMenu) {
    GameDriver game;
    std::unique_ptr<eng::HostMethods> host = makeDesktopHost(nullptr);
    game.context().host = host.get();
    game.wait(1.1f);
    game.back();
    game.wait(0.5f);
    EXPECT_NE(game.screen<HelloWorld>(), nullptr);
    EXPECT_TRUE(game.log().contains("Leave the game?"));
}

// In a window the main menu's back key shows the dialog over the menu, which stays as it was.
TEST(DesktopHost, TheMainMenuBackKeyInAWindowShowsTheExitDialog) {
    GameDriver game;
    ExitDialog dialog(nullptr);
    std::unique_ptr<eng::HostMethods> host = makeDesktopHost(&dialog);
    game.context().host = host.get();
    game.wait(1.1f);
    game.back();
    EXPECT_TRUE(dialog.showing());
    EXPECT_EQ(game.log_count("host: exit dialog shown (en)"), 1);
    EXPECT_FALSE(game.log().contains("Leave the game?")) << "the headless line";
    game.wait(0.5f);
    EXPECT_NE(game.screen<HelloWorld>(), nullptr);
    dialog.close();
}
