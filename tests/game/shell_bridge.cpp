// The host bridge: each operation asks for its own host method and writes its own line.
#include <gtest/gtest.h>

#include "game/bridge/AdmobHelper.h"
#include "tests/harness/game_driver.h"

namespace {

struct OpCase {
    void (*op)();
    const char* method;
    const char* line;  // "" for none
};
const OpCase op_cases[] = {
    {AdmobHelper::showAdFullScreen, "showFullAd", "Android full screen called"},
    {AdmobHelper::AppLovin_FullAd, "AppLovin_FullAd", "AppLovin_FullAd CALLED"},
    {AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN, "showChartboost_FULLAD", "CHARTBOOST FULLAD CALLED"},
    {AdmobHelper::showVideo, "displayVideoAds", "showVideo"},
    {AdmobHelper::shareApp, "shareApp", ""},
    {AdmobHelper::rateUs, "rateUs", ""},
    {AdmobHelper::moreGames, "moreGames", ""},
    {AdmobHelper::shareTwitter, "shareTwitter", "shareTwitter"},
    {AdmobHelper::ShareFb, "shareFb", "ShareFb"},
    {AdmobHelper::exitDialog, "extiDialog", ""},
};

}  // namespace

TEST(Bridge, EachOperationCallsItsHostMethodOnceAndLogsItsLine) {
    for (bool host_has_it : {true, false}) {
        for (const OpCase& c : op_cases) {
            GameDriver game;
            game.host().clear();
            game.log().clear();
            if (!host_has_it) game.host().missing.insert(c.method);
            c.op();
            SCOPED_TRACE(testing::Message() << c.method << (host_has_it ? "" : " (missing)"));
            EXPECT_EQ(game.host().lookups, std::vector<std::string>{c.method});
            EXPECT_EQ(game.host().count(c.method), host_has_it ? 1 : 0);
            // Its own line, after the call, found or not; the operations without one stay silent.
            std::vector<std::string> expected;
            if (*c.line) expected.push_back(c.line);
            EXPECT_EQ(game.log().lines, expected);
        }
    }
}

