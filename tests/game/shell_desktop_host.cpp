// The desktop stand-in for the host activity, headless: every request names itself in one
// log line, the exit dialog never blocks, and anything that is not one of the game's ten
// methods on its own class is refused.
#include <gtest/gtest.h>

#include "apps/desktop_host.cpp"  // the desktop host is part of the game's executable only
#include "game/bridge/AdmobHelper.h"
#include "game/menus/HelloWorld.h"
#include "tests/harness/game_driver.h"

TEST(DesktopHost, EveryOperationOfTheGameIsAnsweredWithOneLine) {
    GameDriver game;
    std::unique_ptr<eng::HostMethods> host = makeDesktopHost(true);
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
    std::unique_ptr<eng::HostMethods> host = makeDesktopHost(true);
    EXPECT_TRUE(host->callStatic(AppActivityClassName, "shareApp", "()V"));
    EXPECT_FALSE(host->callStatic("org/other/Activity", "shareApp", "()V"));
    EXPECT_FALSE(host->callStatic(AppActivityClassName, "shareApp", "(I)V"));
    EXPECT_FALSE(host->callStatic(AppActivityClassName, "exitDialog", "()V"));  // the host spells it "extiDialog"
    EXPECT_EQ(game.log_count("host: no method shareApp()V on org/other/Activity"), 1);
}

TEST(DesktopHost, TheMainMenuBackKeyHeadlessStaysOnTheMenu) {
    GameDriver game;
    std::unique_ptr<eng::HostMethods> host = makeDesktopHost(true);
    game.context().host = host.get();
    game.wait(1.1f);
    game.back();
    game.wait(0.5f);
    EXPECT_NE(game.screen<HelloWorld>(), nullptr);
    EXPECT_TRUE(game.log().contains("Leave the game?"));
}
