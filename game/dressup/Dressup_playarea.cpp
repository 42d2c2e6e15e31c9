// The dress-up activity: its tables, its build and its touch handler.
#include "game/dressup/Dressup_playarea.h"

#include <array>
#include <string>

#include "engine/actions/actions.h"
#include "engine/core/context.h"
#include "engine/core/log.h"
#include "game/app/globals.h"
#include "game/character/celebration.h"
#include "game/screen/Setting_Playarea.h"
#include "game/screen/navigation.h"

namespace {

// Items 1..10 of every category that another category's opening sends away.
const std::array<float, 10> every_leave_y = {810, 710, 610, 510, 410, 310, 810, 710, 610, 510};

// The six categories, in the order the screen builds and tests them. X 715 shows an item,
// X 1500 parks it.
const SideCategory categories[6] = {
    {.item_file = "Hair %d_Penal.png", .applied_file = "Hair-%d_Use.png", .item_scale = 0.6f,
     .built_y = {770, 605, 580, 480, 380, 280, 780, 680, 580, 480},
     .open_log = "Main hair_btn", .open_sound = "tap_sound.mp3", .button_bounce = 0.5f, .next_arrow_y = 171.559189f,
     .open_y = {755, 650, 530, 400, 280}, .leave_y = every_leave_y,
     .forward_y = {740, 630, 540, 400, 280}, .forward_park = {1500, {770, 605, 455, 295, 380}},
     .back_y = {750, 650, 530, 400, 280}, .back_park = {1500, {705, 590, 483, 381, 240}},
     .choice_log = "Main sidepanel_hair", .bounce_down = 0.5f, .bounce_up = 0.6f},
    {.item_file = "Dress %d_Penal.png", .applied_file = "Dress %d_Use.png", .item_scale = 0.6f,
     .built_y = {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},
     .open_log = "Main dress_btn", .open_sound = "tap_sound.mp3", .button_bounce = 0.2f, .next_arrow_y = 170.559189f,
     .open_y = {750, 620, 495, 375, 255}, .leave_y = every_leave_y,
     .forward_y = {750, 620, 495, 375, 255}, .forward_park = {1500, {800, 650, 524, 414, 265}},
     .back_y = {750, 620, 495, 375, 255}, .back_park = {1500, {800, 650, 524, 390, 265}},
     .bounce_down = 0.5f, .bounce_up = 0.6f},
    {.item_file = "Earing %d_Penal.png", .applied_file = "Earing-%d_Use.png", .item_scale = 0.6f,
     .built_y = {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},
     .open_log = "Main earing_btn", .open_sound = "tap_sound.mp3", .button_bounce = 0.2f, .next_arrow_y = 171.559189f,
     .open_y = {750, 630, 515, 415, 300}, .leave_y = every_leave_y,
     .forward_y = {750, 630, 515, 415, 300}, .forward_park = {1500, {780, 680, 580, 480, 380}},
     .back_y = {750, 630, 515, 415, 300}, .back_park = {1500, {280, 780, 680, 580, 480}},
     .bounce_down = 0.5f, .bounce_up = 0.6f},
    {.item_file = "neckless_panel_%d.png", .applied_file = "Neckless-%d_Use.png", .item_scale = 0.6f,
     .built_y = {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},
     .open_log = "Main neckless_btn", .open_sound = "tap_sound.mp3", .button_bounce = 0.2f, .next_arrow_y = 171.559189f,
     .open_y = {730, 630, 530, 420, 300}, .leave_y = every_leave_y,
     .forward_y = {730, 630, 530, 420, 300}, .forward_park = {1500, {780, 680, 580, 480, 380}},
     .back_y = {730, 630, 530, 420, 300}, .back_park = {1500, {780, 780, 680, 580, 480}},
     .bounce_down = 0.5f, .bounce_up = 0.6f},
    {.item_file = "Braclate %d_Penal.png", .applied_file = "Braclate %d_Use.png", .item_scale = 0.6f,
     .built_y = {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},
     .open_log = "Main Braclate_btn", .open_sound = "tap_sound.mp3", .button_bounce = 0.2f, .next_arrow_y = 171.559189f,
     .open_y = {730, 620, 500, 370, 260}, .leave_y = every_leave_y,
     .forward_y = {730, 620, 500, 370, 260}, .forward_park = {1500, {790, 650, 518, 376, 248}},
     .back_y = {730, 620, 500, 370, 260}, .back_park = {1500, {730, 620, 500, 370, 260}},
     .bounce_down = 0.5f, .bounce_up = 0.6f},
    {.item_file = "Shoe_panel_%d.png", .applied_file = "Shoe %d_use.png", .item_scale = 0.6f,
     .built_y = {780, 680, 580, 480, 380, 280, 780, 680, 580, 480},
     .open_log = "Main shoes_btn", .open_sound = "tap_sound.mp3", .button_bounce = 0.2f, .next_arrow_y = 171.559189f,
     .open_y = {745, 610, 485, 365, 250}, .leave_y = every_leave_y,
     .forward_y = {725, 610, 485, 365, 260}, .forward_park = {1500, {760, 610, 500, 375, 250}},
     .back_y = {740, 610, 485, 365, 250}, .back_park = {1500, {760, 610, 500, 375, 250}},
     .bounce_down = 0.5f, .bounce_up = 0.6f},
};

// Where the screen keeps each category's pieces, in the same order.
using D = Dressup_playarea;
// Runs parallel to categories: entry i here holds the fields for entry i there, so both tables
// must be reordered together. Entry 3, for example, joins the "neckless_panel_%d.png" items to
// necklace_open, necklace_button, necklace_items and necklace_layer.
const SideMembers<D> members[6] = {
    {&D::hair_open,     &D::hair_button,     &D::hair_items,     &D::hair_layer},
    {&D::dress_open,    &D::dress_button,    &D::dress_items,    &D::dress_layer},
    {&D::earring_open,  &D::earring_button,  &D::earring_items,  &D::earring_layer},
    {&D::necklace_open, &D::necklace_button, &D::necklace_items, &D::necklace_layer},
    {&D::bracelet_open, &D::bracelet_button, &D::bracelet_items, &D::bracelet_layer},
    {&D::shoe_open,     &D::shoe_button,     &D::shoe_items,     &D::shoe_layer},
};

// The panel, its arrows and their moves.
const SideLayout side_layout = {
    .panel_file = "Side-Penal.png", .panel_built = {1500, 520}, .panel_scale_y = 0.9f,
    .next_file = "dress_up_next_button.png", .next_built = {1500, 150},
    .back_file = "dress_up_back_button.png", .back_built = {1500, 905},
    .items_log = "Main panel", .shown_x = 715, .parked_x = 1500, .arrow_seconds = 0.5f, .item_seconds = 0.8f,
    .open_lock = 1.0f, .panel_open = {700, 500}, .next_open_x = 726.437134f, .back_open = {1500, 820},
    .forward_self = {1500, 170}, .forward_other = {716, 839.46051f}, .forward_sound = "click.mp3",
    .back_self = {1500, 820}, .back_other = {726.437134f, 171.559189f}, .back_sound = "tap_sound.mp3",
    .choice_sound = "texture_change.mp3",
};

// The worn layers' first look, in the order they are built.
const char* const first_worn_files[WORN_LAYER_COUNT] = {
    "Shoe 3_use.png", "Dress 4_Use.png", "Neckless-8_Use.png", "Hair-8_Use.png", "Earing-4_Use.png", "Braclate 10_Use.png",
};

// The category buttons slide in from beyond the left edge, in this order.
struct ButtonRow {
    // Names the field that init fills with this button. That frees the rows from the order of
    // categories: dress is row 0 here but entry 1 there.
    eng::Sprite* Dressup_playarea::*member;
    const char* file;
    // Both ends of the slide are in design units; init converts them with design() before use.
    float from_x, from_y, to_x, to_y;
};
// The resting places stand 130 units apart, from y 820 down to 170, all at x 70. Each button
// travels 1570 units in x and also gains height on the way: 70 units for the dress button, 90 for
// the others.
const ButtonRow button_rows[6] = {
    {&Dressup_playarea::dress_button, "Dress button.png", -1500, 750, 70, 820},
    {&Dressup_playarea::earring_button, "Earing Button.png", -1500, 600, 70, 690},
    {&Dressup_playarea::hair_button, "Hair Button.png", -1500, 470, 70, 560},
    {&Dressup_playarea::necklace_button, "Neckless button.png", -1500, 340, 70, 430},
    {&Dressup_playarea::bracelet_button, "Braclate Button.png", -1500, 210, 70, 300},
    {&Dressup_playarea::shoe_button, "Shoe_Buttoon.png", -1500, 80, 70, 170},
};

}  // namespace

// StandingCharacter's sprite pointers have no initializers of their own, so the screen is created
// through the zero-filling helper rather than by a plain new.
Dressup_playarea* Dressup_playarea::create() { return create_zero_filled<Dressup_playarea>(); }

eng::Scene* Dressup_playarea::createScene() { return create_scene_of<Dressup_playarea>("Dressup_playarea"); }

// Draws on the same tables that init builds from, so a file changed in a row is picked up here as
// well. The background is the exception: its name is written out both here and in init, and the
// two must be kept equal.
std::vector<std::string> Dressup_playarea::image_files() {
    std::vector<std::string> files = face_image_files();
    files.insert(files.end(), {"Dress_I Pad Size.png", "video_ads_button.png"});
    files.insert(files.end(), std::begin(first_worn_files), std::end(first_worn_files));
    for (const ButtonRow& b : button_rows) files.push_back(b.file);
    std::vector<std::string> side = CategorySidePanel::image_files(side_layout, categories, 6);
    files.insert(files.end(), side.begin(), side.end());
    return files;
}

bool Dressup_playarea::init() {
    const ScreenRow& row = screen_row(ScreenId::Dressup);
    // A failed start ends init before this function has added a single sprite.
    if (!begin_build(row)) return false;
    setAnchor({0.5f, 1.0f});
    eng::log("Main Dressup");

    // Converts a design position to screen points and applies the layout factors, so the calls and
    // tables below can stay in 768 x 1024 units.
    auto place = [this](const char* file, float x, float y, int z) {
        return add_sprite(this, file, design(x, y), scale_x, scale_y, z);
    };
    background = place("Dress_I Pad Size.png", 384, 512, 0);
    // The lambda captures nothing, which is what lets it convert to the plain function pointer
    // build_face takes. A capture here would not compile.
    build_face(*this, [] { eng::log("Main lash"); });
    eng::log("Main useitem");
    // One index serves the enum, the file list and the position table, so all three share one
    // order. At w = 3 this builds HAIR with "Hair-8_Use.png" at z 6.
    for (int w = 0; w < WORN_LAYER_COUNT; ++w)
        build_worn(*this, WornLayer(w), first_worn_files[w], worn_layer_rows[w]);

    for (const ButtonRow& b : button_rows) {
        eng::Sprite* button = place(b.file, b.from_x, b.from_y, 0);
        // The slide lasts half a second and ends at an absolute position, so the starting point
        // affects only the path and not where the button rests.
        if (button) button->runAction(eng::MoveTo::create(0.5f, design(b.to_x, b.to_y)));
        // Stored even when the sprite could not be made, which leaves the field null.
        this->*b.member = button;
    }

    // Comes after the loops above, so the button and worn-layer fields that members points at are
    // already filled.
    build_side_panel(*this, side_layout, categories, members, 6);

    video_button = add_video_button(row, &video_menu);

    eng::log("Main Setting_Playarea");
    // globals.h also declares a variable with this name, but a name before :: is looked up only
    // among types and namespaces, so this still means the class. As an ordinary expression the
    // name would mean the variable. A null panel is skipped and the build goes on.
    if (auto* panel = Setting_Playarea::create()) addChild(panel, row.settings_panel_z);

    finish_build(row);
    return true;
}

// Answers true for every touch, whether or not the side panel found something under it.
bool Dressup_playarea::on_touch_began(eng::Vec2 p) {
    eng::log("Dressup touch began");
    side_panel_touch(p);
    return true;
}

void Dressup_playarea::item_chosen(int, eng::Sprite* worn) {
    // Without a worn sprite the previous spot is kept, and the celebration still runs there.
    if (worn) {
        // The spot is held in whole numbers, so fractions are cut off: a layer at 398.97, 446.11
        // gives 398, 446.
        celebration_x = int(worn->position().x);
        celebration_y = int(worn->position().y);
    }
    // finel_particle ignores its argument, so the value passed has no effect. The spot has to be
    // stored before this call, which reads it.
    finel_particle(0.1f);
}

void Dressup_playarea::finel_particle(float) {
    // The dress-up row locks input for 1 second and puts the burst at z 25, above the earrings at
    // 10 and below the bracelet at 500. The result replaces the previous pointer and is null when
    // no burst could be made.
    celebration_particle = run_celebration(*this, dressup_celebration, {float(celebration_x), float(celebration_y)});
}

// The destination is fixed: back leads to the activity selection, whichever screen opened this
// one.
void Dressup_playarea::on_back() { go_to(ScreenId::ActivitySelection); }
