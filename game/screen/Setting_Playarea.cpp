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
    Place home;                 // design position of all five menus when folded in
    FoldDirection open_direction;
    const char* second_file;    // image of the second button
    Bounce second_bounce;
    bool toggle_turns;          // the toggle turns half a circle as the panel folds
    Bounce sound_bounce;        // empty: the sound button does not bounce
    int share_sounds;           // tap sounds played by a share tap
    Bounce share_bounce;
    Bounce more_bounce;
};

static const PanelTwin activity_panel = {
    .name = "Setting_Playarea", .home = {60, 960}, .open_direction = FoldDirection::Right,
    .second_file = "Menu-Button.png", .second_bounce = {{0.9f, 0.2f}, {1.0f, 0.2f}},
    .toggle_turns = true,
    .sound_bounce = {},
    .share_sounds = 1, .share_bounce = {{0.5f, 0.2f}, {1.0f, 0.2f}},
    .more_bounce = {{0.5f, 0.3f}, {1.0f, 0.3f}, {1.0f, 0.2f}},
};

static const PanelTwin main_menu_panel = {
    .name = "Baby_setting_panel", .home = {700, 200}, .open_direction = FoldDirection::Up,
    .second_file = "Rate-Us.png", .second_bounce = {{0.5f, 0.3f}, {1.2f, 0.3f}, {1.0f, 0.2f}},
    .toggle_turns = false,
    .sound_bounce = {{0.5f, 0.3f}, {1.2f, 0.3f}, {1.0f, 0.2f}},
    .share_sounds = 2, .share_bounce = {{0.5f, 0.2f}, {1.0f, 0.2f}},
    .more_bounce = {{0.5f, 0.3f}, {1.2f, 0.3f}, {1.0f, 0.2f}},
};

namespace {

// A button's tag is also its place in the fold: 1 (the toggle) stays home.
enum Tag { TOGGLE = 1, SECOND = 2, SOUND = 3, SHARE = 4, MORE = 5 };

// The five buttons in creation order: the toggle, made last, ends on top of the stack and
// takes a tap on it.
struct ButtonRow {
    eng::ImageButton* SettingsPanel::*member;
    int tag;
    float scale;       // of the button scale
    const char* file;  // nullptr: the twin's second image, or the sound switch's
};
const ButtonRow button_rows[] = {
    {&SettingsPanel::second_button, SECOND, 1.0f, nullptr},
    {&SettingsPanel::sound_button,  SOUND,  1.0f, nullptr},
    {&SettingsPanel::share_button,  SHARE,  1.0f, "main_Share-Button.png"},
    {&SettingsPanel::more_button,   MORE,   1.0f, "More.png"},
    {&SettingsPanel::toggle_button, TOGGLE, 1.2f, "Setting-Button.png"},
};

void run_bounce(eng::Node* button, const Bounce& bounce) {
    if (!button || bounce.empty()) return;
    float b = layout_factors().button();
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
    LayoutFactors f = layout_factors();

    button_count = 5;
    open_direction = t.open_direction;
    eng::Vec2 home(t.home.x * f.x, t.home.y * f.y);
    auto handler = [this](eng::Ref* sender) { panel_clicked(sender); };
    for (const ButtonRow& r : button_rows) {
        const char* file = r.file ? r.file : r.tag == SECOND ? t.second_file : sound_image();
        this->*r.member = add_button(this, file, handler, home, f.button() * r.scale, r.tag, 100, &button_menus[r.tag]);
    }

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
        LayoutFactors f = layout_factors();
        for (int i = 1; i <= button_count; i++) {
            float o = 120.0f * (i - 1) * sign;
            float d = 0.5f + 0.2f * (i - 1);
            eng::Vec2 by;
            switch (open_direction) {
            case FoldDirection::Down: by = {0, -o * f.y}; break;
            case FoldDirection::Up: by = {0, o * f.y}; break;
            case FoldDirection::Right: by = {o * f.x, 0}; break;
            case FoldDirection::Left: by = {-o * f.x, 0}; break;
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
