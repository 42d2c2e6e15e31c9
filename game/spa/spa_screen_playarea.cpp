// The spa: its build, the pick-up from the tool panel, the panel's page buttons and sliding,
// the hint pulse, the input pauses, the reward burst, the timed step changes and the back key.
// The tools' drag rules and the release rules are in spa_tools.cpp.
#include "game/spa/spa_screen_playarea.h"

#include <algorithm>

#include "engine/actions/actions.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/services/audio.h"
#include "game/app/globals.h"
#include "game/bridge/AdmobHelper.h"
#include "game/screen/Setting_Playarea.h"
#include "game/screen/navigation.h"
#include "game/spa/spa_tables.h"

using namespace spa;

namespace {

// The next button's hint pulses and full-screen advertisements: when the page counter reaches
// `page` while `step` is current.
struct PageHint {
    int page, step;
    SpriteMember pulse[2];
    bool advert;
};
const PageHint page_hints[] = {
    // page  step  pulse                                                   full-screen advertisement
    {1,     3,    {&Spa::cream2_icon},                                     false},
    {2,     6,    {&Spa::left_cucumber_icon, &Spa::right_cucumber_icon},  true},
    {3,     9,    {&Spa::pimple_remover_icon},                             false},
    {4,     12,   {&Spa::dark_remover_icon},                               true},
};
const int last_page_count = 5;  // the next button parks itself once the counter reaches it

}  // namespace

spa_screen_playarea* spa_screen_playarea::create() { return create_zero_filled<spa_screen_playarea>(); }

eng::Scene* spa_screen_playarea::createScene() {
    return create_scene_of<spa_screen_playarea>("spa_screen_playarea");
}

std::vector<std::string> spa_screen_playarea::image_files() {
    std::vector<std::string> files = {"video_ads_button.png"};
    auto add = [&files](const char* f) {
        std::string name = f;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 &&
            std::find(files.begin(), files.end(), name) == files.end())
            files.push_back(name);
    };
    for (int k = 0; k < face_row_count; ++k) add(face_rows[k].file);
    for (int k = 0; k < icon_row_count; ++k) add(icon_rows[k].file);
    return files;
}

// --- the build ---------------------------------------------------------------------------

namespace {

eng::Vec2 face_position(const Spa& s, const FaceRow& r) {
    switch (r.place) {
    case BuiltAt::under_steamer: return s.design(r.x, r.y) - eng::Vec2(0, 200);
    case BuiltAt::far_corner: return {r.x * s.visible_size.width / 1024, r.y * s.visible_size.height / 768};
    case BuiltAt::design: break;
    }
    return s.design(r.x, r.y);
}

// One node of a face and tool row at `pos`: kept in `slot` (list item `index`).
void build_face_node(Spa& s, const FaceRow& r, eng::Vec2 pos, int index) {
    float sx = s.scale_x * r.f, sy = s.scale_y * r.f;
    eng::Node* node = nullptr;
    if (r.slot.emitter) {
        eng::ParticleEmitter* emitter = eng::ParticleEmitter::create(r.file);
        if (emitter) {
            emitter->setPosition(pos);
            emitter->setScale(sx, sy);
            s.addChild(emitter, r.z);
        }
        s.*r.slot.emitter = emitter;
        node = emitter;
    } else {
        eng::Sprite* sprite = add_sprite(&s, r.file, pos, sx, sy, r.z);
        if (r.slot.sprite) s.*r.slot.sprite = sprite;
        if (r.slot.list) r.slot.list(s)[index] = sprite;
        node = sprite;
    }
    if (!node) return;  // the engine has logged the file
    switch (r.look) {
    case Look::hidden: node->setVisible(false); break;
    case Look::clear: node->setOpacity(0); break;
    case Look::turned: node->setRotation(180); break;
    case Look::plain: break;
    }
}

eng::Vec2 icon_position(const Spa& s, const IconRow& r) {
    if (r.page_two) return {page_width * s.scale_x + r.x, r.y * s.scale_y};
    return s.design(r.x, r.y);
}

}  // namespace

bool spa_screen_playarea::init() {
    const ScreenRow& row = screen_row(ScreenId::Spa);
    // Input back on (a screen before may have left it off), the back key, the layout factors.
    if (!begin_build(row)) return false;
    touch_reenable_delay = 1.0f;
    tool_needto_use = 1;
    setAnchor({0.5f, 1.0f});

    for (int k = 0; k < face_row_count; ++k) {
        const FaceRow& r = face_rows[k];
        if (r.spots)
            for (int i = 1; i <= r.count; ++i) build_face_node(*this, r, design(r.spots[i - 1].x, r.spots[i - 1].y), i);
        else
            build_face_node(*this, r, face_position(*this, r), r.slot.index);
    }
    TOOL_PANEL(0);

    Setting_Playarea = Setting_Playarea::create();
    if (Setting_Playarea) addChild(Setting_Playarea, row.settings_panel_z);

    finish_build(row);
    video_button = add_video_button(row, &video_menu);
    return true;
}

void spa_screen_playarea::TOOL_PANEL(float) {
    tool_panel = eng::ColorLayer::create(eng::Color(0, 0, 0, 0), 5 * scale_x, visible_size.height / 300);
    if (!tool_panel) return;
    tool_panel->setPosition(0, 10);
    addChild(tool_panel, 100);
    for (int k = 0; k < icon_row_count; ++k) {
        const IconRow& r = icon_rows[k];
        this->*r.icon = add_sprite(tool_panel, r.file, icon_position(*this, r), scale_x * r.f, scale_y * r.f, 0);
    }
}

// --- the tables' helpers -----------------------------------------------------------------

const StepRow* spa_screen_playarea::step_row(int step) {
    return step >= 1 && step <= 17 ? &step_rows[step - 1] : nullptr;
}

void spa_screen_playarea::icon_home(eng::Sprite* spa_screen_playarea::*icon) {
    for (int k = 0; k < icon_row_count; ++k)
        if (icon_rows[k].icon == icon) put(this->*icon, icon_position(*this, icon_rows[k]));
}

void spa_screen_playarea::park(const Park* parks, eng::Node* tool) {
    for (int k = 0; k < max_parks; ++k) {
        const Park& p = parks[k];
        eng::Node* node = p.node.get(*this);
        if (!node) continue;
        switch (p.at) {
        case ParkAt::design: node->setPosition(design(p.x, p.y)); break;
        case ParkAt::screen: node->setPosition(p.x, p.y); break;
        case ParkAt::on_tool:
            if (tool) node->setPosition(tool->position() + eng::Vec2(p.x, p.y));
            break;
        }
    }
}

bool spa_screen_playarea::drops_at(float scale) const {
    for (int i = 1; i <= 10; ++i)
        if (water_drops[i] && water_drops[i]->scale() != scale) return false;
    return true;
}

// --- shared steps of the sequence --------------------------------------------------------

void spa_screen_playarea::hint_pulse(eng::Node* icon) {
    if (!icon) return;
    icon->runAction(endless_pulse(0.9f, 1.0f, 0.5f));
}

void spa_screen_playarea::input_pause(float seconds, bool restarting) {
    lock_input(seconds, ReopenBy::settouchenable_true, restarting ? LockTiming::Restart : LockTiming::KeepPending);
}

void spa_screen_playarea::slide_panel() {
    if (!tool_panel) return;
    tool_panel->runAction(eng::Sequence::create(
        {eng::Delay::create(0.5f), eng::EaseBackInOut::create(eng::MoveBy::create(1.0f, {-page_width, 0}))}));
}

void spa_screen_playarea::complition_particle() {
    play_effect("Particle_sound.mp3");
    eng::ParticleEmitter* burst = eng::ParticleEmitter::create("attrection_star.plist");
    if (!burst) return;  // the engine has logged the file
    celebration_particle = burst;
    burst->setPosition(visible_size.width / 2, visible_size.height / 768 * 450);
    burst->setScale(scale_x, scale_y);
    addChild(burst, 0);
}

// --- touch began: the page buttons, then the pick-up -------------------------------------

bool spa_screen_playarea::on_touch_began(eng::Vec2 p) {
    if (hit(bottom_next, p)) next_button();
    if (hit(bottom_back, p)) back_button();
    // Only the current step's icon answers, wherever the panel has carried it.
    const StepRow* row = step_row(tool_needto_use);
    if (row && tool_panel && hit(this->*row->icon, tool_panel->toNodeSpace(p))) pick_up(*row);
    return true;
}

void spa_screen_playarea::pick_up(const StepRow& row) {
    eng::Sprite* icon = this->*row.icon;
    // The first tool relies on the sound state the build left (1).
    if (row.step != 1) {
        icon->stopAllActions();
        tool_sound_state = 1;
    }
    tool_using = row.step;
    play_effect("click.mp3");
    // The icon's place on the panel, read as a screen place: the first move brings the tool
    // under the finger.
    eng::Sprite* tool = this->*row.tool;
    put(tool, icon->position());
    park(row.pick_up, tool);
    icon->setPosition(2000, 2000);
    if (row.family == Family::lotion)  // a second pick-up keeps the first timer
        scheduleOnce("finel_change_var", 5.0f, [this](float dt) { finel_change_var(dt); });
}

void spa_screen_playarea::next_button() {
    play_effect("click.mp3");
    panel_page += 1;
    put(bottom_back, design(30, 380.334534f));
    slide_panel();
    input_pause(0.8f, false);
    if (panel_page == last_page_count) {
        put(bottom_next, design(1500, 360.334534f));
        put(bottom_back, design(30, 380.334534f));
    }
    for (const PageHint& h : page_hints) {
        if (panel_page != h.page || tool_needto_use != h.step) continue;
        for (SpriteMember icon : h.pulse)
            if (icon) hint_pulse(this->*icon);
        if (h.advert) AdmobHelper::SHOW_CHARTBOOST_FULLSCREEN();
    }
}

void spa_screen_playarea::back_button() {
    play_effect("click.mp3");
    panel_page -= 1;
    put(bottom_next, design(735.422363f, 380.334534f));
    if (tool_panel) tool_panel->runAction(eng::EaseBackInOut::create(eng::MoveBy::create(1.0f, {page_width, 0})));
    input_pause(1.0f, false);
    if (panel_page == 0) {
        put(bottom_back, design(-30, 360.334534f));
        put(bottom_next, design(735.422363f, 380.334534f));
    }
}

// --- the timed step changes --------------------------------------------------------------

void spa_screen_playarea::cucumber_method(float) {
    tool_needto_use = 8;
    put(left_cucumber_icon, {2000, 2000});
    hint_pulse(right_cucumber_icon);
}

void spa_screen_playarea::cucumber_method2(float) {
    tool_needto_use = 9;
    play_effect("cool.mp3");
    // The slices leave the eyes.
    for (eng::Sprite* slice : {right_cucumber, right_eye_cucumber, left_cucumber, left_eye_cucumber})
        if (slice) slice->setVisible(false);
    put(right_cucumber_icon, {2000, 2000});
    complition_particle();
    input_pause(0.8f, false);
}

void spa_screen_playarea::finel_change_var(float) {
    const StepRow& lotion = step_rows[14];
    icon_home(lotion.icon);
    park(lotion.finish, this->*lotion.tool);
    hint_pulse(steamer_icon);
    complition_particle();
    tool_needto_use = 16;
    slide_panel();
    input_pause(1.0f, false);
}

// --- the back key ------------------------------------------------------------------------

void spa_screen_playarea::before_back_log() {
    stop_all_effects();  // a looping tool sound must not outlive the screen
}

void spa_screen_playarea::stop_all_effects() {
    if (eng::hasContext() && eng::context().audio) eng::context().audio->stopAllEffects();
}

void spa_screen_playarea::play_loop(const char* file) {
    if (eng::hasContext() && eng::context().audio) eng::context().audio->playEffect(file, true);
}

void spa_screen_playarea::on_back() {
    go_to(ScreenId::ActivitySelection);
}
