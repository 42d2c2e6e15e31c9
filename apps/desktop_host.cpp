// The desktop stand-in for the host activity: each of the game's ten host methods writes one
// log line naming the request; the exit dialog shows over the game in a window and only logs
// headless.
#include "apps/desktop_host.h"

#include <string>

#include "apps/exit_dialog.h"
#include "engine/core/log.h"
#include "game/bridge/AdmobHelper.h"

namespace {

// What each host method would show on the phone; here it is only named in the log.
struct HostRequest {
    const char* method;
    const char* line;
};
const HostRequest host_requests[] = {
    {"showFullAd", "host: a full-screen advertisement would show here"},
    {"AppLovin_FullAd", "host: a full-screen advertisement (second network) would show here"},
    {"showChartboost_FULLAD", "host: a full-screen advertisement (third network) would show here"},
    {"displayVideoAds", "host: a video advertisement would play here"},
    {"shareApp", "host: the share sheet with the game's link would open here"},
    {"rateUs", "host: the store's rating page would open here"},
    {"moreGames", "host: the page of more games would open here"},
    {"shareTwitter", "host: a post to the short-message network would open here"},
    {"shareFb", "host: a post to the social network would open here"},
};
const char* const exit_method = "extiDialog";

class DesktopHost : public eng::HostMethods {
public:
    explicit DesktopHost(ExitDialog* dialog) : dialog_(dialog) {}

    bool callStatic(const std::string& classPath, const std::string& name, const std::string& signature) override {
        if (classPath != AppActivityClassName || signature != "()V") {
            eng::log("host: no method %s%s on %s", name.c_str(), signature.c_str(), classPath.c_str());
            return false;
        }
        if (name == exit_method) {
            if (dialog_) dialog_->show();
            else eng::log("host: exit dialog \"Leave the game?\" (headless: staying)");
            return true;
        }
        for (const HostRequest& r : host_requests) {
            if (name == r.method) {
                eng::log("%s", r.line);
                return true;
            }
        }
        eng::log("host: no method %s%s on %s", name.c_str(), signature.c_str(), classPath.c_str());
        return false;
    }

private:
    ExitDialog* dialog_;
};

}  // namespace

std::unique_ptr<eng::HostMethods> makeDesktopHost(ExitDialog* dialog) {
    return std::make_unique<DesktopHost>(dialog);
}
