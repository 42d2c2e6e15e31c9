// The host bridge: every operation is one row of the table below, run by the same steps.
#include "game/bridge/AdmobHelper.h"

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/services/host.h"

const char* const AppActivityClassName = "org/moonfeast/makeover/AppActivity";

namespace {

struct HostOp {
    const char* method;     // static method of the host class
    const char* signature;  // no arguments, no result
    const char* log_line;   // written after the call, found or not; nullptr for none
};

enum Op { FULL_AD, APPLOVIN, CHARTBOOST, VIDEO, SHARE_APP, RATE_US, MORE_GAMES, TWITTER, FACEBOOK, EXIT_DIALOG };

const HostOp host_ops[] = {
    {"showFullAd",            "()V", "Android full screen called"},
    {"AppLovin_FullAd",       "()V", "AppLovin_FullAd CALLED"},
    {"showChartboost_FULLAD", "()V", "CHARTBOOST FULLAD CALLED"},
    {"displayVideoAds",       "()V", "showVideo"},
    {"shareApp",              "()V", nullptr},
    {"rateUs",                "()V", nullptr},
    {"moreGames",             "()V", nullptr},
    {"shareTwitter",          "()V", "shareTwitter"},
    {"shareFb",               "()V", "ShareFb"},
    {"extiDialog",            "()V", nullptr},
};

// A missing host class or method makes the call a no-op; the game is not told.
void run(Op op) {
    const HostOp& row = host_ops[op];
    if (eng::hasContext() && eng::context().host)
        eng::context().host->callStatic(AppActivityClassName, row.method, row.signature);
    if (row.log_line) eng::log("%s", row.log_line);
}

}  // namespace

void AdmobHelper::showAdFullScreen() { run(FULL_AD); }
void AdmobHelper::AppLovin_FullAd() { run(APPLOVIN); }
void AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN() { run(CHARTBOOST); }
void AdmobHelper::showVideo() { run(VIDEO); }
void AdmobHelper::shareApp() { run(SHARE_APP); }
void AdmobHelper::rateUs() { run(RATE_US); }
void AdmobHelper::moreGames() { run(MORE_GAMES); }
void AdmobHelper::shareTwitter() { run(TWITTER); }
void AdmobHelper::ShareFb() { run(FACEBOOK); }
void AdmobHelper::exitDialog() { run(EXIT_DIALOG); }
