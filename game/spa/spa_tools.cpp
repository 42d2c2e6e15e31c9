// The spa's tools at work: the touch-moved handler with one drag rule per tool family, and the
// touch-ended handler that runs the release table.
#include <string>

#include "engine/actions/actions.h"
#include "engine/core/log.h"
#include "game/app/globals.h"
#include "game/screen/Setting_Playarea.h"
#include "game/spa/spa_screen_playarea.h"
#include "game/spa/spa_tables.h"

using namespace spa;

namespace {

// Two boxes touch when neither lies wholly beside, above or below the other (edges count; a
// sprite at scale 0 has an empty box at its position). A missing sprite touches nothing.
bool touches(const eng::Node* a, const eng::Node* b) {
    return a && b && a->boundingBox().intersects(b->boundingBox());
}

// True when every target is gone (scale exactly 0); a missing sprite counts as gone.
bool all_gone(Spa& s, Targets t) {
    eng::Sprite* targets[6];
    int n = target_sprites(s, t, targets);
    for (int k = 0; k < n; ++k)
        if (targets[k] && targets[k]->scale() != 0) return false;
    return true;
}

}  // namespace

// --- touch moved -------------------------------------------------------------------------

void spa_screen_playarea::on_touch_moved(eng::Vec2 p) {
    for (int s = 1; s <= 17; ++s) {
        if (tool_needto_use != s || tool_using != s) continue;
        const StepRow& row = step_rows[s - 1];
        eng::Sprite* tool = this->*row.tool;
        if (!tool) continue;  // its image is missing: nothing to drag
        tool->setPosition(p);
        (this->*drag_rules[int(row.family)])(row, p);
    }
}

// Creams: the tip paints the mask in, 2 a move, while it lies on the mask.
void spa_screen_playarea::drag_cream(const StepRow& row, eng::Vec2) {
    const CreamRow& c = cream_rows[row.family_row];
    eng::Sprite* mask = this->*c.mask;
    eng::Sprite* tip = this->*c.tip;
    put(tip, (this->*row.tool)->position());
    if (!touches(tip, mask)) return;
    if (tool_sound_state == 1) {
        tool_sound_state = 2;
        play_loop("Cream_playing.mp3");
    }
    if (mask->opacity() != 255) {
        eng::log("intersects....");
        uint8_t opacity = uint8_t(mask->opacity() + 2);  // one byte: wraps modulo 256
        mask->setOpacity(opacity);
        if (opacity > 239) {
            eng::log("opacity increase....");
            mask->setOpacity(255);
            stop_all_effects();
        }
    }
    if (mask->opacity() != 255) return;
    park(row.finish, this->*row.tool);
    icon_home(row.icon);
    tool_using = 500;
    stop_all_effects();
    play_effect("ohwow.mp3");
    hint_pulse(this->*c.next_icon);
    complition_particle();
    input_pause(touch_reenable_delay, c.restarting_pause);
}

// Showers: the spray wets the drops it reaches; the first two also wash their mask off, and
// the last wash fills every drop at once.
void spa_screen_playarea::drag_shower(const StepRow& row, eng::Vec2) {
    const ShowerRow& w = shower_rows[row.family_row];
    eng::Vec2 at = (this->*row.tool)->position();
    eng::Sprite* tip = this->*w.tip;
    put(this->*w.spray, at + shower_spray_offset);
    put(tip, at + shower_tip_offset);
    if (tool_sound_state == 1) {
        tool_sound_state = 2;
        stop_all_effects();
        play_loop("shower.mp3");
    }
    eng::Node* wets = w.hit_box.get(*this);
    for (int i = 1; i <= 10; ++i)
        if (touches(wets, water_drops[i])) water_drops[i]->runAction(eng::ScaleTo::create(0.2f, button_scale()));
    eng::Sprite* washed = w.washed ? this->*w.washed : nullptr;
    // Both masks are tested against the first mask's box.
    if (washed && touches(tip, mask_layer_1) && washed->opacity() != 0) {
        eng::log("intersects....");
        uint8_t opacity = uint8_t(washed->opacity() - 2);
        washed->setOpacity(opacity);
        if (opacity < 50) {
            eng::log("opacity decres....");
            washed->setOpacity(0);
            for (int i = 1; i <= 10; ++i)
                if (water_drops[i]) water_drops[i]->setScale(1.0f);
            if (dirt_layer) dirt_layer->setVisible(false);
            stop_all_effects();
        }
    }
    if (!drops_at(1.0f) || (w.washed && (!washed || washed->opacity() != 0))) return;
    eng::log("water... drop....");
    park(row.finish, this->*row.tool);
    icon_home(row.icon);
    stop_all_effects();
    play_effect("cool.mp3");
    tool_using = 500;
    hint_pulse(this->*w.next_icon);
    complition_particle();
    input_pause(touch_reenable_delay, true);
}

// Towels: the towel dries every drop it touches; the last one also works the settings panel.
void spa_screen_playarea::drag_towel(const StepRow& row, eng::Vec2) {
    eng::Sprite* towel = this->*row.tool;
    if (tool_sound_state == 1) {
        tool_sound_state = 2;
        stop_all_effects();
        play_loop("towel_playing.mp3");
    }
    for (int i = 1; i <= 10; ++i)
        if (touches(towel, water_drops[i])) water_drops[i]->runAction(eng::ScaleTo::create(0.5f, 0));
    if (!drops_at(0)) return;
    const TowelRow& t = towel_rows[row.family_row];
    park(row.finish, towel);
    icon_home(row.icon);
    stop_all_effects();
    play_effect("nice1.mp3");
    tool_using = 500;
    if (t.slides) slide_panel();
    input_pause(0.8f, false);
    complition_particle();
    input_pause(touch_reenable_delay, true);
    // Exactly a tap on the toggle: folded-in buttons fold out, folded-out ones fold in.
    if (t.works_settings && Setting_Playarea) Setting_Playarea->panel_clicked(Setting_Playarea->toggle_button);
}

// Cucumber slices: a slice that touches its eye is laid on it; the step moves on on a timer.
void spa_screen_playarea::drag_slice(const StepRow& row, eng::Vec2) {
    const SliceRow& c = slice_rows[row.family_row];
    eng::Sprite* eye = this->*c.eye;
    if (!touches(this->*row.tool, eye)) return;
    park(row.finish, this->*row.tool);
    eye->setVisible(true);
    tool_using = 500;
    input_pause(touch_reenable_delay, true);
    void (Spa::*step_change)(float) = c.step_change;
    scheduleOnce(c.timer, c.delay, [this, step_change](float dt) { (this->*step_change)(dt); });
}

// Removers: the tip takes the first target it touches, one a move; a target already gone keeps
// its empty box and still counts as the first one touched.
void spa_screen_playarea::drag_remover(const StepRow& row, eng::Vec2) {
    const RemoverRow& r = remover_rows[row.family_row];
    eng::Sprite* tip = this->*r.tip;
    put(tip, (this->*row.tool)->position() + r.tip_offset);
    eng::Sprite* targets[6];
    int n = target_sprites(*this, r.targets, targets);
    for (int k = 0; k < n; ++k) {
        if (!touches(tip, targets[k])) continue;
        if (r.stops_effects) stop_all_effects();
        if (r.fades)
            targets[k]->runAction(eng::Sequence::create({eng::FadeOut::create(0.8f), eng::ScaleTo::create(0, 0)}));
        else
            targets[k]->runAction(eng::ScaleTo::create(1.0f, 0));
        break;
    }
    if (!all_gone(*this, r.targets)) return;
    icon_home(row.icon);
    park(row.finish, this->*row.tool);
    tool_using = 500;
    if (r.stops_effects) stop_all_effects();
    play_effect("ohwow.mp3");
    hint_pulse(this->*r.next_icon);
    complition_particle();
    input_pause(touch_reenable_delay, true);
}

// Tweezers: every stray hair the tip touches is plucked at once with its own burst, and a
// plucked spot gives another burst on every move over it.
void spa_screen_playarea::drag_tweezers(const StepRow& row, eng::Vec2) {
    put(tweezers_tip, (this->*row.tool)->position() + tweezers_tip_offset);
    for (int j = 1; j <= 6; ++j) {
        if (!touches(tweezers_tip, brow_hairs[j])) continue;
        stop_all_effects();
        brow_hairs[j]->setScale(0);
        eng::ParticleEmitter* burst = eng::ParticleEmitter::create("eyebrow.plist");
        if (!burst) continue;  // the engine has logged the file
        burst->setPosition(tweezers_tip->position());
        burst->setScale(scale_x, scale_y);
        addChild(burst, 0);
        eyebrow_particle = burst;
    }
    if (!all_gone(*this, Targets::hairs)) return;
    icon_home(row.icon);
    park(row.finish, this->*row.tool);
    (this->*row.tool)->stopAllActions();
    tool_using = 500;
    stop_all_effects();
    play_effect("ohwow.mp3");
    hint_pulse(tweezers_icon);  // its own icon, as the game always has
    input_pause(touch_reenable_delay, true);
    slide_panel();
    input_pause(1.0f, false);
}

// Lotion: sparkles only; the step ends on a timer.
void spa_screen_playarea::drag_lotion(const StepRow& row, eng::Vec2) {
    put(lotion_sparkle, (this->*row.tool)->position());
}

// Steamer: every move adds a new set of delayed growths, one per drop, wherever the steamer
// is; the step moves on, still dragging, once every drop is full.
void spa_screen_playarea::drag_steamer(const StepRow& row, eng::Vec2) {
    put(steam, (this->*row.tool)->position());
    if (tool_sound_state == 1) {
        tool_sound_state = 2;
        play_loop("steam_playing.mp3");
    }
    for (int i = 1; i <= 10; ++i) {
        if (!water_drops[i]) continue;
        water_drops[i]->runAction(eng::Sequence::create(
            {eng::Delay::create(steam_delays[i - 1]), eng::CallBack::create([this, i] { steam_growth(i); })}));
    }
    if (!drops_at(1.0f)) return;
    tool_needto_use = 17;
    tool_using = 500;
    icon_home(row.icon);
    park(row.finish, this->*row.tool);
    hint_pulse(towel4_icon);
    stop_all_effects();
    play_effect("ohwow.mp3");
}

// A growth reached while the drop is still in one started by an earlier move leaves that one
// alone: restarted from where it stands on every later move, the growth would never end while
// the child drags, and the step could only move on once the steamer had been still for 3.6 s.
void spa_screen_playarea::steam_growth(int i) {
    eng::Action* growing = steam_growths[i].get();
    if (growing && growing->target()) return;
    steam_growths[i] = water_drops[i]->runAction(eng::ScaleTo::create(0.2f, button_scale()));
}

// --- touch ended -------------------------------------------------------------------------

void spa_screen_playarea::on_touch_ended(eng::Vec2 p) {
    // On the current value: a rule that moves the step on is followed by the next one.
    for (int s = 1; s <= 17; ++s)
        if (tool_needto_use == s) release_rule(s);
    eng::log("TOOL USING =%d", tool_using);
    eng::log("tool_needto_use =%d", tool_needto_use);
    GameScreen::on_touch_ended(p);
}

namespace {

bool work_done(Spa& s, const ReleaseRow& r) {
    switch (r.test) {
    case Finished::mask_opaque: return s.*r.tested && (s.*r.tested)->opacity() == 255;
    case Finished::mask_clear: return s.*r.tested && (s.*r.tested)->opacity() == 0;
    case Finished::drops_dry: return s.drops_at(0);
    case Finished::drops_full: return s.drops_at(1.0f);
    case Finished::slice_on_eye: return touches(s.*r.tested, s.*r.tested_on);
    case Finished::pimples_gone: return all_gone(s, Targets::pimples);
    case Finished::dots_gone: return all_gone(s, Targets::dots);
    case Finished::hairs_gone: return all_gone(s, Targets::hairs);
    case Finished::dark_circles_gone: return all_gone(s, Targets::dark_circles);
    case Finished::none: break;
    }
    return false;
}

}  // namespace

void spa_screen_playarea::release_rule(int step) {
    const ReleaseRow& r = release_rows[step - 1];
    const StepRow& row = step_rows[step - 1];
    eng::Node* tool = this->*row.tool;
    if (r.resets_sound) tool_sound_state = 1;
    if (r.stops_effects) stop_all_effects();
    if (r.opening_sound) play_effect(r.opening_sound);
    park(release_parks[step - 1], tool);
    icon_home(row.icon);
    if (r.pulse) hint_pulse(this->*r.pulse);
    if (r.pauses) input_pause(touch_reenable_delay, false);
    if (r.test == Finished::none) return;
    if (!work_done(*this, r)) {
        if (r.no_frees_tool) tool_using = 500;
        return;
    }
    if (r.yes_stops) stop_all_effects();
    if (r.yes_sound) play_effect(r.yes_sound);
    if (r.yes_parks_again) park(release_parks[step - 1], tool);
    if (r.next_step) tool_needto_use = r.next_step;
    tool_using = 500;
    if (r.yes_pause > 0) input_pause(r.yes_pause, false);
}
