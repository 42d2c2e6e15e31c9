// The spa: the face close up, dirty, and seventeen tools offered one after another from a tool
// panel along the bottom; the child drags each tool over the face until its work is done.
#pragma once
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/particles/emitter.h"
#include "engine/scene/layer.h"
#include "engine/scene/sprite.h"
#include "game/screen/screen.h"

namespace spa {  // the spa's tables (spa_tables.h)
struct StepRow;
struct Park;
}  // namespace spa

class spa_screen_playarea : public GameScreen {
public:
    static spa_screen_playarea* create();
    static eng::Scene* createScene();
    bool init() override;
    // The images the build shows, so that they can be decoded while the switch is pending.
    static std::vector<std::string> image_files();

    // --- the sequence ----------------------------------------------------------------
    int tool_needto_use;  // the step: 1..17 the tool to use now, 18 when all are done
    int tool_using;       // the step of the tool held; 500 none (0 before the first touch)
    int panel_page;       // counter of the panel's next and back buttons
    // 1: the held tool's looping sound has not started; 2: it has. 1 from construction on
    // (every other member starts zero-filled).
    int tool_sound_state = 1;
    float touch_reenable_delay;  // seconds of the pause after a tool's work is done (1.0)

    // --- the face (build order is the face and tool table's) ---------------------------
    eng::Sprite* background;
    eng::Sprite* eye_white;
    eng::Sprite* left_eye_ball;
    eng::Sprite* right_eye_ball;
    eng::Sprite* character;
    eng::Sprite* head_towel;
    eng::Sprite* lips;
    eng::Sprite* bottom_panel_low;
    eng::Sprite* bottom_panel_high;
    eng::Sprite* dirt_layer;
    eng::Sprite* brow_hairs[7];   // 1..6: 1 to 3 on the left brow, 4 to 6 on the right
    eng::Sprite* pimple_dots[7];  // 1..6
    eng::Sprite* pimples[7];      // 1..6, pimple i exactly on dot i
    eng::Sprite* left_dark_circle;
    eng::Sprite* right_dark_circle;
    eng::Sprite* bottom_next;  // the panel's page buttons
    eng::Sprite* bottom_back;
    eng::Sprite* mask_layer_1;
    eng::Sprite* water_drops[11];  // 1..10: the showers and the steamer wet, the towels dry
    eng::Sprite* mask_layer_2;
    eng::Sprite* left_eye_cucumber;
    eng::Sprite* right_eye_cucumber;

    // --- the tools as held, their tip markers (never visible: their boxes are the tools'
    // active spots) and their emitters; parked off the design space when not in use ----
    eng::Sprite* cream1_tip;
    eng::Sprite* cream1_applier;
    eng::Sprite* shower1_tip;
    eng::ParticleEmitter* shower1_spray;
    eng::Sprite* shower1;
    eng::Sprite* towel1;
    eng::Sprite* dark_remover_tip;
    eng::Sprite* dark_remover;
    eng::Sprite* dot_remover_tip;
    eng::Sprite* dot_remover;
    eng::Sprite* pimple_remover_tip;
    eng::Sprite* pimple_remover;
    eng::Sprite* tweezers_tip;
    eng::Sprite* tweezers;
    eng::Sprite* steamer;
    eng::ParticleEmitter* steam;
    eng::Sprite* towel4;
    eng::Sprite* left_cucumber;
    eng::Sprite* right_cucumber;
    eng::Sprite* shower3_star;
    eng::ParticleEmitter* shower3_spray;
    eng::Sprite* shower3;
    eng::Sprite* towel3;
    eng::Sprite* cream2_tip;
    eng::Sprite* cream2_applier;
    eng::Sprite* shower2_tip;
    eng::ParticleEmitter* shower2_spray;
    eng::Sprite* shower2;
    eng::Sprite* towel2;
    eng::ParticleEmitter* lotion_sparkle;
    eng::Sprite* lotion_applier;

    // --- the tool panel: a transparent container whose pages of 768 units slide left ----
    eng::ColorLayer* tool_panel;
    eng::Sprite* cream1_icon;
    eng::Sprite* shower1_icon;
    eng::Sprite* towel1_icon;
    eng::Sprite* cream2_icon;
    eng::Sprite* shower2_icon;
    eng::Sprite* towel2_icon;
    eng::Sprite* plate;
    eng::Sprite* left_cucumber_icon;
    eng::Sprite* right_cucumber_icon;
    eng::Sprite* shower3_icon;
    eng::Sprite* towel3_icon;
    eng::Sprite* pimple_remover_icon;
    eng::Sprite* dot_remover_icon;
    eng::Sprite* tweezers_icon;
    eng::Sprite* dark_remover_icon;
    eng::Sprite* lotion_icon;
    eng::Sprite* steamer_icon;
    eng::Sprite* towel4_icon;

    // The last reward burst and the last plucked-hair burst. Held, because a finished burst
    // leaves the screen by itself; an earlier one stays until it ends.
    eng::RefPtr<eng::ParticleEmitter> celebration_particle;
    eng::RefPtr<eng::ParticleEmitter> eyebrow_particle;

    eng::ImageButton* video_button;
    eng::ButtonMenu* video_menu;

    // Builds the tool panel and its icons (once, by the build; the float is not used).
    void TOOL_PANEL(float dt);
    // The reward burst: "Particle_sound.mp3" and an "attrection_star.plist" burst at design
    // (384, 600); the earlier burst stays in the screen until it ends.
    void complition_particle();
    // The timed step changes: the left slice's (1.0 s after it is laid), the right slice's
    // (2.0 s after) and the lotion's (5.0 s after its first pick-up).
    void cucumber_method(float dt);
    void cucumber_method2(float dt);
    void finel_change_var(float dt);

    // --- shared steps of the sequence ------------------------------------------------
    // Runs for ever: scale-to 0.9 over 0.5 s, scale-to 1.0 over 0.5 s (absolute scales).
    void hint_pulse(eng::Node* icon);
    // Input off, and settouchenable_true after `seconds`: a restarting pause cancels the one
    // pending first; any other leaves a pending one and its time as they are.
    void input_pause(float seconds, bool restarting);
    // The tool panel moves one page left after 0.5 s, over 1.0 s; the page buttons stay.
    void slide_panel();
    // The panel's page buttons (a touch inside bottom_next or bottom_back).
    void next_button();
    void back_button();

    // Sound effects: every one stops; one plays looping (nothing when there is no audio).
    static void stop_all_effects();
    static void play_loop(const char* file);

    // --- what the sequence reads -----------------------------------------------------
    // The step table row of step 1..17, or nullptr.
    static const spa::StepRow* step_row(int step);
    // True when every drop's scale is exactly `scale`.
    bool drops_at(float scale) const;

    // --- the handlers' parts, walked from the tables (spa_tables.cpp) -------------------
    // Puts an icon back at its home position on the panel.
    void icon_home(eng::Sprite* spa_screen_playarea::*icon);
    // Parks the nodes of a list of parks (max_parks long, empty slots ignored); `tool` is the
    // step's tool sprite, parked first, that on_tool places are taken from.
    void park(const spa::Park* parks, eng::Node* tool);
    void pick_up(const spa::StepRow& row);
    // The drag rules, one per tool family; each first moves the tool under the finger.
    void drag_cream(const spa::StepRow& row, eng::Vec2 p);
    void drag_shower(const spa::StepRow& row, eng::Vec2 p);
    void drag_towel(const spa::StepRow& row, eng::Vec2 p);
    void drag_slice(const spa::StepRow& row, eng::Vec2 p);
    void drag_remover(const spa::StepRow& row, eng::Vec2 p);
    void drag_tweezers(const spa::StepRow& row, eng::Vec2 p);
    void drag_lotion(const spa::StepRow& row, eng::Vec2 p);
    void drag_steamer(const spa::StepRow& row, eng::Vec2 p);
    // Release rule of step s (the release table's row).
    void release_rule(int step);
    // One steamer growth of drop i, started by the delayed sequence of a move.
    void steam_growth(int i);
    // The growth each drop is in, started by the steamer (held so that a later move's growth
    // leaves a running one alone).
    eng::RefPtr<eng::Action> steam_growths[11];

protected:
    bool on_touch_began(eng::Vec2 p) override;
    void on_touch_moved(eng::Vec2 p) override;
    void on_touch_ended(eng::Vec2 p) override;
    void before_back_log() override;
    void on_back() override;
};
