// The main menu: title in the device language, blinking character, play and video-ad
// buttons, the main-menu settings panel, the reachability probe and the exit dialog.
#pragma once
#include "engine/scene/sprite.h"
#include "game/screen/screen.h"

namespace eng {
class HttpClient;
struct HttpResponse;
}  // namespace eng

class HelloWorld : public GameScreen {
public:
    eng::Sprite* background;
    eng::Sprite* title;
    eng::Sprite* character;
    eng::Sprite* play_button;
    eng::Sprite* video_button;

    // nullptr when the screen could not be built.
    static HelloWorld* create();
    // A scene holding a fresh main menu (empty, with one log line, if it could not be built).
    static eng::Scene* createScene();
    bool init() override;

    // The title number of a two-letter language code: 1 to 11, 3 for any unlisted language.
    static int title_number(const std::string& language);

    // The probe's reply, on the main thread; `response` is nullptr when no request could be
    // made. Static on purpose: the menu may be gone when it arrives, so it only logs.
    static void onHttpRequestCompleted(eng::HttpClient* client, const eng::HttpResponse* response);

    // Enables the back key (scheduled 1.0 s after the build).
    void set_keypad_enable(float dt);

    // Steps of reading ahead what comes after the menu that are done so far (one a frame,
    // shortly after the first frame).
    int read_ahead_steps;

protected:
    bool on_touch_began(eng::Vec2 p) override;
    void on_back() override;
    // The next step of the read-ahead; false when none is left.
    bool read_ahead_step();
    // A step now (or, while pictures read ahead are still being put up, none), and the next
    // one in the next frame, until none is left.
    void read_ahead();
    // Every step that is left, now (the menu is being left).
    void read_ahead_rest();
};
