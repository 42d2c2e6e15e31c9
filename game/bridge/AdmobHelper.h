// The one place where the game calls into the host activity: each operation calls one
// static no-argument method of the host class and returns without waiting.
#pragma once

// The host activity class, in the slash-separated class-path form.
extern const char* const AppActivityClassName;

class AdmobHelper {
public:
    AdmobHelper() = delete;
    static void showAdFullScreen();
    static void AppLovin_FullAd();
    static void SHOW_CHARTBOOST_FULLSCREEN();
    static void showVideo();
    static void shareApp();
    static void rateUs();
    static void moreGames();
    static void shareTwitter();
    static void ShareFb();
    static void exitDialog();
};
