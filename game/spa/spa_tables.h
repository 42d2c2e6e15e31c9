// The spa's tables: the face and tool table, the spots, the tool panel, the step table, the
// tool families' rows and the release table. The screen walks them.
#pragma once
#include "engine/core/geometry.h"
#include "game/spa/spa_screen_playarea.h"

namespace spa {

using Spa = spa_screen_playarea;
using SpriteMember = eng::Sprite* Spa::*;
using EmitterMember = eng::ParticleEmitter* Spa::*;
using SpriteList = eng::Sprite** (*)(Spa&);  // a list of sprites indexed from 1

// Where the screen keeps a node: a sprite member, an emitter member, or item `index` of a list.
struct Slot {
    SpriteMember sprite = nullptr;
    EmitterMember emitter = nullptr;
    SpriteList list = nullptr;
    int index = 0;
    bool empty() const { return !sprite && !emitter && !list; }
    eng::Node* get(Spa& s) const;
};
constexpr Slot S(SpriteMember m) { return {m, nullptr, nullptr, 0}; }
constexpr Slot E(EmitterMember m) { return {nullptr, m, nullptr, 0}; }
constexpr Slot L(SpriteList l, int i) { return {nullptr, nullptr, l, i}; }
eng::Sprite** brow_hair_list(Spa& s);
eng::Sprite** pimple_list(Spa& s);
eng::Sprite** pimple_dot_list(Spa& s);
eng::Sprite** water_drop_list(Spa& s);

// --- the face and tool table -----------------------------------------------------------
enum class Look { plain, hidden, clear, turned };  // created invisible; at opacity 0; turned 180 degrees
enum class BuiltAt {
    design,         // the design point (x, y) by the layout rule
    under_steamer,  // 200 screen units below the design point, where the steamer is built
    far_corner,     // screen (x * width / 1024, y * height / 768)
};
struct FaceRow {
    Slot slot;      // a list slot with index 0 stands for the whole spot list below
    const char* file;
    float x, y, f;
    int z;
    Look look;
    BuiltAt place;
    const eng::Vec2* spots = nullptr;  // the list's design positions, 1..count
    int count = 0;
};
extern const FaceRow face_rows[];
extern const int face_row_count;
constexpr int face_sprite_count = 77;  // the rows with the spot lists spread out

extern const eng::Vec2 pimple_spots[6];  // pimple i and pimple dot i
extern const eng::Vec2 drop_spots[10];

// --- the tool panel --------------------------------------------------------------------
struct IconRow {
    SpriteMember icon;
    const char* file;
    float x, y, f;
    bool page_two;  // x is 768 * scale_x plus this unscaled offset
    int page, step;  // step 0: the plate, a decoration
};
extern const IconRow icon_rows[];
extern const int icon_row_count;
extern const float page_width;  // one page of the panel, design units

// --- parking ---------------------------------------------------------------------------
enum class ParkAt {
    design,   // the design point (x, y)
    screen,   // the screen point (x, y), unscaled
    on_tool,  // the tool sprite's position plus (x, y) screen units
};
struct Park {
    Slot node;
    float x, y;
    ParkAt at;
};
constexpr int max_parks = 3;

// --- the step table --------------------------------------------------------------------
enum class Family { cream, shower, towel, slice, remover, tweezers, lotion, steamer };
struct StepRow {
    int step;
    const char* tool_name;
    int page;
    SpriteMember icon;
    SpriteMember tool;
    Family family;
    int family_row;               // the row of the family's table (creams, showers, ...)
    Park pick_up[max_parks];      // extras the pick-up puts beside the tool (on_tool offsets)
    Park finish[max_parks];       // where the finish of the work parks the tool and its extras
};
extern const StepRow step_rows[17];

// What the drag rules of a family read.
struct CreamRow {
    SpriteMember mask, tip, next_icon;
    bool restarting_pause;  // the pause after the finish
};
struct ShowerRow {
    Slot hit_box;         // what wets the drops
    SpriteMember washed;  // the mask washed off, or nullptr
    EmitterMember spray;
    SpriteMember tip;     // the tip or star: it travels with the shower
    SpriteMember next_icon;
};
struct TowelRow {
    bool slides;          // the panel slides one page after the finish
    bool works_settings;  // the finish works the settings panel's toggle
};
struct SliceRow {
    SpriteMember eye;  // the (hidden) eye cucumber the slice is laid on
    const char* timer;
    float delay;
    void (Spa::*step_change)(float);
};
enum class Targets { pimples, dots, dark_circles, hairs };
// The targets' sprites in test order (the screen's lists and members).
int target_sprites(Spa& s, Targets t, eng::Sprite* out[6]);
struct RemoverRow {
    SpriteMember tip;
    eng::Vec2 tip_offset;
    Targets targets;
    bool fades;            // a fade-out over 0.8 s, then scale 0 (else a scale-to 0 over 1.0 s)
    bool stops_effects;    // a touched target stops every sound, and so does the finish
    SpriteMember next_icon;
};
extern const CreamRow cream_rows[];
extern const ShowerRow shower_rows[];
extern const TowelRow towel_rows[];
extern const SliceRow slice_rows[];
extern const RemoverRow remover_rows[];
extern const eng::Vec2 tweezers_tip_offset;
extern const eng::Vec2 shower_spray_offset, shower_tip_offset;
extern const float steam_delays[10];  // seconds before drop i grows, on every steamer move

// Every tool family's drag rule, by Family.
extern void (Spa::*const drag_rules[])(const StepRow&, eng::Vec2);

// --- the release table -----------------------------------------------------------------
// What a release finds: the step's work done, or not.
enum class Finished {
    none, mask_opaque, mask_clear, drops_dry, drops_full, slice_on_eye,
    pimples_gone, dots_gone, hairs_gone, dark_circles_gone,
};
struct ReleaseRow {
    bool resets_sound;      // tool_sound_state = 1
    bool stops_effects;     // every rule but the slices'
    const char* opening_sound;
    SpriteMember pulse;     // a hint pulse in the opening
    bool pauses;            // an input pause of touch_reenable_delay in the opening
    Finished test;
    SpriteMember tested;    // the mask, or the slice laid on...
    SpriteMember tested_on; // ...this eye cucumber
    bool yes_stops;         // stop every sound before the reward sound
    const char* yes_sound;
    int next_step;          // 0: the step stays
    float yes_pause;        // 0: none
    bool yes_parks_again;
    bool no_frees_tool;     // tool_using = 500 when the test fails (rules 7, 8 and 15 leave it)
};
extern const ReleaseRow release_rows[17];
// Where each rule's opening parks the tool and what travels with it, in this order.
extern const Park release_parks[17][max_parks];

// Moves a node that exists (a node whose image is missing is nullptr and stays so).
inline void put(eng::Node* n, eng::Vec2 p) {
    if (n) n->setPosition(p);
}

}  // namespace spa
