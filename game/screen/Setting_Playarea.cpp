// The fold-out settings panels. One implementation; the two panel classes differ only by
// their row of the twin table.
#include "game/screen/Setting_Playarea.h"

#include <vector>

#include "engine/actions/actions.h"
#include "engine/core/context.h"
#include "engine/scene/stage.h"
#include "engine/services/audio.h"
#include "game/app/globals.h"
#include "game/bridge/AdmobHelper.h"
#include "game/screen/navigation.h"
#include "game/screen/screen.h"

// A bounce: scale-to steps of (factor of the built scale, seconds).
struct BounceStep {
    float factor, seconds;
};
using Bounce = std::vector<BounceStep>;

struct PanelTwin {
    const char* name;
    float home_x, home_y;      // design position of all five menus when folded in
    FoldDirection open_direction;
    const char* second_file;   // image of the second button
    Bounce second_bounce;
    bool toggle_turns;         // the toggle turns half a circle as the panel folds
    Bounce sound_bounce;       // empty: the sound button does not bounce
    int share_sounds;          // tap sounds played by a share tap
    Bounce share_bounce;
    Bounce more_bounce;
};

static const PanelTwin activity_panel = {
    "Setting_Playarea", 60, 960, FoldDirection::Right, "Menu-Button.png",
    {{0.9f, 0.2f}, {1.0f, 0.2f}},
    true,
    {},
    1, {{0.5f, 0.2f}, {1.0f, 0.2f}},
    {{0.5f, 0.3f}, {1.0f, 0.3f}, {1.0f, 0.2f}},
};

static const PanelTwin main_menu_panel = {
    "Baby_setting_panel", 700, 200, FoldDirection::Up, "Rate-Us.png",
    {{0.5f, 0.3f}, {1.2f, 0.3f}, {1.0f, 0.2f}},
    false,
    {{0.5f, 0.3f}, {1.2f, 0.3f}, {1.0f, 0.2f}},
    2, {{0.5f, 0.2f}, {1.0f, 0.2f}},
    {{0.5f, 0.3f}, {1.2f, 0.3f}, {1.0f, 0.2f}},
};

namespace {

enum Tag { TOGGLE = 1, SECOND = 2, SOUND = 3, SHARE = 4, MORE = 5 };

float built_scale() {
    eng::Size v = eng::context().stage->visibleSize();
    return (v.width / 768 + v.height / 1024) / 2;
}

void run_bounce(eng::Node* button, const Bounce& bounce) {
    if (!button || bounce.empty()) return;
    float b = built_scale();
    std::vector<eng::IntervalAction*> steps;
    for (const BounceStep& s : bounce) steps.push_back(eng::ScaleTo::create(s.seconds, b * s.factor));
    button->runAction(eng::Sequence::create(steps));
}

void apply_sound_setting(eng::Audio* audio, bool on) {
    if (!audio) return;
    if (on) {
        audio->setMusicVolume(0.5f);
        audio->setEffectVolume(1.0f);
        audio->resumeMusic();
    } else {
        audio->setEffectVolume(0);
        audio->setMusicVolume(0);
    }
}

const char* sound_image() { return is_music_on ? "Sound-On.png" : "Sound-Off.png"; }

}  // namespace

bool SettingsPanel::build(const PanelTwin& t) {
    if (!eng::Layer::init()) return false;
    twin = &t;
    eng::Size v = eng::context().stage->visibleSize();
    float sx = v.width / 768, sy = v.height / 1024, b = (sx + sy) / 2;

    button_count = 5;
    open_direction = t.open_direction;
    eng::Vec2 home(t.home_x * sx, t.home_y * sy);
    auto handler = [this](eng::Ref* sender) { panel_clicked(sender); };

    // Creation order: second, sound, share, more, toggle (the toggle ends on top).
    second_button = add_button(this, t.second_file, handler, home, b, SECOND, 100, &button_menus[2]);
    sound_button = add_button(this, sound_image(), handler, home, b, SOUND, 100, &button_menus[3]);
    share_button = add_button(this, "main_Share-Button.png", handler, home, b, SHARE, 100, &button_menus[4]);
    more_button = add_button(this, "More.png", handler, home, b, MORE, 100, &button_menus[5]);
    toggle_button = add_button(this, "Setting-Button.png", handler, home, b * 1.2f, TOGGLE, 100, &button_menus[1]);

    // Every screen with a panel reapplies the sound setting when it is built.
    apply_sound_setting(eng::context().audio, is_music_on);
    return true;
}

void SettingsPanel::panel_desable(float) {
    for (int i = 1; i <= button_count; i++)
        if (button_menus[i]) button_menus[i]->setEnabled(false);
}

void SettingsPanel::panel_enable(float) {
    for (int i = 1; i <= button_count; i++)
        if (button_menus[i]) button_menus[i]->setEnabled(true);
}

void SettingsPanel::panel_clicked(eng::Ref* sender) {
    // A button whose image is missing was never made; the spa may still hand in its toggle.
    if (!sender) {
        eng::log("Settings panel: a tap without a button is ignored");
        return;
    }
    int tag = static_cast<eng::Node*>(sender)->tag();
    panel_desable(0);
    scheduleOnce("panel_enable", 1.0f, [this](float dt) { panel_enable(dt); });
    play_effect("tap_sound.mp3");
    eng::Audio* audio = eng::context().audio;

    switch (tag) {
    case TOGGLE: {
        panel_open = !panel_open;
        float sign = panel_open ? 1.0f : -1.0f;  // fold out along the direction, in against it
        if (twin->toggle_turns && toggle_button)
            toggle_button->runAction(
                eng::Sequence::create({eng::Delay::create(0), eng::RotateBy::create(0.5f, 180 * sign)}));
        eng::Size v = eng::context().stage->visibleSize();
        float sx = v.width / 768, sy = v.height / 1024;
        for (int i = 1; i <= button_count; i++) {
            float o = 120.0f * (i - 1) * sign;
            float d = 0.5f + 0.2f * (i - 1);
            eng::Vec2 by;
            switch (open_direction) {
            case FoldDirection::Down: by = {0, -o * sy}; break;
            case FoldDirection::Up: by = {0, o * sy}; break;
            case FoldDirection::Right: by = {o * sx, 0}; break;
            case FoldDirection::Left: by = {-o * sx, 0}; break;
            }
            if (button_menus[i])
                button_menus[i]->runAction(eng::Sequence::create(
                    {eng::Delay::create(0), eng::EaseBackOut::create(eng::MoveBy::create(d, by))}));
        }
        break;
    }
    case SECOND:
        run_bounce(second_button, twin->second_bounce);
        second_button_action();
        break;
    case SOUND:
        run_bounce(sound_button, twin->sound_bounce);
        is_music_on = !is_music_on;
        if (sound_button) {
            sound_button->setNormalImage(sound_image());
            sound_button->setPressedImage(sound_image());
        }
        if (audio) {
            if (is_music_on) {
                audio->setEffectVolume(1.0f);
                audio->setMusicVolume(0.5f);
                play_effect("tap_sound.mp3");
            } else {
                audio->setEffectVolume(0);
                audio->setMusicVolume(0);
            }
        }
        break;
    case SHARE:
        for (int i = 1; i < twin->share_sounds; i++) play_effect("tap_sound.mp3");
        run_bounce(share_button, twin->share_bounce);
        AdmobHelper::shareApp();
        break;
    case MORE:
        run_bounce(more_button, twin->more_bounce);
        eng::log("More_games");
        AdmobHelper::moreGames();
        break;
    default:
        eng::log("Settings panel: no button has tag %d", tag);
        break;
    }
}

// --- the two panel classes ----------------------------------------------------------

class Setting_Playarea* Setting_Playarea::create() {
    return create_zero_filled<class Setting_Playarea>();
}

eng::Scene* Setting_Playarea::scene() {
    return create_scene_of<class Setting_Playarea>("Setting_Playarea");
}

bool Setting_Playarea::init() {
    return build(activity_panel);
}

void Setting_Playarea::goto_levelScreen(float) {
    go_to(ScreenId::ActivitySelection);
}

void Setting_Playarea::second_button_action() {
    scheduleOnce("goto_levelScreen", 0.5f, [this](float dt) { goto_levelScreen(dt); });
}

Baby_setting_panel* Baby_setting_panel::create() {
    return create_zero_filled<Baby_setting_panel>();
}

eng::Scene* Baby_setting_panel::scene() {
    return create_scene_of<Baby_setting_panel>("Baby_setting_panel");
}

bool Baby_setting_panel::init() {
    return build(main_menu_panel);
}

void Baby_setting_panel::second_button_action() {
    eng::log("RATE US");
    AdmobHelper::rateUs();
}
