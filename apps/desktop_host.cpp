// The desktop stand-in for the host activity: each of the game's ten host methods writes one
// log line naming the request; the exit dialog asks in a window and stays put headless.
#include "apps/desktop_host.h"

#include <cstring>
#include <string>

#if __has_include(<SDL.h>)
#include <SDL.h>
#else
#include <SDL2/SDL.h>
#endif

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
    explicit DesktopHost(bool headless) : headless_(headless) {}

    bool callStatic(const std::string& classPath, const std::string& name, const std::string& signature) override {
        if (classPath != AppActivityClassName || signature != "()V") {
            eng::log("host: no method %s%s on %s", name.c_str(), signature.c_str(), classPath.c_str());
            return false;
        }
        if (name == exit_method) {
            exitDialog();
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
    void exitDialog() {
        if (headless_) {
            eng::log("host: exit dialog \"Leave the game?\" (headless: staying)");
            return;
        }
        const SDL_MessageBoxButtonData buttons[] = {
            {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Stay"},
            {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Leave"},
        };
        SDL_MessageBoxData box;
        std::memset(&box, 0, sizeof box);
        box.flags = SDL_MESSAGEBOX_INFORMATION;
        box.window = SDL_GL_GetCurrentWindow();
        box.title = "Moonfeast Makeover";
        box.message = "Leave the game?";
        box.numbuttons = 2;
        box.buttons = buttons;
        int chosen = 0;
        if (SDL_ShowMessageBox(&box, &chosen) != 0) {
            eng::log("host: the exit dialog could not open (%s); staying", SDL_GetError());
            return;
        }
        if (chosen == 1) {
            eng::log("host: leaving the game");
            // The window's event loop ends the program cleanly on quit.
            SDL_Event quit;
            std::memset(&quit, 0, sizeof quit);
            quit.type = SDL_QUIT;
            SDL_PushEvent(&quit);
        } else {
            eng::log("host: staying in the game");
        }
    }

    bool headless_;
};

}  // namespace

std::unique_ptr<eng::HostMethods> makeDesktopHost(bool headless) {
    return std::make_unique<DesktopHost>(headless);
}
