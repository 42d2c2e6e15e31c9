// The makeup table: its tables, its build and its touch handler.
#include "game/makeup/Makeup_screen_playarea.h"

#include <array>
#include <string>

#include "engine/core/log.h"
#include "game/character/celebration.h"
#include "game/screen/Setting_Playarea.h"
#include "game/screen/navigation.h"
#include "game/screen/pager.h"

namespace {

using M = Makeup_screen_playarea;

// The screen's sprites, in drawing order (equal z-orders draw in the order added). The side
// panel and its two arrows come next, with the items (side_layout below).
struct SpriteRow {
    // A pointer to the field that receives the sprite. Through it a single loop in init both
    // builds a picture and stores it under its own name, so a new sprite needs a field and a row
    // but no further build code.
    eng::Sprite* M::*member;
    const char* file;
    // Design units, not screen points: init passes them through design() before the sprite is
    // placed.
    float x, y;
    int z;
};
// Row order decides what covers what, since only the earring layer has a z-order other than 0. The
// eye white and the eye ball come before the character, so the character's picture is drawn over
// them. The hair, lips, blusher, earring and necklace buttons start at X 1500 or 1650, to the
// right of the page 1 buttons, until a page turn brings them in. The portrait starts with eyelash
// 4, necklace 3, earring 10 and hair 4, under the same file names that the categories'
// applied_file patterns give.
const SpriteRow sprite_rows[] = {
    // member                 file                            design position            z
    {&M::background,          "makeup_I-Pad-Size.png",        384, 512,                  0},
    {&M::eye_white,           "Eye-White-Part.png",           360.03894f, 674.726135f,   0},
    {&M::eye_ball_layer,      "Eye-Ball.png",                 362.035675f, 674.732727f,  0},
    {&M::character,           "makeup_Character.png",         365, 523,                  0},
    {&M::eye_shadow_layer,    "Eye Shadow 1_Use.png",         362.035675f, 692.703186f,  0},
    {&M::eye_lash_layer,      "Eye Lash 4_Use.png",           362, 674,                  0},
    {&M::necklace_layer,      "Neckless 3_Use.png",           383.999573f, 217.483749f,  0},
    {&M::earring_layer,       "Earing 10_Use.png",            371.020905f, 516.991821f,  10},
    {&M::hair_layer,          "makeupHair 4_Use.png",         376.00943f, 504.011505f,   0},
    {&M::lips_layer,          "Lips 1_Use.png",               367.027466f, 524.978699f,  0},
    {&M::blusher_layer,       "Blusher 1_Use.png",            368.0242f, 556.92627f,     0},
    {&M::bottom_panel_low,    "Bottom-Penall.png",            384, 20.578857f,           0},
    {&M::bottom_panel_high,   "Bottom-Penall.png",            384, 159.578857f,          0},
    {&M::bottom_next,         "down_panal_next_button.png",   735.422363f, 310.334534f,  0},
    {&M::bottom_back,         "down_panal_back_button.png",   -30, 310.334534f,          0},
    {&M::lens_button,         "Lence-Tool-Penal.png",         150, 190,                  0},
    {&M::eye_lash_button,     "Eye-Lash-Tool-Penal.png",      370, 230,                  0},
    {&M::eye_shadow_button,   "Eye-Shadow-Tool.png",          650, 200,                  0},
    {&M::hair_button,         "Comb-Tool-penal.png",          1650, 200,                 0},
    {&M::lips_button,         "Lipstick-Penal.png",           1500, 150,                 0},
    {&M::blusher_button,      "Blusher-Tool-Penal.png",       1500, 150,                 0},
    {&M::earring_button,      "Earing-Tool-Penal.png",        1500, 150,                 0},
    {&M::necklace_button,     "Neckless-Tool-Penal.png",      1500, 150,                 0},
};

// The bottom bar has no strip: a turn puts the arrows and the buttons at once where the page
// reached wants them. Page 1: lens, eyelash, eye shadow; page 2: hair, lips, blusher; page 3:
// earring, necklace. The lips button stands 10 units further right on page 2 reached forward.
enum BarPiece { NEXT, BACK, LENS, EYE_LASH, EYE_SHADOW, HAIR, LIPS, BLUSHER, EARRING, NECKLACE, BAR_PIECES };
// Must follow the order of BarPiece. on_touch_began copies entry k into bar[k], and bar_placings
// names its pieces by the same enum, so two swapped entries would send the wrong button to a
// place. An entry left out would still compile and leave a null member pointer at the end.
eng::Sprite* M::* const bar_members[BAR_PIECES] = {
    &M::bottom_next, &M::bottom_back, &M::lens_button, &M::eye_lash_button, &M::eye_shadow_button,
    &M::hair_button, &M::lips_button, &M::blusher_button, &M::earring_button, &M::necklace_button,
};
// A row applies to one direction and one page reached, and a turn lists just the pieces that have
// to move; the others stay where an earlier turn left them. Going from page 1 to 2 brings BACK in
// to X 30, sends the three page 1 buttons to negative X and sets hair, lips and blusher at 150,
// 380 and 650. NEXT has no row there, because it already stands at 735. Page 3 sends it to 7350,
// so the turn back to page 2 has to return it.
const PagePlacing bar_placings[] = {
    // step  page reached  piece       design position
    {+1,     2,            BACK,       30, 310.334534f},
    {+1,     2,            LENS,       -1500, 200},
    {+1,     2,            EYE_LASH,   -370, 230},
    {+1,     2,            EYE_SHADOW, -650, 200},
    {+1,     2,            HAIR,       150, 200},
    {+1,     2,            LIPS,       380, 230},
    {+1,     2,            BLUSHER,    650, 200},
    {+1,     3,            NEXT,       7350.422363f, 310.334534f},
    {+1,     3,            HAIR,       -1500, 200},
    {+1,     3,            LIPS,       -3800, 230},
    {+1,     3,            BLUSHER,    -6500, 200},
    {+1,     3,            EARRING,    150, 200},
    {+1,     3,            NECKLACE,   620, 200},
    {-1,     2,            NEXT,       735.422363f, 310.334534f},
    {-1,     2,            EARRING,    1500, 200},
    {-1,     2,            NECKLACE,   6500, 200},
    {-1,     2,            HAIR,       150, 200},
    {-1,     2,            LIPS,       370, 230},
    {-1,     2,            BLUSHER,    650, 200},
    {-1,     1,            BACK,       -30, 320.334534f},
    {-1,     1,            HAIR,       1500, 200},
    {-1,     1,            LIPS,       3700, 230},
    {-1,     1,            BLUSHER,    6500, 200},
    {-1,     1,            LENS,       150, 190},
    {-1,     1,            EYE_LASH,   370, 230},
    {-1,     1,            EYE_SHADOW, 650, 200},
};
// The two null entries are the forward and back slides, which this bar does without; turn_page
// accordingly gets a null strip as well. The row count is computed from the array, so added
// placings are picked up without a change here.
const PagerRows bar_pager = {nullptr, nullptr, bar_placings, int(sizeof bar_placings / sizeof *bar_placings), true};

// The eight categories, in the order the screen builds and tests them. Items show at X 715 in
// the slots 925, 810, 695, 580, 465 (a few differ by a row); X 1500 parks them.
enum Category { C_LENS, C_HAIR, C_EYE_LASH, C_EYE_SHADOW, C_LIPS, C_BLUSHER, C_EARRING, C_NECKLACE, CATEGORY_COUNT };
// Five heights, 115 units apart, for ten items: a category therefore fills the side panel in two
// pages of five.
const std::array<float, 5> slots = {925, 810, 695, 580, 465};
// Where the hair items are put at once when another category opens (and the eyelash items
// when the hair opens).
const std::array<float, 10> placed_at_once_y = {770, 605, 580, 480, 380, 280, 780, 680, 580, 580};
// Ten heights, one for each item of a category. They fall by 100 from 810 to 310 and start again
// at 810 with the seventh. Eyelash, eye shadow and blusher share this list, so a change here moves
// all three.
const std::array<float, 10> leave_y = {810, 710, 610, 510, 410, 310, 810, 710, 610, 510};
// The same list except for its last height, which is 465, the lowest slot, instead of 510. Lips,
// earrings and necklaces use it.
const std::array<float, 10> leave_y_last_low = {810, 710, 610, 510, 410, 310, 810, 710, 610, 465};
// Starting heights shared by eye shadow, blusher, earrings and necklaces. Lips and eyelashes write
// out lists of their own, so an edit here does not reach them.
const std::array<float, 10> built_y = {780, 680, 580, 480, 380, 280, 780, 680, 580, 480};

// Rows must stay in the order of Category: members lists its fields in the same order, and
// placed_at_once refers to categories by that enum. The %d in both file patterns stands for the
// item number, so lens 3 is "Lence 3_Penal.png" in the panel and "Lence 3_Use.png" on the
// portrait. Designated initialisers have to follow the order in which SideCategory declares its
// fields, so a new entry cannot be put just anywhere in a row.
const SideCategory categories[CATEGORY_COUNT] = {
    {.item_file = "Lence %d_Penal.png", .applied_file = "Lence %d_Use.png", .item_scale = 1.0f,
     .built_y = {770, 605, 580, 480, 380, 280, 780, 680, 580, 580},
     .open_sound = "tap_sound.mp3", .button_bounce = 0, .next_arrow_y = 370,
     .open_y = slots, .leave_y = {810, 710, 610, 510, 510, 810, 710, 610, 510, 510},
     .forward_y = slots, .forward_park = {1500, {810, 710, 610, 510, 410}},
     .back_y = slots, .back_park = {7150, {925, 810, 695, 580, 580}},
     .bounce_down = 0.8f, .bounce_up = 1.0f},
    {.item_file = "Hair %d_Penal.png", .applied_file = "makeupHair %d_Use.png", .item_scale = 0.6f,
     .built_y = {770, 605, 580, 480, 380, 280, 780, 680, 580, 580},
     .open_sound = "tap_sound.mp3", .button_bounce = 0, .next_arrow_y = 375,
     .open_y = slots, .leave_y = placed_at_once_y,  // never slides: placed at once (below)
     .forward_y = {915, 800, 685, 570, 455}, .forward_park = {1500, {780, 680, 580, 480, 380}},
     .back_y = slots, .back_park = {1500, {800, 650, 524, 390, 265}},
     .bounce_down = 0.5f, .bounce_up = 0.6f},
    {.item_file = "Eye Lash %d_Penal.png", .applied_file = "Eye Lash %d_Use.png", .item_scale = 0.8f,
     .built_y = {770, 605, 580, 480, 380, 280, 780, 680, 580, 480},
     .open_sound = "tap_sound.mp3", .button_bounce = 0, .next_arrow_y = 375,
     .open_y = {915, 810, 695, 580, 465}, .leave_y = leave_y,
     .forward_y = {920, 810, 695, 580, 465}, .forward_park = {1500, {770, 605, 455, 295, 380}},
     .back_y = {915, 810, 695, 580, 465}, .back_park = {1500, {705, 590, 483, 381, 240}},
     .bounce_down = 0.5f, .bounce_up = 0.8f},
    {.item_file = "Eye Shadow %d_Penal.png", .applied_file = "Eye Shadow %d_Use.png", .item_scale = 0.7f,
     .built_y = built_y,
     .open_sound = "tap_sound.mp3", .button_bounce = 0, .next_arrow_y = 375,
     .open_y = slots, .leave_y = leave_y,
     .forward_y = slots, .forward_park = {1500, {800, 650, 524, 414, 265}},
     .back_y = slots, .back_park = {1500, {800, 650, 524, 390, 265}},
     .bounce_down = 0.5f, .bounce_up = 0.7f},
    {.item_file = "Lip %d_Penal.png", .applied_file = "Lips %d_Use.png", .item_scale = 1.0f,
     .built_y = {780, 680, 580, 480, 380, 280, 780, 680, 580, 580},
     .open_sound = "tap_sound.mp3", .button_bounce = 0, .next_arrow_y = 375,
     .open_y = slots, .leave_y = leave_y_last_low,
     .forward_y = slots, .forward_park = {1500, {780, 680, 580, 480, 380}},
     .back_y = slots, .back_park = {1500, {780, 780, 680, 580, 465}},
     .bounce_down = 0.5f, .bounce_up = 1.0f},
    {.item_file = "Blusher %d_Penal.png", .applied_file = "Blusher %d_Use.png", .item_scale = 1.0f,
     .built_y = built_y,
     .open_sound = "tap_sound.mp3", .button_bounce = 0, .next_arrow_y = 375,
     .open_y = slots, .leave_y = leave_y,
     .forward_y = slots, .forward_park = {1500, {790, 650, 518, 376, 248}},
     .back_y = slots, .back_park = {1500, {730, 620, 500, 370, 260}},
     .bounce_down = 0.5f, .bounce_up = 1.0f},
    {.item_file = "Earing %d_Penal.png", .applied_file = "Earing %d_Use.png", .item_scale = 1.0f,
     .built_y = built_y,
     .open_sound = "click.mp3", .button_bounce = 0, .next_arrow_y = 375,
     .open_y = slots, .leave_y = leave_y_last_low,
     .forward_y = slots, .forward_park = {1500, {790, 650, 518, 376, 248}},
     .back_y = slots, .back_park = {1500, {730, 620, 500, 370, 260}},
     .bounce_down = 0.5f, .bounce_up = 0.7f},
    {.item_file = "neckless_panel_%d.png", .applied_file = "Neckless %d_Use.png", .item_scale = 0.5f,
     .built_y = built_y,
     .open_sound = "tap_sound.mp3", .button_bounce = 0, .next_arrow_y = 375,
     .open_y = slots, .leave_y = leave_y_last_low,
     .forward_y = {915, 810, 695, 580, 450}, .forward_park = {1500, {790, 650, 518, 376, 248}},
     .back_y = {920, 810, 695, 580, 465}, .back_park = {1500, {730, 620, 500, 370, 260}},
     .bounce_down = 0.3f, .bounce_up = 0.5f},
};

// Where the screen keeps each category's pieces, in the same order.
const SideMembers<M> members[CATEGORY_COUNT] = {
    {&M::lens_open,       &M::lens_button,       &M::lens_items,       &M::eye_ball_layer},
    {&M::hair_open,       &M::hair_button,       &M::hair_items,       &M::hair_layer},
    {&M::eye_lash_open,   &M::eye_lash_button,   &M::eye_lash_items,   &M::eye_lash_layer},
    {&M::eye_shadow_open, &M::eye_shadow_button, &M::eye_shadow_items, &M::eye_shadow_layer},
    {&M::lips_open,       &M::lips_button,       &M::lips_items,       &M::lips_layer},
    {&M::blusher_open,    &M::blusher_button,    &M::blusher_items,    &M::blusher_layer},
    {&M::earring_open,    &M::earring_button,    &M::earring_items,    &M::earring_layer},
    {&M::necklace_open,   &M::necklace_button,   &M::necklace_items,   &M::necklace_layer},
};

// The hair items never slide away: they are put at once where they wait; when the hair opens,
// the eyelash items are put there instead.
const InstantPlacing placed_at_once[] = {
    // opening      leaving
    {any_category,  C_HAIR,     placed_at_once_y},
    {C_HAIR,        C_EYE_LASH, placed_at_once_y},
};

// The panel, its arrows and their moves.
const SideLayout side_layout = {
    .panel_file = "Side-Penal.png", .panel_built = {1500, 520}, .panel_scale_y = 0.8f,
    .next_file = "dress_up_next_button.png", .next_built = {1500, 140},
    .back_file = "dress_up_back_button.png", .back_built = {1500, 905},
    .shown_x = 715, .parked_x = 1500, .arrow_seconds = 0.5f, .item_seconds = 0.8f,
    .open_lock = 0.7f, .panel_open = {700, 680}, .next_open_x = 725.437134f, .back_open = {1500, 970},
    .forward_self = {1500, 170}, .forward_other = {716, 1000}, .forward_sound = "click.mp3",
    .back_self = {1500, 970}, .back_other = {726.437134f, 370}, .back_sound = "click.mp3",
    .choice_sound = "texture_change.mp3",
    .instant = placed_at_once, .instant_count = int(sizeof placed_at_once / sizeof *placed_at_once),
};

// Every reward burst is shown at the middle of the face.
const Place celebration_place = {358, 560};

}  // namespace

// The class gives its fields no initial values, so the open flags and the unused index 0 of the
// item arrays depend on the object starting out zero-filled. A plain new would leave them
// indeterminate.
Makeup_screen_playarea* Makeup_screen_playarea::create() { return create_zero_filled<Makeup_screen_playarea>(); }

eng::Scene* Makeup_screen_playarea::createScene() {
    return create_scene_of<Makeup_screen_playarea>("Makeup_screen_playarea");
}

// Static, so the list can be had before the screen exists. It reads the same tables as init, which
// keeps the two in step when a row is added. Repeats stay in: the bottom panel's file is listed
// twice, once for each of its two sprites.
std::vector<std::string> Makeup_screen_playarea::image_files() {
    // The video button is built by add_video_button and has no row in sprite_rows, so its file is
    // named by hand.
    std::vector<std::string> files = {"video_ads_button.png"};
    for (const SpriteRow& r : sprite_rows) files.push_back(r.file);
    // The base class name is required: this class's own image_files hides the one in
    // CategorySidePanel, and an unqualified call with these arguments would not compile.
    std::vector<std::string> side = CategorySidePanel::image_files(side_layout, categories, CATEGORY_COUNT);
    files.insert(files.end(), side.begin(), side.end());
    return files;
}

bool Makeup_screen_playarea::init() {
    const ScreenRow& row = screen_row(ScreenId::Makeup);
    // Comes before anything is added, so a failed start returns with none of this screen's sprites
    // built.
    if (!begin_build(row)) return false;
    // Pages count from 1 here, unlike the activity strip, which starts at 0. Both the page column
    // of bar_placings and the test in on_touch_began rely on that.
    bottom_page = 1;
    setAnchor({0.5f, 1.0f});

    // Has to run before build_side_panel: at equal z-order the later sprite is drawn on top, so
    // the side panel covers the portrait and the bar. It also fills the button and layer fields
    // that members points to.
    for (const SpriteRow& r : sprite_rows)
        this->*r.member = add_sprite(this, r.file, design(r.x, r.y), scale_x, scale_y, r.z);
    // Hands the shared side panel code its tables and, through members, access to this class's
    // fields. Later touches pass it only a point, so this must be done before the first one
    // arrives.
    build_side_panel(*this, side_layout, categories, members, CATEGORY_COUNT);

    // The settings panel is optional: if it cannot be created, the screen is still built without
    // it.
    if (auto* panel = Setting_Playarea::create()) addChild(panel, row.settings_panel_z);
    // Sets up the touch listener, so it follows the sprites that on_touch_began tests.
    finish_build(row);
    // An image button in a menu of its own, returned through video_menu. That is why
    // on_touch_began has no test for it, while the main menu, where it is a plain sprite, does.
    video_button = add_video_button(row, &video_menu);
    return true;
}

// The tests are independent and none returns early, so a touch that hits a bar arrow still goes on
// to the side panel.
bool Makeup_screen_playarea::on_touch_began(eng::Vec2 p) {
    eng::Node* bar[BAR_PIECES];
    // Turns the member pointers into this object's nodes, indexed by BarPiece, which is the form
    // turn_page takes.
    for (int k = 0; k < BAR_PIECES; ++k) bar[k] = this->*bar_members[k];
    // No upper limit is tested here. On page 3 the arrow stands at X 7350, out of a finger's
    // reach, and that is what ends the forward turns.
    if (hit(bottom_next, p)) turn_page(*this, bar_pager, +1, bottom_page, nullptr, bar);
    // Parked on the first page, the back arrow still peeks in at the left edge: a tap there
    // clicks, and the bar stays on its first page rather than counting below it.
    if (hit(bottom_back, p)) {
        // From page 3 this reaches 2, from page 2 it reaches 1. From page 1 it would reach 0, a
        // page for which bar_placings has no rows.
        if (bottom_page > 1) turn_page(*this, bar_pager, -1, bottom_page, nullptr, bar);
        else play_effect("click.mp3");
    }
    // Last on purpose to follow a page turn: the category buttons have already been moved when
    // their turn to be tested comes.
    side_panel_touch(p);
    return true;
}

// Both arguments are ignored because the burst has a fixed place, unlike in the dress-up, where it
// appears at the layer that changed.
void Makeup_screen_playarea::item_chosen(int, eng::Sprite*) { finel_particle(0.1f); }

void Makeup_screen_playarea::finel_particle(float) {
    // The field keeps hold of the newest burst only; assigning it lets go of the one before. The
    // place is converted from design units again at each call.
    celebration_particle =
        run_celebration(*this, makeup_celebration, design(celebration_place.x, celebration_place.y));
}

// Goes one level up, to the activity selection, and stores nothing of the chosen look itself.
void Makeup_screen_playarea::on_back() { go_to(ScreenId::ActivitySelection); }
