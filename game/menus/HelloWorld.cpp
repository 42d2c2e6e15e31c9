// The main menu.
#include "game/menus/HelloWorld.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/actions/actions.h"
#include "engine/actions/frame_animation.h"
#include "engine/core/context.h"
#include "engine/render/texture.h"
#include "engine/services/http.h"
#include "game/bridge/AdmobHelper.h"
#include "game/screen/Setting_Playarea.h"
#include "game/screen/navigation.h"

namespace {

// Title image per device language; any other language shows the English title.
struct TitleRow {
    const char* language;
    int number;
};
const TitleRow title_rows[] = {
    {"ar", 1}, {"zh", 2}, {"en", 3}, {"fr", 4}, {"de", 5},
    {"ja", 8}, {"ko", 9}, {"ru", 10}, {"es", 11},
};
const int default_title = 3;

// When the strip's images start decoding: after the menu's first frames.
const float strip_preload_delay = 0.05f;

// The title rocks; the character blinks every 1.6 s (seven open frames, one closed). The
// closed eyes first show at 1.4 s: they are decoded after the first frame, not before it.
const char* const closed_eyes = "Character-2.png";
eng::Action* rocking() {
    return eng::RepeatForever::create(
        eng::Sequence::create({eng::RotateTo::create(0.5f, -3), eng::RotateTo::create(0.5f, 3)}));
}
eng::Action* blinking() {
    std::vector<std::string> frames(7, "Character-1.png");
    frames.push_back(closed_eyes);
    eng::FrameAnimation* blink = eng::FrameAnimation::create(frames, 0.2f, eng::FrameLoading::WhenShown);
    return blink ? eng::RepeatForever::create(blink) : nullptr;
}

// The menu's sprites in build order, each scaled by the layout factors; the video button
// stands where the screen table puts it.
struct SpriteRow {
    eng::Sprite* HelloWorld::*member;
    const char* file;             // nullptr: the title in the device language
    float x, y;
    eng::Action* (*animation)();  // runs for ever; nullptr: none
};
const SpriteRow sprite_rows[] = {
    {&HelloWorld::background,  "main_bg.png",     384, 512,                  nullptr},
    {&HelloWorld::title,       nullptr,           375.810974f, 912.319458f,  rocking},
    {&HelloWorld::character,   "Character-1.png", 266.193085f, 417.155792f,  blinking},
    {&HelloWorld::play_button, "Play-Button.png", 384, 200,                  [] { return endless_pulse(0.9f, 1.0f, 0.7f); }},
};

}  // namespace

int HelloWorld::title_number(const std::string& language) {
    for (const TitleRow& row : title_rows)
        if (language == row.language) return row.number;
    return default_title;
}

HelloWorld* HelloWorld::create() {
    return create_zero_filled<HelloWorld>();
}

eng::Scene* HelloWorld::createScene() {
    return create_scene_of<HelloWorld>("HelloWorld");
}

bool HelloWorld::init() {
    const ScreenRow& row = screen_row(ScreenId::MainMenu);
    if (!begin_build(row)) return false;
    eng::Context& ctx = eng::context();

    // The reachability probe; its reply only logs.
    if (ctx.http && !ctx.probeUrl.empty())
        ctx.http->get(ctx.probeUrl, [](const eng::HttpResponse* r) {
            HelloWorld::onHttpRequestCompleted(eng::hasContext() ? eng::context().http : nullptr, r);
        });
    else
        onHttpRequestCompleted(ctx.http, nullptr);

    std::string title_file = numbered_file("Language_title_%d_starbloom.png", title_number(ctx.language));
    for (const SpriteRow& r : sprite_rows) {
        eng::Sprite* sprite = add_sprite(this, r.file ? r.file : title_file.c_str(), design(r.x, r.y), scale_x, scale_y);
        if (sprite && r.animation)
            if (eng::Action* forever = r.animation()) sprite->runAction(forever);
        this->*r.member = sprite;
    }
    video_button = add_sprite(this, "video_ads_button.png", design(row.video_x, row.video_y), scale_x, scale_y);
    if (video_button) video_button->runAction(endless_pulse(1.0f, 1.1f, 0.7f));

    if (Baby_setting_panel* panel = Baby_setting_panel::create()) addChild(panel, row.settings_panel_z);

    scheduleOnce("read_ahead", strip_preload_delay, [this](float) { read_ahead(); });

    finish_build(row);  // touch listener; the back key wakes up after 1.0 s
    return true;
}

// The strip comes next: its images are decoded while the menu shows, so that the play tap's
// frame stays short. Once the first frame is on screen, not before it; so are the character's
// closed eyes, every sound effect and every burst. The strip's pictures and the effects first
// (each goes to a decoding thread of its own, and the play tap's sound is among the effects;
// the bursts' descriptions go to the particle reader), then one burst a step, so that no frame
// of the menu takes up all of them; each burst in a frame that puts up no picture read ahead,
// once those asked for before are in, so that no frame does both.
bool HelloWorld::read_ahead_step() {
    if (read_ahead_steps == 0) {
        if (eng::TextureCache* textures = eng::context().textures) textures->preload({closed_eyes});
        preload_screen(ScreenId::ActivitySelection);
        preload_effects(0);
    } else if (!preload_effects(read_ahead_steps)) {
        return false;
    }
    ++read_ahead_steps;
    return true;
}

void HelloWorld::read_ahead() {
    const eng::TextureCache* textures = eng::context().textures;
    const bool uploading = textures && textures->pendingPreloads() > 0;
    if (uploading || read_ahead_step()) scheduleOnce("read_ahead", 0, [this](float) { read_ahead(); });
}

void HelloWorld::read_ahead_rest() {
    unschedule("read_ahead");
    while (read_ahead_step()) {
    }
}

void HelloWorld::set_keypad_enable(float) {
    setKeysEnabled(true);
}

void HelloWorld::onHttpRequestCompleted(eng::HttpClient*, const eng::HttpResponse* response) {
    if (!response || !response->succeeded)
        eng::log("No internet connection");
    else
        eng::log("Internet available");
}

bool HelloWorld::on_touch_began(eng::Vec2 p) {
    // Separate tests: each runs whatever the other found.
    if (hit(play_button, p)) {
        read_ahead_rest();  // a tap before the menu has read everything ahead; its sound too
        play_effect("play_btn.mp3");
        go_to(ScreenId::ActivitySelection);
    }
    if (hit(video_button, p)) video_ad_action();
    return true;
}

void HelloWorld::on_back() {
    AdmobHelper::exitDialog();
}
